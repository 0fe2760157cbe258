// Random Picks
// Shows: making number sets of your own and posting them to the main window.
// GenRandom draws from Quorvane's random generator; the picks are sorted,
// written two digits each as Quorvane writes suggestions (a bonus ball follows
// as " BB:", two as " B1:" and " B2:"), and put into the
// "Projection Results" list with PostSuggestions, where they can be printed,
// saved or checked like any run's suggestions.
// GetSuggestions reads the list back, and SetNote adds a line to the lottery's
// notes (shown at once, saved only when you press Save Notes).
// It works on the first lotto-type lottery; put its name in LotteryName to
// choose another.

Const LotteryName As String = ""
Const Picks = 5

Function ChosenName() As String
  If LotteryName <> "" Then Return LotteryName
  Dim rows As String = SQLSelect("select LOTTERYNAME from LOTTERIES" & _
      " where TABLETYPE = 'L' order by LOTTERYNAME")
  If rows = "RecordSet is NIL." Then Return ""
  Return NthField(rows, GetEOL(), 1)
End Function

// Entry 0 of the main window's lottery list is "(Select lottery from this
// list)".
Function ChooserIndex(name As String) As Integer
  Dim list As String = SQLSelect("select LOTTERYNAME from LOTTERIES" & _
      " order by LOTTERYNAME collate nocase")
  Dim names() As String = Split(list, GetEOL())
  For i As Integer = 0 To Ubound(names)
    If names(i) = name Then Return i + 1
  Next
  Return 0
End Function

// `count` different numbers from low to high, sorted, as "nn-nn-...".
Function Pick(count As Integer, low As Integer, high As Integer) As String
  Dim chosen() As Integer
  While Ubound(chosen) + 1 < count
    Dim n As Integer = GenRandom(low, high)
    Dim at As Integer = 0
    While at <= Ubound(chosen) And chosen(at) < n
      at += 1
    Wend
    If at > Ubound(chosen) Then
      Insert chosen, at, n
    ElseIf chosen(at) <> n Then
      Insert chosen, at, n
    End If
  Wend
  Dim parts() As String
  For i As Integer = 0 To Ubound(chosen)
    Append parts, Format(chosen(i), "00")
  Next
  Return Join(parts, "-")
End Function

Dim name As String = ChosenName()
If ChooserIndex(name) = 0 Then
  Print "There is no lotto-type lottery to pick numbers for yet."
Else
  SelectLottery ChooserIndex(name)
  Dim quoted As String = "'" & ReplaceAll(name, "'", "''") & "'"
  Dim found As String = SQLSelect("select NUMBERSPLAYED, MINPOOLNUMBER, MAXPOOLNUMBER," & _
      " LOTTERYTYPE, MINBONUSPOOLNUMBER1, MAXBONUSPOOLNUMBER1, MINBONUSPOOLNUMBER2," & _
      " MAXBONUSPOOLNUMBER2 from LOTTERIES where LOTTERYNAME = " & quoted)
  Dim params() As String = Split(NthField(found, GetEOL(), 1), Chr(9))
  Dim values() As Integer
  For i As Integer = 0 To Ubound(params)
    Append values, CInt(Val(params(i)))
  Next
  // The numbers played hold the bonus balls: one for lottery type 1, two
  // (from two pools) for type 2, two from one pool for type 5.
  Dim bonusBalls As Integer = 0
  Select Case values(3)
  Case 1
    bonusBalls = 1
  Case 2, 5
    bonusBalls = 2
  End Select

  Dim lines() As String
  For i As Integer = 1 To Picks
    Dim line As String = Pick(values(0) - bonusBalls, values(1), values(2))
    Select Case values(3)
    Case 1
      line = line & " BB:" & Pick(1, values(4), values(5))
    Case 2
      line = line & " B1:" & Pick(1, values(4), values(5)) & " B2:" & _
          Pick(1, values(6), values(7))
    Case 5
      Dim both() As String = Split(Pick(2, values(4), values(5)), "-")
      line = line & " B1:" & both(0) & " B2:" & both(1)
    End Select
    Append lines, line
  Next
  // One row per line; no line end after the last, or the list would end with an
  // empty row.
  PostSuggestions Join(lines, GetEOL())

  Print "Posted to " & name & ":"
  Print GetSuggestions()
  SetNote GetNotes() & GetEOL() & GetShortDate(Today()) & ": " & Picks & _
      " random picks posted by a script."
End If
