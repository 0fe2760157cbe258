' A text built by appending two values at once, 50,000 times: the append chain s = s & a & b.
Dim s As String
For i As Integer = 1 To 50000
  s = s & CStr(i * 3) & ","
Next
Print Len(s)
