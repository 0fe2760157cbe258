// Text Tools
// Shows: turning typed number lines into number sets. ParseString and
// StripExtra pick the numbers out of any text; Split, Join, Format and the
// other text functions of the language tidy them up: sorted, without repeats,
// two digits each, as Quorvane writes suggestions.

// A line as a user might type or paste it, with any separators.
Dim typed As String = "  7, 23 ; 4 41-17  9 "

Print "Typed:        [" & typed & "]"
Print "ParseString:  " & ParseString(typed)
Print "StripExtra:   " & StripExtra(typed, " / ")
Print "Digits only:  " & ParseString("8305")  ' a digit game's draw typed as one block

// Sort the numbers and drop repeats: a number-set text such as
// 04-07-09-17-23-41.
Function NumberSet(text As String) As String
  Dim numbers() As Integer
  Dim pieces() As String = Split(StripExtra(text, ","), ",")
  For i As Integer = 0 To Ubound(pieces)
    If pieces(i) = "" Then Continue For
    Dim n As Integer = CInt(Val(pieces(i)))
    // Insert n at its place, unless it is there already.
    Dim at As Integer = 0
    While at <= Ubound(numbers) And numbers(at) < n
      at += 1
    Wend
    If at <= Ubound(numbers) Then
      If numbers(at) = n Then Continue For
    End If
    Insert numbers, at, n
  Next
  Dim parts() As String
  For i As Integer = 0 To Ubound(numbers)
    Append parts, Format(numbers(i), "00")
  Next
  Return Join(parts, "-")
End Function

Print "Number set:   " & NumberSet(typed)
Print "With repeats: " & NumberSet("12 3 12 45 3")

// A few language text functions on a number set.
Dim tidy As String = NumberSet(typed)
Print "Count:        " & CountFields(tidy, "-")
Print "Third:        " & NthField(tidy, "-", 3)
Print "Lowest:       " & Left(tidy, 2) & ", highest: " & Right(tidy, 2)
Print "Has 17:       " & Str(InStr(tidy, "17") > 0)
Print "Spaced:       " & ReplaceAll(tidy, "-", " ")
Print "Shouted:      " & Uppercase("numbers of the week")

// The counters Inc and Dec wrap around at the ends of the Integer range.
Print "Inc(41) = " & Inc(41) & ", Dec(41) = " & Dec(41)
