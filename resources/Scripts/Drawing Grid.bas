// Drawing Grid
// Shows: filling the "Grid" tab. The script sets up five columns with headings,
// widths and alignments, adds a row for each of the latest drawings (GridAddRow
// fills column 0, GridPostCell the others) with the sum of its main numbers
// and their odd/even and low/high split (a bonus ball follows as " BB:"), then reads the grid back with GridFetchCell to
// export it as a CSV file in the "Spreadsheets" folder. The Grid tab's own
// buttons save it as a report or a workbook.
// It works on the first lotto-type lottery; put a table name in LotteryTable to
// choose another.

Const LotteryTable As String = ""
Const Shown = 30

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

Sub FillGrid(table As String)
  Dim params As String = GetGameParams(table)
  Dim drawn As Integer = CInt(Val(NthField(params, ",", 1)))
  Dim played As Integer = MainNumbers(table)
  Dim low As Integer = CInt(Val(NthField(params, ",", 3)))
  Dim high As Integer = CInt(Val(NthField(params, ",", 4)))
  Dim middle As Double = (low + high) / 2

  GridClearAll
  GridSetColNumber 5
  GridSetHeadings 0, "DATE"
  GridSetHeadings 1, "NUMBERS"
  GridSetHeadings 2, "SUM"
  GridSetHeadings 3, "ODD/EVEN"
  GridSetHeadings 4, "LOW/HIGH"
  GridColWidths "90,*,50,80,80"
  For c As Integer = 2 To 4
    GridColAlignment c, 3       ' numbers to the right
  Next

  Dim columns() As String
  For i As Integer = 1 To drawn
    Append columns, "N" & i
  Next
  Dim query As String = "select DRAWDATE, " & Join(columns, ", ") & " from " & _
      table & " order by DRAWDATE desc limit " & Shown
  Dim rows() As String = Split(SQLSelect(query), GetEOL())
  Dim row As Integer = 0
  For r As Integer = 0 To Ubound(rows)
    If rows(r) = "" Then Continue For
    Dim fields() As String = Split(rows(r), Chr(9))
    Dim numbers() As String
    Dim sum As Integer = 0
    Dim odd As Integer = 0
    Dim lowCount As Integer = 0
    For f As Integer = 1 To played
      Dim n As Integer = CInt(Val(fields(f)))
      Append numbers, Format(n, "00")
      sum += n
      If n Mod 2 = 1 Then odd += 1
      If n <= middle Then lowCount += 1
    Next
    // The bonus balls as a number set writes them: " BB:" for one, " B1:" and
    // " B2:" for two.
    Dim bonus As String = ""
    For f As Integer = played + 1 To drawn
      Dim mark As String = " BB:"
      If drawn - played = 2 Then mark = " B" & (f - played) & ":"
      bonus = bonus & mark & Format(CInt(Val(fields(f))), "00")
    Next
    GridAddRow fields(0)
    GridPostCell row, 1, Join(numbers, "-") & bonus
    GridPostCell row, 2, Str(sum)
    GridPostCell row, 3, odd & "/" & (played - odd)
    GridPostCell row, 4, lowCount & "/" & (played - lowCount)
    row += 1
  Next
  ShowTab 3
  Print row & " drawings of " & table & " are on the Grid tab."

  // Export: the grid read back cell by cell, one CSV line per row.
  Dim lines() As String
  Append lines, "Date,Numbers,Sum,Odd/Even,Low/High"
  For r As Integer = 0 To row - 1
    Dim cells() As String
    For c As Integer = 0 To 4
      Append cells, GridFetchCell(r, c)
    Next
    Append lines, Join(cells, ",")
  Next
  Dim fileName As String = table & " latest drawings.csv"
  WriteFile fileName, "Spreadsheets", Join(lines, GetEOL()) & GetEOL()
  Print "Exported as """ & fileName & """ in the Spreadsheets folder."
End Sub

Dim table As String = ChosenTable()
If table = "" Then
  Print "There is no lotto-type lottery to show yet."
Else
  FillGrid table
End If
