// Welcome
// Shows: a first script. Print writes a line to the Output tab; variables, a
// loop, an If and a Function of your own; and the built-ins that set the look
// of the Output tab.
// Press Run to start it; the help page "Script Language" describes the whole
// language.

SetBackground 255, 253, 240     ' a warm white page
SetForeground 20, 40, 110       ' dark blue text
SetFontSize 0                   ' the system's standard size

Print "Welcome to the scripting laboratory."
Print "It is " & GetLongTime() & " on " & GetLongDate(Today()) & "."

// A Function of your own: the number of ways to choose k numbers out of n.
Function Combinations(n As Integer, k As Integer) As Double
  Dim result As Double = 1
  For i As Integer = 1 To k
    result = result * (n - k + i) / i
  Next
  Return result
End Function

Print "Lines to cover every 6 of 49:", Format(Combinations(49, 6), "#,##0")
For pool As Integer = 35 To 55 Step 5
  Dim lines As Double = Combinations(pool, 6)
  Dim size As String
  If lines < 2000000 Then
    size = "small"
  ElseIf lines < 20000000 Then
    size = "medium"
  Else
    size = "large"
  End If
  Print "6 of " & pool & ":", Format(lines, "#,##0"), size
Next
