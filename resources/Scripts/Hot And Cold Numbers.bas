// Hot And Cold Numbers
// Shows: comparing the recent drawings with the whole history. A number is hot
// when it was drawn more often in the last RecentDrawings drawings than its
// long-run rate promises, and cold when it was not drawn there at all. SQL does
// the counting: one query per number.
// It works on the first lotto-type lottery; put a table name in LotteryTable to
// choose another.

Const LotteryTable As String = ""
Const RecentDrawings = 20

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

// A condition true for the drawings that hold the number n among their first
// `played` numbers.
Function Holds(n As Integer, played As Integer) As String
  Dim tests() As String
  For i As Integer = 1 To played
    Append tests, "N" & i & " = " & n
  Next
  Return "(" & Join(tests, " or ") & ")"
End Function

// The first number of a query's first row.
Function FirstNumber(query As String) As Integer
  Return CInt(Val(NthField(SQLSelect(query), GetEOL(), 1)))
End Function

Sub Report(table As String)
  Dim params As String = GetGameParams(table)
  Dim played As Integer = MainNumbers(table)
  Dim low As Integer = CInt(Val(NthField(params, ",", 3)))
  Dim high As Integer = CInt(Val(NthField(params, ",", 4)))
  Dim total As Integer = GetRecordCount(table)
  If total <= RecentDrawings Then
    Print "Hot and cold needs more than " & RecentDrawings & " drawings; " & _
        table & " has " & total & "."
    Return
  End If

  // The recent drawings are those on or after the date of the RecentDrawings-th
  // newest one.
  Dim since As String = NthField(SQLSelect("select DRAWDATE from " & table & _
      " order by DRAWDATE desc limit 1 offset " & (RecentDrawings - 1)), _
      GetEOL(), 1)

  Dim hot() As String
  Dim cold() As String
  For n As Integer = low To high
    Dim ever As Integer = FirstNumber("select count(*) from " & table & _
        " where " & Holds(n, played))
    Dim lately As Integer = FirstNumber("select count(*) from " & table & _
        " where DRAWDATE >= '" & since & "' and " & Holds(n, played))
    Dim expected As Double = ever * RecentDrawings / total
    If lately = 0 Then
      Append cold, Format(n, "00")
    ElseIf lately >= 2 * expected Then
      Append hot, Format(n, "00") & " (" & lately & "x)"
    End If
  Next

  Print NthField(params, ",", 9) & ": the last " & RecentDrawings & _
      " drawings, since " & since & ", against all " & total
  Print "Hot:  " & Join(hot, ", ")
  Print "Cold: " & Join(cold, ", ")
  Print (Ubound(hot) + 1) & " hot and " & (Ubound(cold) + 1) & " cold numbers."
End Sub

Dim table As String = ChosenTable()
If table = "" Then
  Print "There is no lotto-type lottery to analyse yet."
Else
  Report table
End If
