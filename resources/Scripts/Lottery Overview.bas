// Lottery Overview
// Shows: the database built-ins. For every lottery set up, GetGameParams gives
// its game (numbers drawn, pool and bonus pools, name), GetRecordCount its
// number of drawings and GetLastDraw the date of the newest one. GetTableSchema
// lists a table's columns, and SQLExecute runs a statement of your own.

Dim list As String = SQLSelect("select LOTTERYTABLE from LOTTERIES order by LOTTERYNAME")
Dim tables() As String = Split(list, GetEOL())
Dim shown As Integer = 0
For i As Integer = 0 To Ubound(tables)
  Dim table As String = tables(i)
  If table = "" Then Continue For
  Dim params() As String = Split(GetGameParams(table), ",")
  Dim game As String = params(0) & " numbers from " & params(2) & " to " & params(3)
  If Val(params(5)) > 0 Then game = game & ", bonus " & params(4) & " to " & _
      params(5)
  Print params(8)
  Print "  table " & table & ": " & game
  Print "  " & GetRecordCount(table) & " drawings, the last on " & _
      GetLastDraw(table)
  shown += 1
Next
If shown = 0 Then Print "No lottery is set up yet."
Print GetRecordCount("WHEELS") & " wheels are in the wheel library."

If shown > 0 Then
  Print "Columns of " & tables(0) & " (name, type, primary key):"
  Print GetTableSchema(tables(0))
End If
Print "A table that does not exist: " & GetLastDraw("NoSuchTable")

// SQLExecute runs a statement and answers "OK" or the database's error message.
// It does not commit: a change it makes is kept with the program's next commit.
Print "A statement: " & SQLExecute("select count(*) from LOTTERIES")
Print "A faulty one: " & SQLExecute("select * from NoSuchTable")
