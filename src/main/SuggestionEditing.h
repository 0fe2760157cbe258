#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

struct Game;

// The suggestion editor's work on plain text: the results list as a grid of cells, one
// column per number, and back. A row of the list reads "03-11-19-27-35-42", with one bonus
// number "03-11-19-27-35 BB:07", with two "01-02-03-04-05 B1:06 B2:07".
namespace SuggestionEditing {

enum class Form { Plain, OneBonus, TwoBonus };

// The row text without its "BB:", "B1:" and "B2:" tags; nothing else changes. Module code "00A".
QString Fix(const QString &row);

// The most columns the grid takes: as many as a drawing can have numbers.
inline constexpr int MaxColumns = 999;

struct Grid
{
    int nof = 0;               // columns: the fields of the first row, at most MaxColumns
    QStringList headings;      // "1" … "n", then "BB" or "B1", "B2"
    QVector<QStringList> rows; // nof cells each
    bool cut = false;          // the first row had more fields than MaxColumns
};

// The grid of the results list `suggestions`: its shape from the first row, every row cut or
// filled (empty cells) to that many cells. An empty list gives no rows and the shape of a
// suggestion of `game`.
Grid Retrieve(const QStringList &suggestions, const Game &game);

// "Only the first 999 numbers of each suggestion are shown.": what a cut grid tells.
QString CutMessage();

// The form the returned rows take: that of `firstRow`, the first row of the results list as
// it is now ("BB" anywhere makes it one bonus, "B1" anywhere two), or of `game`'s suggestions
// when the list is empty.
Form ReturnForm(const QString &firstRow, const Game &game);

// The rows as the results list shows them; cells as they are, an empty one an empty field.
QStringList Compose(const QVector<QStringList> &rows, int nof, Form form);

// The first cell that is neither empty nor a number of its pool (main numbers against the
// main pool, bonus numbers against their bonus pool), or that repeats a main number of its
// row in a game other than a digit game, told as the message the user sees; empty when
// every cell is fine.
QString NumberProblem(const Game &game, const QVector<QStringList> &rows, int nof, Form form);

// "0" and `number`, cut to the last `width` characters: "07" for width 2, "5" for width 1.
QString Pad(int number, int width);

// The numbers of the pop-ups: the main pool, each padded.
QStringList NumberItems(const Game &game, int width);

// The row Add appends: the numbers 1 to nof, padded.
QStringList NewRow(int nof, int width);

// Sets every cell equal to `search` (whole text) to `replacement`; returns how many.
int Replace(QVector<QStringList> &rows, int nof, const QString &search, const QString &replacement);

// "0 suggestions shown.", "1 suggestion shown.", "1,250 suggestions shown."
QString CountText(int rows);

// The report of a search and replace.
QString ReplacementReport(int replacements);

// The main numbers of a suggestion text ("12-3-45-7-30-22", fields joined by "-") sorted
// and written with two digits ("03-07-12-22-30-45"). Only the first NUMBERSPLAYED less
// the bonus numbers fields count, each by the number it begins with, so a bonus part
// (" BB:07") behind the last main number drops out. Module code "2C9".
QString SortPlay(const Game &game, const QString &suggestion);

} // namespace SuggestionEditing
