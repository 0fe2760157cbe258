// Pattern Search
// Shows: regular expressions on drawings. The history becomes one text, a line
// per drawing such as "2024-03-05 03-12-17-22-41-45"; RegExSearch then finds
// lines and pieces that follow a pattern, and RegExReplace rewrites them. The
// RegEx_ setters choose the options: every run starts case-insensitive, with
// shortest (not greedy) matches and with ^ and $ not matching at the very start
// and end of the text.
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

// The number of matches in a RegExSearch result: each match ends with a line
// end.
Function MatchCount(found As String) As Integer
  If found = "" Then Return 0
  Return CountFields(found, GetEOL()) - 1
End Function

// The history as lines "date nn-nn-...-nn", oldest first.
Function HistoryText(table As String) As String
  Dim params As String = GetGameParams(table)
  Dim played As Integer = MainNumbers(table)
  Dim columns() As String
  For i As Integer = 1 To played
    Append columns, "N" & i
  Next
  Dim rows() As String = Split(SQLSelect("select DRAWDATE, " & Join(columns, _
      ", ") & " from " & table & " order by DRAWDATE"), GetEOL())
  Dim lines() As String
  For r As Integer = 0 To Ubound(rows)
    If rows(r) = "" Then Continue For
    Dim fields() As String = Split(rows(r), Chr(9))
    Dim numbers() As String
    For f As Integer = 1 To Ubound(fields)
      Append numbers, Format(Val(fields(f)), "00")
    Next
    Append lines, fields(0) & " " & Join(numbers, "-")
  Next
  Return Join(lines, GetEOL())
End Function

Dim table As String = ChosenTable()
If table = "" Then
  Print "There is no lotto-type lottery to search yet."
Else
  Dim history As String = HistoryText(table)
  Print "Searching " & (CountFields(history, GetEOL())) & " drawings of " & table

  // Whole lines: let ^ and $ match at the ends of the text too, and take the
  // longest match.
  RegEx_StringBeginIsLineBegin True
  RegEx_StringEndIsLineEnd True
  RegEx_Greedy True
  Dim forties As String = RegExSearch(history, "^.*\b4\d\b.*$")
  Print MatchCount(forties) & " drawings hold a number in the forties."
  Dim low As String = RegExSearch(history, "^\S+ ([0-2]\d-)*[0-2]\d$")
  Print MatchCount(low) & " drawings hold only numbers below 30:"
  Print low

  // Pieces: two neighbours of the same ten, such as 12-17, found with a
  // back-reference. The month and day of a date (03-05) look the same, but a
  // blank follows them, and a number is followed by a dash or the line's end.
  Dim tens As String = RegExSearch(history, "\b(\d)\d-\1\d(?=-|$)")
  Print MatchCount(tens) & " neighbours from the same ten, the first: " & _
      NthField(tens, GetEOL(), 1)

  // Rewriting: every date as day.month.year.
  RegEx_ReplaceAllMatches True
  Dim european As String = RegExReplace(history, "(\d{4})-(\d\d)-(\d\d)", _
      "$3.$2.$1")
  Print "The first drawing, dated the European way: " & NthField(european, _
      GetEOL(), 1)
End If
