Const Limit = 5
Dim names() As String = Split("ann bob cy", " ")
Function Pick(ByRef list() As String, n As Integer) As String
  If n > Ubound(list) Then Raise 10, "too far"
  Return list(n)
End Function
For i As Integer = 0 To Limit
  Try
    Print Pick(names, i) & Twice(i)
  Catch e
    Print e.ErrorNumber, Fails("x")
  End Try
Next
While Len(names(0)) < 40
  names(0) = names(0) + "-"
Wend
Do Until Ubound(names) > 8 : Append names, Str(Rnd()) : Loop
Print Join(names, ","), NthField("a;b", ";", 2), Format(3.14159, "#.00")
