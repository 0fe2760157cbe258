# ReplaceAll over a text of 32 Mi characters: one short needle with many matches, then a word.
s = "Drawing 12-05-33-41-07-19; "
while len(s) < 33554432:
    s = s + s
s = s[:33554432]
t = s.replace("-", ", ")
u = t.replace("Drawing", "D")
print(len(s), len(t), len(u))
