// Queue A Batch
// Shows: filling the "Batch" tab from a script. AppendBatchLine adds a row
// naming a script of the "Scripts" folder (or a batch file of the "Batch Files"
// folder) and the pause in seconds before the next row starts (at least 5).
// Press Execute on the Batch tab to run the rows one after another, or Save to
// keep them as a batch file.

Dim wanted() As String = _
    Split("Number Frequency.bas,Hot And Cold Numbers.bas,Frequency Chart.bas", ",")
Dim present As String = ListFiles("Scripts", ".bas")
Dim queued As Integer = 0
For i As Integer = 0 To Ubound(wanted)
  // ListFiles ends every name with a TAB, so a whole name is found with a TAB
  // on each side.
  If InStr(Chr(9) & present, Chr(9) & wanted(i) & Chr(9)) > 0 Then
    AppendBatchLine wanted(i), 5
    queued += 1
  Else
    Print wanted(i) & " is not in the Scripts folder."
  End If
Next
Print queued & " scripts queued on the Batch tab; press Execute there to run them."
