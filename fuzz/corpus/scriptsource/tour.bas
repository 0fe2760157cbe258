' a first script
Dim x As Integer = 2147483647
x = x + 1
Print x
Print 7 / 2, 7 \ 2, 7 Mod 3, 2 ^ 10
Dim s As String = "Hello"
s = s + ", world"
Print s, Len(s), Mid(s, 2, 3), InStr(s, "WORLD"), Uppercase(s)
Function Fib(n As Integer) As Integer
  If n < 2 Then Return n
  Return Fib(n - 1) + Fib(n - 2)
End Function
Print Fib(20)
Dim a(5) As Integer
For i As Integer = 0 To 5
  a(i) = i * i
Next
Print Ubound(a), a(5)
Try
  a(6) = 1
Catch e
  Print "caught", e.ErrorNumber, e.Message
End Try
Select Case x
Case 1, 2
  Print "small"
Case Is < 0
  Print "negative"
Case Else
  Print "other"
End Select
Dim k As Integer
Do
  k = k + 1
  If k Mod 2 = 0 Then Continue
  If k > 7 Then Exit
  Print "k", k
Loop
Print Format(1234.5, "#,##0.00"), Str(0.1 + 0.2), Val("12abc")
Dim parts() As String = Split("a,b,c", ",")
Print Join(parts, "-"), Ubound(parts)
Sub Twice(ByRef v As Integer)
  v = v * 2
End Sub
Dim q As Integer = 21
Twice q
Print q
Print 1 & " and " & True & 2.5
