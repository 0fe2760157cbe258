#include "database/BackupFileReader.h"

#include "core/Schema.h"
#include "database/LotteryTableName.h"

#include <QIODevice>

namespace {
constexpr int kMaxLineBytes = 1 << 20; // a backup line is a few hundred bytes; this is no backup

// The LOTTERIES columns, upper-cased, in the order the program creates them and a backup
// writes their values.
const QList<QByteArray> &backupLotteriesColumns()
{
    static const QList<QByteArray> columns = [] {
        BackupLine line;
        BackupLine::parse(Schema::createLotteries().toUtf8(), line, nullptr);
        QList<QByteArray> upper;
        for (const QByteArray &name : std::as_const(line.columnNames))
            upper << name.toUpper();
        return upper;
    }();
    return columns;
}

// Why the columns of a created LOTTERIES differ from the program's; empty when they agree.
QString lotteriesShapeProblem(const BackupLine &line)
{
    const QList<QByteArray> &wanted = backupLotteriesColumns();
    if (line.columnNames.size() != wanted.size())
        return QStringLiteral("LOTTERIES has %1 columns instead of the %2 the program writes")
            .arg(line.columnNames.size())
            .arg(wanted.size());
    for (qsizetype c = 0; c < wanted.size(); ++c) {
        if (line.columnNames.at(c).toUpper() != wanted.at(c))
            return QStringLiteral("column %1 of LOTTERIES is %2 where the program writes %3")
                .arg(c + 1)
                .arg(QString::fromUtf8(line.columnNames.at(c)), QString::fromUtf8(wanted.at(c)));
    }
    return {};
}

// Why a created drawing table is not DRAWDATE, DRAWTIME and N1 to Nk; empty when it is.
QString drawingTableShapeProblem(const BackupLine &line)
{
    const auto name = [&](qsizetype c) { return line.columnNames.at(c).toUpper(); };
    if (line.columnNames.size() < 3 || name(0) != "DRAWDATE" || name(1) != "DRAWTIME")
        return QStringLiteral("the drawing table \"%1\" does not begin with DRAWDATE, DRAWTIME and N1")
            .arg(QString::fromUtf8(line.table));
    for (qsizetype c = 2; c < line.columnNames.size(); ++c) {
        if (name(c) != "N" + QByteArray::number(c - 1))
            return QStringLiteral("column %1 of the drawing table \"%2\" is %3 where a drawing table has N%4")
                .arg(c + 1)
                .arg(QString::fromUtf8(line.table), QString::fromUtf8(line.columnNames.at(c)))
                .arg(c - 1);
    }
    return {};
}

} // namespace

bool BackupFileReader::refuse(int line, const QString &why)
{
    m_failedLine = line;
    // A reason may end in a sentence of its own (a refused table name does).
    m_error = line > 0 ? QStringLiteral("Line %1 of the backup file is refused: %2").arg(line).arg(why) +
                             (why.endsWith(u'.') ? QString() : QStringLiteral("."))
                       : why;
    return false;
}

QString BackupFileReader::checkStructure(const BackupLine &line)
{
    const QByteArray table = line.table.toLower();
    const bool lotteries = table == "lotteries";
    const QString name = QString::fromUtf8(line.table);
    if (m_lines == 0) {
        if (line.kind != BackupLine::Kind::CreateTable || !lotteries)
            return QStringLiteral("a backup file begins by creating LOTTERIES");
        if (const QString problem = lotteriesShapeProblem(line); !problem.isEmpty())
            return problem;
        m_lotteriesColumns = int(line.columnNames.size());
        return {};
    }
    if (line.kind == BackupLine::Kind::CreateTable) {
        if (lotteries)
            return QStringLiteral("LOTTERIES is created a second time");
        const auto it = m_tables.find(table);
        if (it == m_tables.end())
            return QStringLiteral("no lottery of the file has the drawing table \"%1\"").arg(name);
        if (*it >= 0)
            return QStringLiteral("the drawing table \"%1\" is created a second time").arg(name);
        if (const QString problem = drawingTableShapeProblem(line); !problem.isEmpty())
            return problem;
        *it = int(line.columnNames.size());
        return {};
    }
    const int columns = lotteries ? m_lotteriesColumns : m_tables.value(table, -1);
    if (columns < 0)
        return QStringLiteral("it adds a row to \"%1\", which the file has not created").arg(name);
    if (line.values.size() != columns)
        return QStringLiteral("it gives %1 values for the %2 columns of \"%3\"")
            .arg(line.values.size())
            .arg(columns)
            .arg(name);
    if (!lotteries)
        return {};
    const BackupLine::Value &first = line.values.constFirst();
    const QString drawingTable = QString::fromUtf8(first.text);
    if (!first.isText || !LotteryTableName::IsValid(drawingTable))
        return QStringLiteral("the lottery's drawing table name is refused: ") +
               LotteryTableName::Problem(first.isText ? drawingTable : QString::number(first.number));
    const QByteArray key = first.text.toLower();
    if (m_tables.contains(key))
        return QStringLiteral("a second lottery names the drawing table \"%1\"").arg(drawingTable);
    m_tables.insert(key, -1);
    m_names.insert(key, first.text);
    return {};
}

bool BackupFileReader::read(QIODevice &device, const Visitor &visitor)
{
    *this = BackupFileReader();
    if (!device.isReadable())
        return refuse(0, QStringLiteral("The backup file cannot be read: ") + device.errorString());
    int number = 0;
    BackupLine line;
    QString why;
    while (!device.atEnd()) {
        // No size limit here: readLine(n) would set aside n bytes for every line.
        QByteArray bytes = device.readLine();
        ++number;
        if (bytes.size() > kMaxLineBytes)
            return refuse(number, QStringLiteral("it is longer than any line a backup holds"));
        if (number == 1 && bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        const QByteArrayView text = QByteArrayView(bytes).trimmed();
        if (text.isEmpty())
            return refuse(number, QStringLiteral("it is blank"));
        if (!text.isValidUtf8())
            return refuse(number, QStringLiteral("it is not UTF-8 text"));
        if (!BackupLine::parse(text, line, &why))
            return refuse(number, why);
        why = checkStructure(line);
        if (!why.isEmpty())
            return refuse(number, why);
        ++m_lines;
        if (line.kind == BackupLine::Kind::Insert) {
            ++m_rows;
            m_lotteries += line.table.compare("lotteries", Qt::CaseInsensitive) == 0 ? 1 : 0;
        }
        if (visitor && !visitor(number, line))
            return refuse(number,
                          m_stopReason.isEmpty() ? QStringLiteral("the reading was stopped") : m_stopReason);
    }
    if (m_lines == 0)
        return refuse(0, QStringLiteral("The backup file is empty."));
    for (auto it = m_tables.cbegin(); it != m_tables.cend(); ++it) {
        if (*it < 0)
            return refuse(0,
                          QStringLiteral("The backup file ends before it creates the drawing table \"%1\": "
                                         "it is incomplete.")
                              .arg(QString::fromUtf8(m_names.value(it.key()))));
    }
    return true;
}
