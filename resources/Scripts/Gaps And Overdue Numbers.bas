// Gaps And Overdue Numbers
// Shows: walking a lottery's history from the newest drawing back, to find for
// every number how many drawings have passed since it was last drawn (its
// current gap) and how long it usually waits between two draws (its average
// gap). A number whose current gap is more than twice its average is marked as
// overdue.
// It works on the first lotto-type lottery; put a table name in LotteryTable to
// choose another.

Const LotteryTable As String = ""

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

Function ChosenTable() As String
  If LotteryTable <> "" Then Return LotteryTable
  Dim rows As String = SQLSelect("select LOTTERYTABLE from LOTTERIES" & _
      " where TABLETYPE = 'L' order by LOTTERYNAME")
  If rows = "RecordSet is NIL." Then Return ""
  Return NthField(rows, GetEOL(), 1)
End Function

Function NumberColumns(count As Integer) As String
  Dim names() As String
  For i As Integer = 1 To count
    Append names, "N" & i
  Next
  Return Join(names, ", ")
End Function

Sub Report(table As String)
  Dim params As String = GetGameParams(table)
  Dim played As Integer = MainNumbers(table)
  Dim low As Integer = CInt(Val(NthField(params, ",", 3)))
  Dim high As Integer = CInt(Val(NthField(params, ",", 4)))

  // lastSeen(n): drawings since n was last drawn, -1 while not met yet;
  // hits(n): times drawn.
  Dim lastSeen() As Integer
  Dim hits() As Integer
  Redim lastSeen(high)
  Redim hits(high)
  For n As Integer = low To high
    lastSeen(n) = -1
  Next

  Dim query As String = "select " & NumberColumns(played) & " from " & table & _
      " order by DRAWDATE desc"
  Dim rows() As String = Split(SQLSelect(query), GetEOL())
  Dim age As Integer = 0
  For r As Integer = 0 To Ubound(rows)
    If rows(r) = "" Then Continue For
    Dim fields() As String = Split(rows(r), Chr(9))
    For f As Integer = 0 To Ubound(fields)
      Dim n As Integer = CInt(Val(fields(f)))
      If n < low Or n > high Then Continue For
      hits(n) += 1
      If lastSeen(n) < 0 Then lastSeen(n) = age
    Next
    age += 1
  Next

  Print "Gaps of " & NthField(params, ",", 9) & " over " & age & " drawings"
  If age = 0 Then Return
  Print "Number", "Gap now", "Average gap", ""
  Dim overdue As Integer = 0
  For n As Integer = low To high
    If hits(n) = 0 Then
      Print Format(n, "00"), "never drawn"
      Continue For
    End If
    Dim average As Double = age / hits(n)
    Dim mark As String = ""
    If lastSeen(n) > 2 * average Then
      mark = "overdue"
      overdue += 1
    End If
    Print Format(n, "00"), lastSeen(n), Format(average, "0.0"), mark
  Next
  Print overdue & " numbers are overdue."
End Sub

Dim table As String = ChosenTable()
If table = "" Then
  Print "There is no lotto-type lottery to analyse yet."
Else
  Report table
End If
