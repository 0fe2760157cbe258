// Frequency Chart
// Shows: drawing on the "Graphics" tab. InitializeGraphics makes a picture the
// size of the tab; the script draws a bar for each number of the pool, as high
// as the number was drawn often, with a title, an axis and labels, and Draw
// shows the result. The bars of the most drawn numbers are red. The tab's Save
// button keeps the picture as a file.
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

Sub Chart(table As String)
  Dim params As String = GetGameParams(table)
  Dim played As Integer = MainNumbers(table)
  Dim low As Integer = CInt(Val(NthField(params, ",", 3)))
  Dim high As Integer = CInt(Val(NthField(params, ",", 4)))

  // Count every number with one query: each column's numbers, all columns
  // together.
  Dim parts() As String
  For i As Integer = 1 To played
    Append parts, "select N" & i & " as N from " & table
  Next
  Dim query As String = "select N, count(*) from (" & Join(parts, _
      " union all ") & ") group by N"
  Dim counts() As Integer
  Redim counts(high)
  Dim most As Integer = 1
  Dim rows() As String = Split(SQLSelect(query), GetEOL())
  For r As Integer = 0 To Ubound(rows)
    If rows(r) = "" Then Continue For
    Dim n As Integer = CInt(Val(NthField(rows(r), Chr(9), 1)))
    If n < low Or n > high Then Continue For
    counts(n) = CInt(Val(NthField(rows(r), Chr(9), 2)))
    most = Max(most, counts(n))
  Next

  InitializeGraphics
  Dim width As Integer = GetWidth()
  Dim height As Integer = GetHeight()
  SetColor 255, 255, 255
  FillRect 0, 0, width, height + 1

  // Title.
  SetAntiAlias True
  SetColor 0, 0, 0
  SetFont "Helvetica"
  SetTextSize 14
  SetBold True
  DrawString "How often each number of " & NthField(params, ",", 9) & _
      " was drawn", 10, 10 + GetTextAscent(), 0, False
  SetBold False
  SetTextSize 9

  // The plot area, with room for the title above and the labels below.
  Dim plotLeft As Integer = 30
  Dim top As Integer = 40
  Dim bottom As Integer = height - 20
  Dim slot As Double = (width - plotLeft - 10) / (high - low + 1)
  DrawLine plotLeft, bottom, width - 10, bottom
  DrawLine plotLeft, top, plotLeft, bottom
  DrawString Str(most), 4, top + GetTextAscent(), 0, False

  For n As Integer = low To high
    Dim x As Integer = plotLeft + CInt((n - low) * slot) + 1
    Dim barHeight As Integer = CInt((bottom - top) * counts(n) / most)
    If counts(n) * 10 >= most * 9 Then
      SetColor 200, 30, 30
    Else
      SetColor 40, 90, 180
    End If
    FillRect x, bottom - barHeight, Max(CInt(slot) - 2, 1), barHeight
    If n Mod 5 = 0 Or n = low Then
      SetColor 0, 0, 0
      Dim label As String = Str(n)
      DrawString label, x + CInt(slot / 2) - GetStringWidth(label) \ 2, _
          bottom + 4 + GetTextAscent(), 0, False
    End If
  Next
  Draw
  ShowTab 4
  Print "The chart of " & table & " is on the Graphics tab (" & width & " x " & _
      (height + 1) & " pixels)."
End Sub

Dim table As String = ChosenTable()
If table = "" Then
  Print "There is no lotto-type lottery to chart yet."
Else
  Chart table
End If
