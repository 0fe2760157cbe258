#include "database/BackupFileReader.h"

#include "database/LotteryTableName.h"

#include <QIODevice>

namespace {
constexpr int kMaxLineBytes = 1 << 20; // a backup line is a few hundred bytes; this is no backup
}

bool BackupFileReader::refuse(int line, const QString &why)
{
    m_failedLine = line;
    m_error =
        line > 0 ? QStringLiteral("Line %1 of the backup file is refused: %2.").arg(line).arg(why) : why;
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
