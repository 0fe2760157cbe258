#pragma once

#include <QString>
#include <QStringList>

class QIODevice;

// A wheel written as text by hand or by another program: one ticket per line, the numbers of a
// ticket joined by "-". The Wheel Creator takes it typed, pasted or loaded from a file.
namespace PastedWheel {

// What a text gives as a wheel: k (the fields of its first line), v (the largest of the first k
// numbers of any line) and b (its lines), empty lines left out. It is a wheel when all three are
// above 0.
struct Shape
{
    int k = 0;
    int v = 0;
    int b = 0;
    bool isWheel() const { return k > 0 && v > 0 && b > 0; }
    friend bool operator==(const Shape &, const Shape &) = default;
};

Shape Analyse(const QString &text);

// A loaded file as the text area shows it: every TAB and blank turned into "-", each line
// followed by a line feed. Throws a runtime error when the device cannot be read.
QString LoadText(QIODevice &device);

// The text as a wheel file holds it, line by line: blanks around the text and around each number
// dropped, "-" turned into TAB. (The library writes each line with a line feed, so the stored
// file reads the same whatever line ends the text had.)
QStringList FileLines(const QString &text);

} // namespace PastedWheel
