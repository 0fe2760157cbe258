// Sums And Odd Even
// Shows: the shape of a lottery's drawings. For each drawing the script adds up
// its main numbers (the bonus balls left out) and counts the odd ones; Select Case sorts the sums into bands,
// and a bar of asterisks shows how often each band and each odd/even split came
// up.
// It works on the first lotto-type lottery; put a table name in LotteryTable to
// choose another.

Const LotteryTable As String = ""
Const BandWidth = 20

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

// A bar of one asterisk per `unit` (at least one for a count above 0).
Function Bar(count As Integer, unit As Double) As String
  Dim text As String = ""
  For i As Integer = 1 To Max(CInt(count / unit), Min(count, 1))
    text = text & "*"
  Next
  Return text
End Function

Sub Report(table As String)
  Dim params As String = GetGameParams(table)
  Dim played As Integer = MainNumbers(table)
  Dim high As Integer = CInt(Val(NthField(params, ",", 4)))
  Dim columns() As String
  For i As Integer = 1 To played
    Append columns, "N" & i
  Next

  Dim bands() As Integer
  Redim bands(played * high \ BandWidth)
  Dim odds() As Integer
  Redim odds(played)
  Dim drawings As Integer = 0
  Dim rows() As String = Split(SQLSelect("select " & Join(columns, ", ") & _
      " from " & table), GetEOL())
  For r As Integer = 0 To Ubound(rows)
    If rows(r) = "" Then Continue For
    Dim fields() As String = Split(rows(r), Chr(9))
    Dim sum As Integer = 0
    Dim odd As Integer = 0
    For f As Integer = 0 To Ubound(fields)
      Dim n As Integer = CInt(Val(fields(f)))
      sum += n
      If n Mod 2 = 1 Then odd += 1
    Next
    bands(Min(sum \ BandWidth, Ubound(bands))) += 1
    odds(odd) += 1
    drawings += 1
  Next

  Print "Sums and odd/even splits of " & NthField(params, ",", 9) & " over " & _
      drawings & " drawings"
  If drawings = 0 Then Return
  Dim unit As Double = Max(drawings / 40, 1)
  Print "Sum band", "Drawings"
  For b As Integer = 0 To Ubound(bands)
    If bands(b) = 0 Then Continue For
    Print (b * BandWidth) & "-" & (b * BandWidth + BandWidth - 1), bands(b), _
        Bar(bands(b), unit)
  Next
  Print "Odd/even", "Drawings"
  For o As Integer = 0 To played
    Dim kind As String
    Select Case o
    Case 0
      kind = "all even"
    Case played
      kind = "all odd"
    Case Else
      kind = o & " odd, " & (played - o) & " even"
    End Select
    Print kind, odds(o), Bar(odds(o), unit)
  Next
End Sub

Dim table As String = ChosenTable()
If table = "" Then
  Print "There is no lotto-type lottery to analyse yet."
Else
  Report table
End If
