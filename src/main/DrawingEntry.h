#pragma once

#include <QString>
#include <QStringList>

struct Game;

// The drawing entry form of the Drawing History page as plain text work: how the form and
// the history list are shaped for a lottery, what the Scrape button makes of a clipboard
// text, and how the typed main numbers are sorted before they are stored.
namespace DrawingEntry {

// The form holds at most this many boxes.
constexpr int BoxCount = 24;

// GameNumbersDrawn when the form can hold the drawing (1 to BoxCount), else 0: a lottery
// with more numbers cannot be entered by hand.
int BoxesInUse(const Game &game);

// "Enter a number between 1 and 49".
QString RangeText(int lowest, int highest);

// The characters a box takes: the digits of the lottery's highest main number.
int CharacterLimit(const Game &game);

// The captions of all 24 boxes: "1" to "24", the last boxes in use relabelled by type
// ("BB"; "B1", "B2"; "EB"; "E1" … "E4").
QStringList BoxLabels(const Game &game);

// The help texts of the boxes in use: the pool whose range the drawing check applies.
QStringList BoxHelpTexts(const Game &game);

// The GameNumbersDrawn + 2 headings of the history list: the hidden date key, "Date",
// the box numbers, and the bonus or extra labels on their columns.
QStringList ListHeadings(const Game &game);

// The box texts a clipboard text fills, from box 1 on (at most BoxCount): an all-digit text
// one digit per box, any other text its runs of digits, with an empty last field when the
// text goes on after its last digit. A text without digits fills nothing.
QStringList ParseClipboard(const QString &text);

// How many leading boxes hold main numbers that a sort may reorder: none for digit games.
int SortedCount(const Game &game);

// `boxes` with the first SortedCount values sorted ascending and written with two digits
// ("07"); an empty box reads as 0. The bonus boxes behind them keep their place and take two
// digits too; the boxes beyond the lottery's keep their text.
QStringList SortNumbers(const Game &game, QStringList boxes);

} // namespace DrawingEntry
