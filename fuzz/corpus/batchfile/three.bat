1	first.bas	5 (5 seconds)
2	more.bat	7.5
3	hidden.ebas	

