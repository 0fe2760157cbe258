# A text of a million characters built by appending, then read back in substrings.
def main():
    s = ""
    for i in range(1, 1000001):
        s = s + chr(65 + i % 26)
    count = 0
    for i in range(1, 999991, 3):
        if s[i - 1:i - 1 + 10] == "ABCDEFGHIJ":
            count = count + 1
        if s[i - 1:i - 1 + 4][:1] == "Z":
            count = count + 1
    print(len(s), count)

main()
