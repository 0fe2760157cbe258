' Integer loop: ten million steps of arithmetic and Mod.
Dim total As Integer = 0
For i As Integer = 1 To 10000000
  total = (total + i * 7 + (i Mod 13)) Mod 1000003
Next
Print total
