# A text built by appending two values at once, 50,000 times: the append chain s = s + a + b.
s = ""
for i in range(1, 50001):
    s = s + str(i * 3) + ","
print(len(s))
