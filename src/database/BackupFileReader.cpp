/*
 * Reads a backup through one growing buffer and refuses it at the first line that breaks the
 * format. Each line passes the byte checks, then the marks, the parser and checkStructure(), and
 * only then is it counted and given to the visitor. checkStructure() relies on what earlier lines
 * left behind: the number of accepted lines, the tables that lotteries named and the keys already
 * taken. What can be known only at the end, a missing closing mark or a table never created, is
 * checked after the loop.
 */
#include "database/BackupFileReader.h"

#include "database/BackupColumns.h"
#include "database/BackupKeys.h"
#include "database/BackupMarks.h"
#include "database/LotteryTableName.h"
#include "core/Sentence.h"

#include <QIODevice>

namespace {
constexpr int kMaxLineBytes = BackupColumns::MaxLineBytes;
// Only the starting size: readLine() doubles the buffer whenever a line does not fit.
constexpr int kFirstLineBytes = 4096;

// Reads the next line, its end included, into `buffer` (grown as needed) and gives its length:
// at most kMaxLineBytes + 1, which says the line is longer than the limit; 0 at the end, -1 when
// the device fails. A sequential device tells its end only by a read that gives nothing.
qint64 readLine(QIODevice &device, QByteArray &buffer)
{
    qint64 length = 0;
    for (;;) {
        // Each piece lands behind the one before. The room includes the terminating zero: 4096
        // bytes take 4095 of the line, and after doubling to 8192 the next call has room for 4096
        // more.
        const qint64 read = device.readLine(buffer.data() + length, buffer.size() - length);
        // A negative result at the end of the device is no failure: what was read so far is the
        // last line, without a line end, or 0 when nothing is left.
        if (read <= 0)
            return read < 0 && !device.atEnd() ? -1 : length;
        length += read;
        // readLine stops one byte short of the room it was given when the line goes on.
        if (buffer.at(length - 1) == '\n' || length < buffer.size() - 1 || length > kMaxLineBytes)
            return length;
        // The cap leaves room for one byte past the limit and the terminating zero, so a line that
        // is too long can be told from one that just fits.
        buffer.resize(qMin(buffer.size() * 2, qsizetype(kMaxLineBytes) + 2));
    }
}

// Why the columns of a created LOTTERIES differ from the program's; empty when they agree.
QString lotteriesShapeProblem(const BackupLine &line)
{
    const QList<QByteArray> &wanted = BackupColumns::Lotteries();
    if (line.columnNames.size() != wanted.size())
        return QStringLiteral("LOTTERIES has %1 columns instead of the %2 the program writes")
            .arg(line.columnNames.size())
            .arg(wanted.size());
    // The order matters as much as the names, because the rows a backup writes give their values
    // by position, without column names.
    for (qsizetype c = 0; c < wanted.size(); ++c) {
        if (line.columnNames.at(c).toUpper() != wanted.at(c))
            return QStringLiteral("column %1 of LOTTERIES is %2 where the program writes %3")
                .arg(c + 1)
                .arg(QString::fromUtf8(line.columnNames.at(c)), QString::fromUtf8(wanted.at(c)));
        if (QString problem = BackupColumns::LotteriesWordsProblem(int(c), line.columnWords.at(c));
            !problem.isEmpty())
            return problem;
    }
    return {};
}

// Why a created drawing table is not DRAWDATE, DRAWTIME and N1 to Nk; empty when it is.
QString drawingTableShapeProblem(const BackupLine &line)
{
    const auto name = [&](qsizetype c) { return line.columnNames.at(c).toUpper(); };
    // The size is tested first, since name(0) and name(1) may not be asked of a shorter list.
    // Three columns are the least, so a table without N1 fails here.
    if (line.columnNames.size() < 3 || name(0) != "DRAWDATE" || name(1) != "DRAWTIME")
        return QStringLiteral("the drawing table \"%1\" does not begin with DRAWDATE, DRAWTIME and N1")
            .arg(QString::fromUtf8(line.table));
    for (qsizetype c = 2; c < line.columnNames.size(); ++c) {
        // Column index 2 must be N1, index 3 N2 and so on, so a gap such as N1, N3 is refused at
        // the N3.
        if (name(c) != "N" + QByteArray::number(c - 1))
            return QStringLiteral("column %1 of the drawing table \"%2\" is %3 where a drawing table has N%4")
                .arg(c + 1)
                .arg(QString::fromUtf8(line.table), QString::fromUtf8(line.columnNames.at(c)))
                .arg(c - 1);
    }
    for (qsizetype c = 0; c < line.columnNames.size(); ++c) {
        if (QString problem = BackupColumns::DrawingWordsProblem(line.table, int(c), line.columnWords.at(c));
            !problem.isEmpty())
            return problem;
    }
    return {};
}

} // namespace

bool BackupFileReader::refuse(int line, const QString &why)
{
    m_failedLine = line;
    // A reason may end in a sentence of its own (a refused table name does).
    m_error = line > 0
                  ? AsSentence(QStringLiteral("Line %1 of the backup file is refused: %2").arg(line).arg(why))
                  : AsSentence(why);
    return false;
}

// Gives an empty string when the line may stand here, and then also records what it brings: the
// LOTTERIES width, a named table, a created table's width or the last date. It must therefore run
// once per line, in file order.
QString BackupFileReader::checkStructure(const BackupLine &line)
{
    const QByteArray table = line.table.toLower();
    const bool lotteries = table == "lotteries";
    const QString name = QString::fromUtf8(line.table);
    // m_lines counts accepted statements only and is raised after this check, so 0 means that this
    // is the first statement.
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
        // The entry was made by the LOTTERIES row that names this table, so a create line before
        // that row finds nothing.
        const auto it = m_tables.find(table);
        if (it == m_tables.end())
            return QStringLiteral("no lottery of the file has the drawing table \"%1\"").arg(name);
        if (it->columns >= 0)
            return QStringLiteral("the drawing table \"%1\" is created a second time").arg(name);
        if (const QString problem = drawingTableShapeProblem(line); !problem.isEmpty())
            return problem;
        // The date and time columns are taken off: a table of 8 columns has 6 number columns and
        // fits only a lottery with NUMBERSDRAWN 6.
        if (const QString problem = BackupColumns::FitProblem(line.columnNames.size() - 2, it->numbersDrawn);
            !problem.isEmpty())
            return QStringLiteral("the drawing table \"%1\" of the lottery \"%2\" %3")
                .arg(name, QString::fromUtf8(it->lottery), problem);
        it->columns = int(line.columnNames.size());
        return {};
    }
    const auto named = m_tables.find(table);
    // -1 covers both a table that no lottery named and one named but not created yet; either way
    // its rows come too early.
    const int columns = lotteries ? m_lotteriesColumns : named == m_tables.end() ? -1 : named->columns;
    if (columns < 0)
        return QStringLiteral("it adds a row to \"%1\", which the file has not created").arg(name);
    // Must come before the loop, which reads a value for every column.
    if (line.values.size() != columns)
        return QStringLiteral("it gives %1 values for the %2 columns of \"%3\"")
            .arg(line.values.size())
            .arg(columns)
            .arg(name);
    for (int c = 0; c < columns; ++c) {
        const bool text = lotteries ? BackupColumns::IsLotteriesText(c) : BackupColumns::IsDrawingText(c);
        const QString problem = BackupColumns::ValueProblem(line.values.at(c), text);
        if (problem.isEmpty())
            continue;
        if (lotteries)
            return QStringLiteral("the lottery's %1 %2")
                .arg(QString::fromUtf8(BackupColumns::Lotteries().at(c)), problem);
        const QString column = c == 0   ? QStringLiteral("DRAWDATE")
                               : c == 1 ? QStringLiteral("DRAWTIME")
                                        : QStringLiteral("N%1").arg(c - 1);
        return QStringLiteral("%1 of the drawing table \"%2\" %3").arg(column, name, problem);
    }
    if (!lotteries) {
        // The first value is DRAWDATE, already known to be a text from the loop above. Each table
        // keeps its own last date, so equal dates in two tables do not clash.
        if (const QString problem = named->dates.add(line.values.constFirst().text); !problem.isEmpty())
            return QStringLiteral("the drawing table \"%1\" %2").arg(name, problem);
        return {};
    }
    static const int nameColumn = BackupColumns::LotteriesColumn("LOTTERYNAME");
    static const int drawnColumn = BackupColumns::LotteriesColumn("NUMBERSDRAWN");
    const QByteArray lottery = line.values.at(nameColumn).text;
    // Runs after the loop above, so each integer column is known to hold a number of 32 bits.
    if (const QString problem =
            BackupColumns::DefinitionProblem([&line](int column) { return line.values.at(column).number; });
        !problem.isEmpty())
        return QStringLiteral("the definition of the lottery \"%1\" is damaged (%2)")
            .arg(QString::fromUtf8(lottery), problem);
    const QString drawingTable = QString::fromUtf8(line.values.constFirst().text);
    if (!LotteryTableName::IsValid(drawingTable))
        return QStringLiteral("the drawing table name of the lottery \"%1\" is refused: ")
                   .arg(QString::fromUtf8(lottery)) +
               LotteryTableName::Problem(drawingTable);
    static const int idColumn = BackupColumns::LotteriesColumn("LOTID");
    // Comes before the insert below: a second lottery with the same drawing table is refused here
    // and cannot replace the first one's entry.
    if (const QString problem = m_keys.add(
            {drawingTable, QString::fromUtf8(line.values.at(idColumn).text), QString::fromUtf8(lottery)});
        !problem.isEmpty())
        return problem;
    // The key is lower-cased, as the lookups above are. The width stays at -1 until the table's
    // create line is accepted.
    m_tables.insert(line.values.constFirst().text.toLower(),
                    {line.values.constFirst().text, lottery, line.values.at(drawnColumn).number});
    return {};
}

// Begins by resetting the whole reader, so nothing of an earlier reading counts. A stop reason set
// before the call is lost with it: the visitor has to set it while the reading runs.
bool BackupFileReader::read(QIODevice &device, const Visitor &visitor)
{
    *this = BackupFileReader();
    if (!device.isReadable())
        return refuse(0, QStringLiteral("The backup file cannot be read: ") + device.errorString());
    // Counts every line of the file, marks included, for messages and the visitor; m_lines leaves
    // the marks out.
    int number = 0;
    BackupLine line;
    QString why;
    // One buffer for every line, grown to the longest line up to the limit: a line longer than
    // any a backup holds is refused once the limit is read, never held whole.
    QByteArray buffer(kFirstLineBytes, Qt::Uninitialized);
    for (;;) {
        const qint64 read = readLine(device, buffer);
        if (read < 0)
            return refuse(0, QStringLiteral("The backup file cannot be read: ") + device.errorString());
        if (read == 0)
            break;
        ++number;
        if (read > kMaxLineBytes)
            return refuse(number, QStringLiteral("it is longer than any line a backup holds"));
        // A view into the shared buffer, valid only until the next line is read.
        QByteArrayView bytes(buffer.constData(), read);
        // A UTF-8 byte order mark is accepted at the start of the file only; left in place, it
        // would stand before the first statement.
        if (number == 1 && bytes.startsWith("\xEF\xBB\xBF"))
            bytes = bytes.sliced(3);
        // Drops the line end, also a carriage return before it, so files with Windows line ends
        // read the same. A line of spaces becomes empty and is refused, even at the end of the
        // file.
        const QByteArrayView text = bytes.trimmed();
        if (text.isEmpty())
            return refuse(number, QStringLiteral("it is blank"));
        // Checked before any message quotes the line, as fromUtf8() would replace the invalid
        // bytes.
        if (!text.isValidUtf8())
            return refuse(number, QStringLiteral("it is not UTF-8 text"));
        if (m_closed)
            return refuse(number, QStringLiteral("it follows the end line of the backup"));
        // The opening mark counts on the second line only; anywhere else the same text goes on to
        // the parser.
        if (number == 2 && text == BackupMarks::Opening()) {
            m_marked = true;
            continue;
        }
        if (m_marked && BackupMarks::IsClosing(text)) {
            // m_rows includes the LOTTERIES rows: with 3 lotteries and 50 drawings it is 53, and
            // the mark must state 3 and 50.
            const QByteArray whole = BackupMarks::Closing(m_lotteries, m_rows - m_lotteries);
            if (text != whole)
                return refuse(number,
                              QStringLiteral("the end line reads \"%1\", but the lines before it hold %2")
                                  .arg(QString::fromUtf8(text.first(qMin(text.size(), qsizetype(80)))),
                                       QString::fromUtf8(whole.mid(whole.indexOf(": ") + 2))));
            m_closed = true;
            continue;
        }
        if (!BackupLine::parse(text, line, &why))
            return refuse(number, why);
        why = checkStructure(line);
        if (!why.isEmpty())
            return refuse(number, why);
        // Raised only after checkStructure(), which takes 0 as the sign of the first statement.
        ++m_lines;
        if (line.kind == BackupLine::Kind::Insert) {
            ++m_rows;
            m_lotteries += line.table.compare("lotteries", Qt::CaseInsensitive) == 0 ? 1 : 0;
        }
        // The counts already include this line, so when the visitor stops the reading, lineCount()
        // covers the line it stopped at.
        if (visitor && !visitor(number, line))
            return refuse(number,
                          m_stopReason.isEmpty() ? QStringLiteral("the reading was stopped") : m_stopReason);
    }
    if (m_lines == 0)
        return refuse(0, QStringLiteral("The backup file is empty."));
    // Without the opening mark a missing end cannot be noticed here; such a file has only the
    // table check below.
    if (m_marked && !m_closed)
        return refuse(0, QStringLiteral("The backup file stops before its end line: it was cut short (by an "
                                        "interrupted copy or a full disk, for example), and its last "
                                        "lotteries or drawings are missing."));
    // Needed for marked files too: the closing mark counts lotteries and drawings, not created
    // tables, so its counts can agree while a lottery's table is missing.
    for (const NamedTable &table : std::as_const(m_tables)) {
        if (table.columns < 0)
            return refuse(0,
                          QStringLiteral("The backup file ends before it creates the drawing table \"%1\": "
                                         "it is incomplete.")
                              .arg(QString::fromUtf8(table.name)));
    }
    return true;
}
