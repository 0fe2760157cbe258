/*
 * Shapes the drawing entry form and the history headings from a Game, and turns pasted or typed
 * text into box texts. BoxesInUse is the shared base: labels, help texts and sorting all take
 * their box count from it, while tailLabels supplies the bonus or extra captions to both the form
 * and the list. The functions keep no state, so they can be called in any order.
 */
#include "main/DrawingEntry.h"

#include "core/NumberLists.h"
#include "main/Game.h"
#include "platform/NumberFormat.h"

#include <algorithm>

namespace DrawingEntry {

namespace {

// The labels of the bonus or extra boxes of a lottery type, last box last.
QStringList tailLabels(int type)
{
    switch (type) {
    case 1:
        return {QStringLiteral("BB")};
    case 2:
    case 5:
        return {QStringLiteral("B1"), QStringLiteral("B2")};
    case 7:
        return {QStringLiteral("EB")};
    case 8:
        return {QStringLiteral("E1"), QStringLiteral("E2")};
    case 9:
        return {QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E3")};
    case 14:
        return {QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E3"), QStringLiteral("E4")};
    default:
        return {};
    }
}

bool isExtraType(int type)
{
    return type == 7 || type == 8 || type == 9 || type == 14;
}

} // namespace

int BoxesInUse(const Game &game)
{
    // A lottery of 25 numbers gives 0: its form keeps the plain captions, gets no help texts, and
    // nothing is sorted.
    return game.GameNumbersDrawn >= 1 && game.GameNumbersDrawn <= BoxCount ? game.GameNumbersDrawn : 0;
}

QString RangeText(int lowest, int highest)
{
    return QStringLiteral("Enter a number between ") + QString::number(lowest) + QStringLiteral(" and ") +
           QString::number(highest);
}

int CharacterLimit(const Game &game)
{
    return int(QString::number(game.GameMaxNumber).size());
}

QStringList BoxLabels(const Game &game)
{
    QStringList labels;
    for (int k = 1; k <= BoxCount; ++k)
        labels << QString::number(k);
    const int n = BoxesInUse(game);
    const QStringList tail = tailLabels(game.GameType);
    for (int i = 0; i < tail.size(); ++i) {
        // With 7 numbers drawn and type 2, the two labels land on indexes 5 and 6, the boxes
        // captioned 6 and 7 until then.
        const int box = n - int(tail.size()) + i; // 0-based
        // With fewer boxes in use than labels the index turns negative, and that label is dropped.
        if (box >= 0 && box < n)
            labels[box] = tail.at(i);
    }
    return labels;
}

QStringList BoxHelpTexts(const Game &game)
{
    const int n = BoxesInUse(game);
    // Every box starts with the main range; only types 1, 2 and 5 replace it below, so extra boxes
    // keep the main range.
    QStringList help(n, RangeText(game.GameMinNumber, game.GameMaxNumber));
    const QString bonus1 = RangeText(game.GameMinBonusNumber[1], game.GameMaxBonusNumber[1]);
    const QString bonus2 = RangeText(game.GameMinBonusNumber[2], game.GameMaxBonusNumber[2]);
    if (game.GameType == 1 && n >= 1)
        help[n - 1] = bonus1;
    if ((game.GameType == 2 || game.GameType == 5) && n >= 2) {
        help[n - 2] = bonus1;
        // Type 5 gives both bonus boxes the range of bonus pool 1; type 2 gives the last box that
        // of pool 2.
        help[n - 1] = game.GameType == 2 ? bonus2 : bonus1;
    }
    return help;
}

QStringList ListHeadings(const Game &game)
{
    const int n = std::max(game.GameNumbersDrawn, 0);
    QStringList headings = {QString(), QStringLiteral("Date")};
    for (int j = 1; j <= n; ++j)
        headings << QString::number(j);
    // Bonus headings stand on the last columns; extra headings start behind the numbers
    // played, which are the same columns when the lottery draws exactly its extras more.
    const QStringList tail = tailLabels(game.GameType);
    // Columns 0 and 1 hold the dates, so number j stands in column j + 1. With 7 drawn, type 1
    // starts at 7 + 2 - 1 = 8; type 7 with 6 played starts at 6 + 2 = 8 as well.
    const int first = isExtraType(game.GameType) ? game.GameNumbersPlayed + 2 : n + 2 - int(tail.size());
    for (int i = 0; i < tail.size(); ++i) {
        const int column = first + i;
        // Keeps the labels off the two date columns and the heading count at n + 2.
        if (column >= 2 && column < headings.size())
            headings[column] = tail.at(i);
    }
    return headings;
}

QStringList ParseClipboard(const QString &text)
{
    QStringList fields;
    if (GlobalModule::AllNumeric(text)) {
        for (qsizetype d = 0; d < text.size() && d < BoxCount; ++d)
            fields << QString(text.at(d));
        return fields;
    }
    const QString joined = GlobalModule::JoinDigitRuns(text, QStringLiteral("-"));
    // Splitting an empty text would give one empty field, which would count as a text for box 1.
    if (joined.isEmpty())
        return fields;
    fields = joined.split(u'-');
    return fields.mid(0, BoxCount);
}

int SortedCount(const Game &game)
{
    const int k = BoxesInUse(game);
    switch (game.GameType) {
    case 0:
    case 6:
        return k;
    case 1:
    case 7:
        return k - 1;
    case 2:
    case 5:
    case 8:
        return k - 2;
    case 9:
        return k - 3;
    case 14:
        // The result is negative when fewer boxes are in use than the type has extras; SortNumbers
        // treats that like 0.
        return k - 4;
    default:
        return 0;
    }
}

QStringList SortNumbers(const Game &game, QStringList boxes)
{
    const int k = std::min(SortedCount(game), int(boxes.size()));
    // Digit games leave here with their texts untouched, so they get no two-digit form.
    if (k <= 0)
        return boxes;
    QList<int> values;
    // Compared as numbers, because as text "10" would come before "9".
    for (int i = 0; i < k; ++i)
        values << SaturatedInt(Val(boxes.at(i)));
    std::sort(values.begin(), values.end());
    // For type 1 with 4 drawn, "7", "31", "12", "5" becomes "07", "12", "31" here, and the loop
    // after it makes the bonus "05".
    for (int i = 0; i < k; ++i)
        boxes[i] = QString::number(values.at(i)).rightJustified(2, u'0');
    // The bonus numbers keep their place and take the same two-digit form.
    for (int i = k; i < std::min(BoxesInUse(game), int(boxes.size())); ++i)
        if (!boxes.at(i).isEmpty())
            boxes[i] = QString::number(SaturatedInt(Val(boxes.at(i)))).rightJustified(2, u'0');
    return boxes;
}

} // namespace DrawingEntry
