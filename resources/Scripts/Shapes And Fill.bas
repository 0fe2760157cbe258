// Shapes And Fill
// Shows: the drawing built-ins on the "Graphics" tab: colours, pen sizes,
// outlines and filled shapes, rounded corners, the alert icons, text with its
// measures, single pixels, and Fill, which pours a colour into a closed region
// as a paint bucket does. GetPixel reads a pixel back as "red,green,blue".

InitializeGraphics
Dim width As Integer = GetWidth()
Dim height As Integer = GetHeight()
SetColor 255, 255, 255
FillRect 0, 0, width, height + 1

// Outlines, drawn with a thicker pen.
SetColor 0, 0, 0
SetPenWidth 3
SetPenHeight 3
DrawRect 20, 20, 120, 80
DrawOval 160, 20, 120, 80
DrawRoundRect 300, 20, 120, 80, 30, 30
SetPenWidth 1
SetPenHeight 1

// Fill pours yellow into the inside of each outline; the black borders hold it.
Fill 80, 60, 255, 220, 0
Fill 220, 60, 120, 200, 120
Fill 360, 60, 120, 170, 255
Print "Inside the rectangle: " & GetPixel(80, 60) & ", its border: " & _
    GetPixel(20, 60)

// Filled shapes and the three alert icons.
SetColor 200, 40, 40
FillOval 450, 25, 70, 70
SetColor 40, 140, 60
FillRoundRect 530, 25, 80, 70, 20, 20
DrawNoteIcon 20, 120
DrawCautionIcon 70, 120
DrawStopIcon 120, 120

// Text with its measures: a box drawn round a line of text.
SetFont "Helvetica"
SetTextSize 16
SetItalic True
SetColor 30, 30, 120
Dim caption As String = "Quorvane draws"
Dim baseLine As Integer = 140 + GetTextAscent()
DrawString caption, 180, baseLine, 0, False
DrawRect 176, 138, GetStringWidth(caption) + 8, GetTextHeight() + 4
SetItalic False
SetUnderline True
SetTextSize 11
Dim wrapped As String = "A text wrapped into lines no wider than 200 pixels," & _
    " as DrawString does when given a wrap width."
DrawString wrapped, 400, 140, 200, False
SetUnderline False
Print "The wrapped text is " & GetStringHeight(wrapped, 200) & " pixels high."

// A row of single pixels fading from red to blue.
For x As Integer = 0 To 255
  DrawPixel 20 + x, height - 20, 255 - x, 0, x
Next
Draw
ShowTab 4
Print "The shapes are on the Graphics tab."
