' Fill an array of 3,000 integers and bubble-sort it.
Const N = 3000
Dim a(N - 1) As Integer
Dim seed As Integer = 12345
For i As Integer = 0 To N - 1
  seed = (seed * 1103 + 12345) Mod 65536
  a(i) = seed
Next
For i As Integer = N - 1 To 1 Step -1
  For j As Integer = 0 To i - 1
    If a(j) > a(j + 1) Then
      Dim t As Integer = a(j)
      a(j) = a(j + 1)
      a(j + 1) = t
    End If
  Next
Next
Print a(0), a(N \ 2), a(N - 1)
