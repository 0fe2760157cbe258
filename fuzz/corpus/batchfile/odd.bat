1	a	b	c
not a row
		
