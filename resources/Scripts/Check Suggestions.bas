// Check Suggestions
// Shows: reading the main window's results back. GetSuggestions gives the rows
// of the "Projection Results" list (a run's suggestions, or picks a script
// posted), and SQL finds for each one the past drawing that matched it best.
// GetAnalysis gives the run's analysis.
// Run "Generate Suggestions" or "Random Picks" first.
// The history checked is that of the first lotto-type lottery; put a table name
// in LotteryTable to choose another (it should be the lottery the main window
// shows).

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

// An SQL expression counting how many of the drawing's first `played` numbers
// are in `list`.
Function HitsExpression(list As String, played As Integer) As String
  Dim terms() As String
  For i As Integer = 1 To played
    Append terms, "(N" & i & " in (" & list & "))"
  Next
  Return Join(terms, " + ")
End Function

Dim table As String = ChosenTable()
Dim suggestions() As String = Split(GetSuggestions(), GetEOL())
If table = "" Then
  Print "There is no lotto-type lottery to check against yet."
ElseIf Ubound(suggestions) < 1 Then
  Print "The Projection Results list is empty: run ""Generate Suggestions"" or" & _
      " ""Random Picks"" first."
Else
  Dim played As Integer = MainNumbers(table)
  Print "Suggestion", "Best match", "On"
  For i As Integer = 0 To Ubound(suggestions)
    If suggestions(i) = "" Then Continue For
    // "03-12-17" becomes "3,12,17" for the SQL list: StripExtra keeps the digit
    // runs.
    Dim list As String = StripExtra(suggestions(i), ",")
    Dim best As String = NthField(SQLSelect("select " & HitsExpression(list, _
        played) & " as HITS, DRAWDATE from " & table & _
        " order by HITS desc, DRAWDATE desc limit 1"), GetEOL(), 1)
    If best = "" Then
      Print suggestions(i), "no drawings"
    Else
      Print suggestions(i), NthField(best, Chr(9), 1) & " of " & played, _
          NthField(best, Chr(9), 2)
    End If
  Next
  Dim analysis As String = GetAnalysis()
  If analysis <> "" Then
    Print ""
    Print "Analysis of the last run begins:"
    Print Left(analysis, 400)
  End If
End If
