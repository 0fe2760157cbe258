/*
 * Spells out the lines that create a backup's tables and checks what stands in their columns, for
 * the writer and the reader alike. The LOTTERIES line is the one source: it is parsed once into
 * names, declared words and text flags, and the LOTTERIES checks look columns up there by
 * position. Drawing tables follow a fixed rule instead: date, time, then numbers. The problem
 * functions return an empty string when nothing is wrong, else a fragment that the caller sets
 * into its own sentence.
 */
#include "database/BackupColumns.h"

#include "core/DefinitionLimits.h"
#include "database/StoredText.h"

#include <limits>

namespace BackupColumns {

namespace {

// Three parallel lists, one entry per LOTTERIES column, so one position reads the name, the words
// and the kind of the same column.
struct LotteriesLayout
{
    QList<QByteArray> names;
    QList<QByteArray> words; // lower case
    QList<bool> texts;
};

const LotteriesLayout &layout()
{
    // Built at the first call and kept, so the references handed out by Lotteries() stay valid
    // until the program ends.
    static const LotteriesLayout columns = [] {
        BackupLine line;
        BackupLine::parse(LotteriesLine(), line, nullptr);
        LotteriesLayout l;
        for (qsizetype c = 0; c < line.columnNames.size(); ++c) {
            l.names << line.columnNames.at(c).toUpper();
            l.words << line.columnWords.at(c).toLower();
            // Any type that does not begin with "integer" counts as text, so "string PRIMARY KEY"
            // is a text column too.
            l.texts << !line.columnWords.at(c).toLower().startsWith("integer");
        }
        return l;
    }();
    return columns;
}

// Quoted and cut to a length a message can show.
QString shown(const QByteArray &text)
{
    // Counted in QString characters: a text of 41 is cut to 40 and gets the ellipsis, one of 40 is
    // shown whole.
    constexpr int kShown = 40;
    const QString whole = QString::fromUtf8(text);
    return QLatin1Char('"') + (whole.size() > kShown ? whole.left(kShown) + QStringLiteral("…") : whole) +
           QLatin1Char('"');
}

QByteArray drawingWords(int column)
{
    return column == 0   ? QByteArray("text primary key")
           : column == 1 ? QByteArray("text")
                         : QByteArray("integer");
}

QString wordsProblem(const QString &column, QByteArrayView words, const QByteArray &wanted)
{
    // Only letter case is forgiven: for column 0 "TEXT Primary Key" passes, while "text" alone is
    // a problem.
    if (words.toByteArray().toLower() == wanted)
        return {};
    return QStringLiteral("the column %1 is declared \"%2\" where a backup writes \"%3\"")
        .arg(column, QString::fromUtf8(words), QString::fromUtf8(wanted));
}

} // namespace

QByteArray LotteriesLine()
{
    return QByteArrayLiteral(
        "CREATE TABLE LOTTERIES (LOTTERYTABLE string PRIMARY KEY, LOTID string, LOTTERYNAME string, "
        "TABLETYPE string, LOTTERYTYPE integer, VIRTUALMEMBER string, DRAWINGDAYS integer, DRAWTIME string, "
        "MINPOOLNUMBER integer, MAXPOOLNUMBER integer, MINBONUSPOOLNUMBER1 integer, MAXBONUSPOOLNUMBER1 "
        "integer, MINBONUSPOOLNUMBER2 integer, MAXBONUSPOOLNUMBER2 integer, FIELDSIZE integer, NUMBERSDRAWN "
        "integer, NUMBERSPLAYED integer, UPDATED integer, PARAMETERS string, CHECKNUMBERS integer, URL "
        "string, "
        "ASSERTCALC string, NUDGE string, REJ string, FLAG1 integer, FLAG2 integer, FLAG3 integer, "
        "FLAG4 string, FLAG5 string, FLAG6 string)");
}

QByteArray DrawingTableLine(QByteArrayView table, qint64 numbers)
{
    QByteArray line = "create table " + table.toByteArray() + " (drawdate " + drawingWords(0) +
                      ", drawtime " + drawingWords(1);
    // N1 stands at column 2, after the date and the time, hence k + 1. With numbers = 2 the loop
    // adds ", N1 integer, N2 integer"; with 0 it adds nothing.
    for (qint64 k = 1; k <= numbers; ++k)
        line += ", N" + QByteArray::number(k) + ' ' + drawingWords(int(k + 1));
    return line + ')';
}

QString LotteriesWordsProblem(int column, QByteArrayView words)
{
    // value() gives an empty name and empty words for a position outside the table, where at()
    // would assert.
    return wordsProblem(
        QStringLiteral("%1 of LOTTERIES").arg(QString::fromUtf8(layout().names.value(column))), words,
        layout().words.value(column));
}

QString DrawingWordsProblem(QByteArrayView table, int column, QByteArrayView words)
{
    const QString name = column == 0   ? QStringLiteral("DRAWDATE")
                         : column == 1 ? QStringLiteral("DRAWTIME")
                                       : QStringLiteral("N%1").arg(column - 1);
    return wordsProblem(QStringLiteral("%1 of the drawing table \"%2\"").arg(name, QString::fromUtf8(table)),
                        words, drawingWords(column));
}

const QList<QByteArray> &Lotteries()
{
    return layout().names;
}

int LotteriesColumn(const char *name)
{
    // The search is case-sensitive and the names are upper-cased, so a lower-case name gives -1,
    // as an unknown one does.
    return int(layout().names.indexOf(QByteArray(name)));
}

bool IsLotteriesText(int column)
{
    return layout().texts.value(column, false);
}

QString TextProblem(QByteArrayView utf8)
{
    const QString bad = StoredText::BadCharacter(utf8);
    return bad.isEmpty() ? QString() : QStringLiteral("holds ") + bad;
}

QString ValueProblem(const BackupLine::Value &value, bool text)
{
    // The kinds are not converted into each other: an unquoted number in a text column is refused,
    // even though it could be read as text.
    if (text)
        return value.isText ? TextProblem(value.text)
                            : QStringLiteral("holds the number %1, where a text belongs").arg(value.number);
    if (value.isText)
        return QStringLiteral("holds %1, where a whole number belongs").arg(shown(value.text));
    // The limits are held in 64 bits so that the value is compared before any narrowing:
    // 2147483647 passes, 2147483648 is refused.
    constexpr qint64 low = std::numeric_limits<qint32>::min();
    constexpr qint64 high = std::numeric_limits<qint32>::max();
    if (value.number < low || value.number > high)
        return QStringLiteral("holds %1, beyond the whole numbers the program keeps (%2 to %3)")
            .arg(value.number)
            .arg(low)
            .arg(high);
    return {};
}

QString DefinitionProblem(const std::function<qint64(int column)> &number)
{
    // The caller's function takes a position, not a name, so each name is looked up first. This
    // lets the reader answer from a parsed line and the writer from a database row.
    const auto value = [&number](const char *column) { return number(LotteriesColumn(column)); };
    // The values are passed by position, so their order must stay the one
    // DefinitionLimits::Problem takes.
    return DefinitionLimits::Problem(
        {value("LOTTERYTYPE"), value("DRAWINGDAYS"), value("MINPOOLNUMBER"), value("MAXPOOLNUMBER"),
         value("MINBONUSPOOLNUMBER1"), value("MAXBONUSPOOLNUMBER1"), value("MINBONUSPOOLNUMBER2"),
         value("MAXBONUSPOOLNUMBER2"), value("NUMBERSDRAWN"), value("NUMBERSPLAYED"), value("FIELDSIZE")});
}

QString FitProblem(qint64 numberColumns, qint64 numbersDrawn)
{
    if (numberColumns == numbersDrawn)
        return {};
    return QStringLiteral("has %1 number columns, but the lottery draws %2 numbers (bonus numbers included)")
        .arg(numberColumns)
        .arg(numbersDrawn);
}

} // namespace BackupColumns
