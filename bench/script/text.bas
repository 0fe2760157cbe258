' A text of a million characters built by appending, then read back in substrings.
Dim s As String
For i As Integer = 1 To 1000000
  s = s + Chr(65 + i Mod 26)
Next
Dim count As Integer = 0
For i As Integer = 1 To 999990 Step 3
  If Mid(s, i, 10) = "ABCDEFGHIJ" Then count = count + 1
  If Left(Mid(s, i, 4), 1) = "Z" Then count = count + 1
Next
Print Len(s), count
