' ReplaceAll over a text of 32 Mi characters: one short needle with many matches, then a word.
Dim s As String = "Drawing 12-05-33-41-07-19; "
While Len(s) < 33554432
  s = s + s
Wend
s = Left(s, 33554432)
Dim t As String = ReplaceAll(s, "-", ", ")
Dim u As String = ReplaceAll(t, "drawing", "D")
Print Len(s), Len(t), Len(u)
