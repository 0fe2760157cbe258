// Files In The Data Folder
// Shows: keeping files of your own in Quorvane's data folder ("Quorvane v8
// Files" in Documents). A file is named by two plain names: its file name and
// the category folder it lies in, such as "Reports" or "Temp Files"; paths are
// refused. The script keeps a run counter between runs, writes a small report,
// lists the folder, and tidies up.

// A counter that outlives the run: read it, add one, write it back.
Dim counter As String = ReadFile("Script run counter.txt", "Temp Files")
Dim runs As Integer = 0
If counter <> "Error: File does not exist." Then runs = CInt(Val(counter))
runs += 1
WriteFile "Script run counter.txt", "Temp Files", Str(runs)
Print "This script has run " & runs & " time(s)."

// A report: WriteFile replaces the whole file and adds no line end of its own.
Dim report As String = "Report written by a script on " & GetNow() & GetEOL()
report = report & "Lotteries: " & GetRecordCount("LOTTERIES") & GetEOL()
report = report & "Wheels:    " & GetRecordCount("WHEELS") & GetEOL()
WriteFile "Script sample report.txt", "Reports", report
Print "Read back:"
Print ReadFile("Script sample report.txt", "Reports")

// ListFiles gives the names that end as asked, each followed by a TAB.
Dim names() As String = Split(ListFiles("Reports", ".txt"), Chr(9))
Print "Text files in Reports:"
For i As Integer = 0 To Ubound(names)
  If names(i) <> "" Then Print "  " & names(i)
Next

// A file that is not there reads as an error text, and deleting it does
// nothing.
Print "Missing file: " & ReadFile("No such file.txt", "Reports")
DeleteFile "Script sample report.txt", "Reports"
Print "After DeleteFile: " & ReadFile("Script sample report.txt", "Reports")
