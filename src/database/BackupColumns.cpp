#include "database/BackupColumns.h"

#include "core/DefinitionLimits.h"
#include "core/Schema.h"
#include "database/StoredText.h"

#include <limits>

namespace BackupColumns {

namespace {

struct LotteriesLayout
{
    QList<QByteArray> names;
    QList<bool> texts;
};

const LotteriesLayout &layout()
{
    static const LotteriesLayout columns = [] {
        BackupLine line;
        BackupLine::parse(Schema::createLotteries().toUtf8(), line, nullptr);
        LotteriesLayout l;
        for (qsizetype c = 0; c < line.columnNames.size(); ++c) {
            l.names << line.columnNames.at(c).toUpper();
            l.texts << !line.columnWords.at(c).toLower().startsWith("integer");
        }
        return l;
    }();
    return columns;
}

// Quoted and cut to a length a message can show.
QString shown(const QByteArray &text)
{
    constexpr int kShown = 40;
    const QString whole = QString::fromUtf8(text);
    return QLatin1Char('"') + (whole.size() > kShown ? whole.left(kShown) + QStringLiteral("…") : whole) +
           QLatin1Char('"');
}

} // namespace

const QList<QByteArray> &Lotteries()
{
    return layout().names;
}

int LotteriesColumn(const char *name)
{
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
    if (text)
        return value.isText ? TextProblem(value.text)
                            : QStringLiteral("holds the number %1, where a text belongs").arg(value.number);
    if (value.isText)
        return QStringLiteral("holds %1, where a whole number belongs").arg(shown(value.text));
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
    const auto value = [&number](const char *column) { return number(LotteriesColumn(column)); };
    return DefinitionLimits::Problem(
        {value("LOTTERYTYPE"), value("DRAWINGDAYS"), value("MINPOOLNUMBER"), value("MAXPOOLNUMBER"),
         value("MINBONUSPOOLNUMBER1"), value("MAXBONUSPOOLNUMBER1"), value("MINBONUSPOOLNUMBER2"),
         value("MAXBONUSPOOLNUMBER2"), value("NUMBERSDRAWN"), value("NUMBERSPLAYED")});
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
