// Number Frequency
// Shows: reading a lottery's whole history with SQLSelect, splitting the rows
// it returns into fields, and counting how often each number of the main pool
// was drawn (bonus balls, drawn from a pool of their own, are not counted).
// The report lists every number from the most to the least often drawn.
// It works on the first lotto-type lottery; put a table name in LotteryTable to
// choose another.

Const LotteryTable As String = ""

// The drawing table to analyse: LotteryTable, or the first lotto-type lottery
// by name.
Function ChosenTable() As String
  If LotteryTable <> "" Then Return LotteryTable
  Dim rows As String = SQLSelect("select LOTTERYTABLE from LOTTERIES" & _
      " where TABLETYPE = 'L' order by LOTTERYNAME")
  If rows = "RecordSet is NIL." Then Return ""
  Return NthField(rows, GetEOL(), 1)
End Function

// How many numbers of a drawing come from the main pool: every number column
// but the bonus balls, which lotteries of type 1 (one bonus ball), 2 and 5
// (two) draw last.
Function MainNumbers(table As String) As Integer
  Dim row As String = NthField(SQLSelect("select NUMBERSDRAWN, LOTTERYTYPE" & _
      " from LOTTERIES where LOTTERYTABLE = '" & ReplaceAll(table, "'", "''") & _
      "'"), GetEOL(), 1)
  Dim drawn As Integer = CInt(Val(NthField(row, Chr(9), 1)))
  Select Case CInt(Val(NthField(row, Chr(9), 2)))
  Case 1
    Return drawn - 1
  Case 2, 5
    Return drawn - 2
  Case Else
    Return drawn
  End Select
End Function

// "N1, N2, ..., Nk": the columns of the first k numbers of a drawing.
Function NumberColumns(count As Integer) As String
  Dim names() As String
  For i As Integer = 1 To count
    Append names, "N" & i
  Next
  Return Join(names, ", ")
End Function

Sub Report(table As String)
  // Game parameters: drawn, played, lowest and highest pool number, ..., name.
  Dim params As String = GetGameParams(table)
  Dim low As Integer = CInt(Val(NthField(params, ",", 3)))
  Dim high As Integer = CInt(Val(NthField(params, ",", 4)))

  Dim counts() As Integer
  Redim counts(high)
  Dim drawings As Integer = 0
  Dim rows() As String = Split(SQLSelect("select " & NumberColumns(MainNumbers(table)) & _
      " from " & table), GetEOL())
  For r As Integer = 0 To Ubound(rows)
    If rows(r) = "" Then Continue For
    drawings += 1
    Dim fields() As String = Split(rows(r), Chr(9))
    For f As Integer = 0 To Ubound(fields)
      Dim n As Integer = CInt(Val(fields(f)))
      If n >= low And n <= high Then counts(n) += 1
    Next
  Next

  Print "Number frequency of " & NthField(params, ",", 9) & " over " & drawings & _
      " drawings"
  If drawings = 0 Then Return
  Print "Number", "Drawn", "Share"

  // The numbers in order of their counts, the most frequent first (insertion
  // sort).
  Dim order() As Integer
  For n As Integer = low To high
    Dim at As Integer = Ubound(order) + 1
    While at > 0 And counts(order(at - 1)) < counts(n)
      at -= 1
    Wend
    Insert order, at, n
  Next
  For i As Integer = 0 To Ubound(order)
    Dim n As Integer = order(i)
    Print Format(n, "00"), counts(n), Format(counts(n) / drawings, "0.0%")
  Next
End Sub

Dim table As String = ChosenTable()
If table = "" Then
  Print "There is no lotto-type lottery to analyse yet."
Else
  Report table
End If
