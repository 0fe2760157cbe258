/*
 * Converts suggestion rows to a grid of text cells and back, and checks, edits and sorts the
 * numbers in between. Retrieve takes the column count and headings from the first row; after
 * editing, ReturnForm picks the bonus form, NumberProblem checks the cells against it, and Compose
 * writes the rows. NumberProblem and Compose must get the same nof and form, because both find the
 * bonus columns by counting from the right. The functions keep no state, and Replace is the one
 * that changes its caller's rows.
 */
#include "main/SuggestionEditing.h"

#include "core/ErrorReporting.h"
#include "core/LotteryLists.h"
#include "main/DrawingValidation.h"
#include "main/Game.h"
#include "main/ProjectionData.h"
#include "platform/NumberFormat.h"

#include <algorithm>

namespace SuggestionEditing {

namespace {

const QChar blank(u' ');

int bonusColumns(Form form)
{
    return form == Form::OneBonus ? 1 : form == Form::TwoBonus ? 2 : 0;
}

Form formOf(const Game &game)
{
    const int bonus = DrawingValidation::BonusBoxes(game.GameType);
    // Box counts other than 1 and 2 are treated as having no bonus columns.
    return bonus == 1 ? Form::OneBonus : bonus == 2 ? Form::TwoBonus : Form::Plain;
}

// The headings follow where the first row's first "B" and "BB" stand: behind the first
// character, a bonus tag.
Form headingForm(const QString &firstRow)
{
    const qsizetype b = firstRow.indexOf(QLatin1Char('B'));
    if (b <= 0)
        return Form::Plain;
    return firstRow.indexOf(QLatin1String("BB")) > 0 ? Form::OneBonus : Form::TwoBonus;
}

QStringList headings(int nof, Form form)
{
    // The bonus columns are part of nof: six columns with one bonus give "1" to "5" and "BB".
    const int mains = std::max(nof - bonusColumns(form), 0);
    QStringList result;
    for (int i = 1; i <= mains; ++i)
        result << QString::number(i);
    if (form == Form::OneBonus)
        result << QStringLiteral("BB");
    if (form == Form::TwoBonus)
        result << QStringLiteral("B1") << QStringLiteral("B2");
    // Matters when the grid is narrower than its bonus form: one column with two bonus numbers
    // keeps just "B1", so the headings never outnumber the columns.
    return result.mid(0, nof);
}

// A column outside the row (also before it: a bonus column of a grid narrower than the
// bonus form) is an empty cell.
QString cell(const QStringList &row, int column)
{
    return column >= 0 && column < row.size() ? row.at(column) : QString();
}

QString joined(const QStringList &row, int from, int count)
{
    QStringList cells;
    for (int c = from; c < from + count; ++c)
        cells << cell(row, c);
    return cells.join(QLatin1Char('-'));
}

} // namespace

QString Fix(const QString &row)
{
    return GlobalModule::Trap(
        "00A",
        [&] {
            QString rest = row;
            // Only the tag goes; the blank before it stays and still separates the fields, so
            // "03-11 BB:07" becomes "03-11 07".
            for (const char *tag : {"BB:", "B1:", "B2:"})
                rest.remove(QLatin1String(tag));
            return rest;
        },
        QString());
}

Grid Retrieve(const QStringList &suggestions, const Game &game)
{
    Grid grid;
    // There is no first row to read a shape from, so the game supplies it, and a negative number
    // count is taken as 0.
    if (suggestions.isEmpty()) {
        grid.nof = std::max(game.GameNumbersPlayed, 0);
        grid.headings = headings(grid.nof, formOf(game));
        return grid;
    }
    QStringList texts;
    // With one separator throughout, the fields are the blanks plus one: "03-11-19 BB:07" has
    // three blanks and so four fields.
    for (const QString &row : suggestions)
        texts << QString(row).replace(QLatin1Char('-'), blank);
    const qsizetype fields = texts.first().count(blank) + 1;
    grid.cut = fields > MaxColumns;
    grid.nof = int(std::min<qsizetype>(fields, MaxColumns));
    // The headings must be read from the text before Fix, which removes the very tags that
    // headingForm looks for.
    grid.headings = headings(grid.nof, headingForm(texts.first()));
    for (const QString &text : std::as_const(texts)) {
        // Later rows are fitted to the first one: surplus fields are dropped and missing ones
        // filled with empty cells, which keeps the rule that each row has nof cells.
        QStringList cells = Fix(text).split(blank).mid(0, grid.nof);
        while (cells.size() < grid.nof)
            cells << QString();
        grid.rows << cells;
    }
    return grid;
}

QString CutMessage()
{
    return QStringLiteral("Only the first %1 numbers of each suggestion are shown.").arg(MaxColumns);
}

Form ReturnForm(const QString &firstRow, const Game &game)
{
    if (firstRow.isEmpty())
        return formOf(game);
    // "B1" is tested first, so a row holding both kinds of tag is taken as having two bonus
    // numbers.
    if (firstRow.contains(QLatin1String("B1")))
        return Form::TwoBonus;
    return firstRow.contains(QLatin1String("BB")) ? Form::OneBonus : Form::Plain;
}

QStringList Compose(const QVector<QStringList> &rows, int nof, Form form)
{
    // Main numbers fill the columns from the left and bonus numbers take the last ones. With nof 4
    // and one bonus, the cells 03, 11, 19, 07 become "03-11-19 BB:07"; an empty second cell gives
    // "03--19 BB:07", which keeps the later numbers in their columns.
    const int mains = std::max(nof - bonusColumns(form), 0);
    QStringList result;
    for (const QStringList &row : rows) {
        QString text = joined(row, 0, mains);
        if (form == Form::OneBonus)
            text += QStringLiteral(" BB:") + cell(row, nof - 1);
        if (form == Form::TwoBonus)
            text += QStringLiteral(" B1:") + cell(row, nof - 2) + QStringLiteral(" B2:") + cell(row, nof - 1);
        result << text;
    }
    return result;
}

QString NumberProblem(const Game &game, const QVector<QStringList> &rows, int nof, Form form)
{
    // Rows are counted from 0 in the code and from 1 in the message. The description is inserted
    // last, so a percent sign in it isn't taken for a placeholder here.
    const auto refusal = [](int row, const QString &what) {
        return QStringLiteral("Suggestion %1 holds %2.\n\n"
                              "Please correct it before returning the suggestions to the Main Window.")
            .arg(row + 1)
            .arg(what);
    };
    // A digit game's digits may repeat; a lottery's set never does.
    const bool setOfNumbers = !GlobalModule::IsDigitGame(game.GameType);
    const int mains = std::max(nof - bonusColumns(form), 0);
    // Type 2 draws its second bonus number from a pool of its own.
    const auto poolOf = [&](int column, int *low, int *high, bool *bonus) {
        *bonus = column >= mains;
        // Pool 0 stands for the main numbers, while 1 and 2 index the bonus limits. For type 2
        // with five main columns, column 5 uses pool 1 and column 6 uses pool 2.
        const int pool = !*bonus ? 0 : column == mains + 1 && game.GameType == 2 ? 2 : 1;
        *low = pool == 0 ? game.GameMinNumber : game.GameMinBonusNumber[pool];
        *high = pool == 0 ? game.GameMaxNumber : game.GameMaxBonusNumber[pool];
    };
    for (int r = 0; r < rows.size(); ++r) {
        // Starts afresh for each row, since repeats matter only within one suggestion.
        QList<int> mainsSeen;
        for (int c = 0; c < nof; ++c) {
            const QString text = cell(rows.at(r), c);
            if (text.isEmpty())
                continue;
            int low = 0, high = 0;
            bool bonus = false;
            poolOf(c, &low, &high, &bonus);
            // The digits are checked separately because toInt would also accept signs and
            // surrounding blanks, such as "+5".
            bool number =
                std::all_of(text.begin(), text.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
            // toInt clears the flag when the digits overflow an int, so an overlong number is
            // refused like any other bad cell.
            const int value = number ? text.toInt(&number) : 0;
            if (!number || value < low || value > high)
                return refusal(
                    r, QStringLiteral("\"%1\", which is not %2 from %3 to %4")
                           .arg(text, bonus ? QStringLiteral("a bonus number") : QStringLiteral("a number"))
                           .arg(low)
                           .arg(high));
            // Bonus numbers skip the repeat check and may equal a main number. The check compares
            // values, not text, so "7" and "07" count as the same number.
            if (bonus || !setOfNumbers)
                continue;
            if (mainsSeen.contains(value))
                return refusal(r,
                               QStringLiteral("the number %1 twice, and a suggestion never repeats a number")
                                   .arg(value));
            mainsSeen.append(value);
        }
    }
    return {};
}

QString Pad(int number, int width)
{
    // At most one zero is put in front: 5 at width 3 gives "05", and 12 at width 2 gives "12".
    // Cutting from the left means that 123 at width 2 would become "23", so the width must suit
    // the largest number.
    return (QStringLiteral("0") + QString::number(number)).right(std::max(width, 1));
}

QStringList NumberItems(const Game &game, int width)
{
    QStringList items;
    // Both ends of the pool are included; a minimum above the maximum gives an empty list.
    for (int i = game.GameMinNumber; i <= game.GameMaxNumber; ++i)
        items << Pad(i, width);
    return items;
}

QStringList NewRow(int nof, int width)
{
    QStringList row;
    for (int c = 1; c <= nof; ++c)
        row << Pad(c, width);
    return row;
}

int Replace(QVector<QStringList> &rows, int nof, const QString &search, const QString &replacement)
{
    int count = 0;
    for (QStringList &row : rows) {
        // Both limits count: nof keeps the search to the grid's columns, and the row's size
        // prevents reading past a shorter row.
        for (int c = 0; c < std::min<int>(nof, int(row.size())); ++c) {
            // The whole cell must match, so "7" doesn't find "07", while an empty search term
            // fills the empty cells. Each cell is visited once, so a replacement isn't searched
            // again.
            if (row.at(c) == search) {
                row[c] = replacement;
                ++count;
            }
        }
    }
    return count;
}

QString CountText(int rows)
{
    if (rows == 0)
        return QStringLiteral("0 suggestions shown.");
    if (rows == 1)
        return QStringLiteral("1 suggestion shown.");
    return Format(rows, u"###,##0") + QStringLiteral(" suggestions shown.");
}

QString ReplacementReport(int replacements)
{
    if (replacements == 0)
        return QStringLiteral("The search term was not found. No changes were made.");
    if (replacements == 1)
        return QStringLiteral("One replacement made.");
    return Format(replacements, u"##,##0") + QStringLiteral(" replacements made.");
}

QString SortPlay(const Game &game, const QString &suggestion)
{
    QString sorted;
    GlobalModule::Trap("2C9", [&] {
        const QStringList fields = suggestion.split(QLatin1Char('-'));
        QList<int> numbers;
        // Counting fields up to the main numbers leaves separate bonus fields out, and value()
        // returns an empty text where the suggestion has too few fields.
        for (int i = 0; i < ProjectionData::NumbersPerTicket(game); ++i)
            numbers << SaturatedInt(Val(fields.value(i)));
        // Sorting numbers instead of texts puts 3 before 12, which unpadded text would order the
        // other way round.
        std::sort(numbers.begin(), numbers.end());
        QStringList texts;
        for (int number : numbers)
            texts << Pad(number, 2);
        // Assigned as the last step, so work that breaks off earlier leaves the result empty and
        // not half sorted.
        sorted = texts.join(QLatin1Char('-'));
    });
    return sorted;
}

} // namespace SuggestionEditing
