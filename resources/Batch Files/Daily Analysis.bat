1	Number Frequency.bas	5
2	Hot And Cold Numbers.bas	5
3	Frequency Chart.bas	5

