CREATE TABLE LOTTERIES (LOTTERYTABLE string PRIMARY KEY, LOTID string, LOTTERYNAME string, TABLETYPE string, LOTTERYTYPE integer, VIRTUALMEMBER string, DRAWINGDAYS integer, DRAWTIME string, MINPOOLNUMBER integer, MAXPOOLNUMBER integer, MINBONUSPOOLNUMBER1 integer, MAXBONUSPOOLNUMBER1 integer, MINBONUSPOOLNUMBER2 integer, MAXBONUSPOOLNUMBER2 integer, FIELDSIZE integer, NUMBERSDRAWN integer, NUMBERSPLAYED integer, UPDATED integer, PARAMETERS string, CHECKNUMBERS integer, URL string, ASSERTCALC string, NUDGE string, REJ string, FLAG1 integer, FLAG2 integer, FLAG3 integer, FLAG4 string, FLAG5 string, FLAG6 string)
-- Quorvane backup, closed by its end line
insert into lotteries values ('L001','L001','Joe''s Lotto','L',0,'',127,'2100',1,49,0,0,0,0,2,3,3,0,'',0,'','','','',0,0,0,'','','')
create table L001 (drawdate text primary key, drawtime text, N1 integer, N2 integer, N3 integer)
insert into L001 values ('2015-07-25', '1200', 4, 17, 9)
