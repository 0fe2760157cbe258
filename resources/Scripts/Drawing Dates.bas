// Drawing Dates
// Shows: working with dates. Dates travel as SQL dates ("YYYY-MM-DD"); the date
// built-ins turn them into weekdays, day and week numbers and the system's own
// date forms. The script prints today's dates, when the lottery last drew, and
// on which weekdays it draws.
// It works on the first lotto-type lottery; put a table name in LotteryTable to
// choose another.

Const LotteryTable As String = ""

Function ChosenTable() As String
  If LotteryTable <> "" Then Return LotteryTable
  Dim rows As String = SQLSelect("select LOTTERYTABLE from LOTTERIES" & _
      " where TABLETYPE = 'L' order by LOTTERYNAME")
  If rows = "RecordSet is NIL." Then Return ""
  Return NthField(rows, GetEOL(), 1)
End Function

Dim weekdays() As String = _
    Split("Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday", ",")

// Today and its neighbours.
Dim thisDay As String = Today()
Print "Today is " & GetLongDate(thisDay) & " (" & thisDay & ", weekday " & _
    GetDayOfWeek(thisDay) & " of 7),"
Print "day " & GetDayofYear(thisDay) & " of the year, in week " & _
    GetWeekOfYear(thisDay) & "."
Print "Yesterday was " & GetShortDate(Yesterday()) & ", tomorrow is " & _
    GetAbbreviatedDate(Tomorrow()) & "."
Print "Now: " & GetNow() & "  short time " & GetShortTime() & "  stamp " & _
    GetTimestamp()

// BuildSQLDate takes the month first, then the day, then the year.
Dim year As Integer = CInt(Val(Left(thisDay, 4)))
Dim newYear As String = BuildSQLDate(1, 1, year + 1)
Dim daysLeft As Integer = CInt(Val(SQLSelect("select julianday('" & newYear & _
    "') - julianday('" & thisDay & "')")))
Print daysLeft & " days to " & GetLongDate(newYear) & "."

Dim table As String = ChosenTable()
If table = "" Then
  Print "There is no lotto-type lottery to look at yet."
Else
  Dim last As String = GetLastDraw(table)
  If last = "" Or Left(last, 8) = "NO SUCH " Then
    Print table & " has no drawings yet."
  Else
    Print "The last drawing of " & table & " was on " & GetLongDate(last) & _
        ", a " & weekdays(GetDayOfWeek(last) - 1) & "."
    // Count the drawings of each weekday.
    Dim perDay() As Integer
    Redim perDay(6)
    Dim dates() As String = Split(SQLSelect("select DRAWDATE from " & table), _
        GetEOL())
    For i As Integer = 0 To Ubound(dates)
      If dates(i) <> "" Then perDay(GetDayOfWeek(dates(i)) - 1) += 1
    Next
    Print "Drawings by weekday:"
    For d As Integer = 0 To 6
      If perDay(d) > 0 Then Print "  " & weekdays(d), perDay(d)
    Next
  End If
End If
