// Ask The User
// Shows: a script led by dialogs. GetTable lets the user pick a lottery,
// GetDropDown offers a choice, GetInput asks for a number, IMessage asks a
// yes/no question and MsgDialog ends with a dialog of its own buttons. Every
// dialog can be cancelled, and the script checks for it: a cancelled GetTable
// gives "", GetDropDown 0 and GetInput "".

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

Dim table As String = GetTable(1)      ' 1: lotto-type lotteries
If table = "" Then
  Print "No lottery chosen."
Else
  Dim what As Integer = GetDropDown("Ask The User", _
      "What would you like to see?", "Show", _
      "The latest drawings,The most drawn numbers")
  Dim answer As String = GetInput("How many lines (1 to 50)?", "10", 2, "", _
      "Ask The User")
  Dim lines As Integer = Max(1, Min(50, CInt(Val(answer))))
  Dim played As Integer = MainNumbers(table)
  Dim query As String = ""

  Select Case what
  Case 1
    Dim columns() As String
    For i As Integer = 1 To played
      Append columns, "N" & i
    Next
    query = "select DRAWDATE, " & Join(columns, ", ") & " from " & table & _
        " order by DRAWDATE desc limit " & lines
  Case 2
    Dim parts() As String
    For i As Integer = 1 To played
      Append parts, "select N" & i & " as N from " & table
    Next
    query = "select N, count(*) as TIMES from (" & Join(parts, " union all ") & _
        ") group by N order by TIMES desc, N limit " & lines
  Case Else
    Print "Nothing chosen."
  End Select

  If query <> "" Then
    Dim result As String = SQLSelect(query)
    Print result
    // 36: the buttons Yes and No with the question icon; Yes answers 6.
    If IMessage("Put these lines on the clipboard as well?", 36) = 6 Then
      SetClipboard result
      Print "(copied to the clipboard)"
    End If
  End If

  // Icon 1 is the note icon; the captions name the buttons, and an empty
  // caption hides one.
  Dim closing As Integer = MsgDialog("Ask The User", 1, "Done.", _
      "The report is in the Output tab.", "OK", "", False)
  Print "Closed with button " & closing & "."
End If
