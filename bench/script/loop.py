# Integer loop: ten million steps of arithmetic and %.
def main():
    total = 0
    for i in range(1, 10000001):
        total = (total + i * 7 + (i % 13)) % 1000003
    print(total)

main()
