#include "database/OldDatabaseReader.h"

#include "core/Dates.h"
#include "core/DefinitionLimits.h"
#include "database/LotteryTableName.h"
#include "database/StoredText.h"
#include "platform/FileWrites.h"
#include "platform/UserFile.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// The integer columns of the old lotteries table both versions share, in Lottery's order.
constexpr std::array<const char *, 10> kSharedIntegers = {
    "LOTTERYTYPE",         "DRAWINGDAYS",         "MINPOOLNUMBER",       "MAXPOOLNUMBER",
    "MINBONUSPOOLNUMBER1", "MAXBONUSPOOLNUMBER1", "MINBONUSPOOLNUMBER2", "MAXBONUSPOOLNUMBER2",
    "NUMBERSDRAWN",        "NUMBERSPLAYED"};

// Position of `name` among `columns` (letter case aside), or -1.
int oldColumnOf(const QStringList &columns, const QString &name)
{
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

// The selection of the import windows' choices; version 7 without virtual lotteries and with
// both other kinds takes the rows beginning with "D" or "L".
QString oldSelection(OldDatabaseReader::Version version, OldDatabaseReader::Kind kind, bool virtuals)
{
    using Kind = OldDatabaseReader::Kind;
    if (version == OldDatabaseReader::Version::V6) {
        switch (kind) {
        case Kind::BuiltIn:
            return QStringLiteral("select lotterytable from lotteries where lotterytable like 'D%'");
        case Kind::Custom:
            return QStringLiteral("select lotterytable from lotteries where lotterytable like 'L%'");
        case Kind::BuiltInAndCustom:
            return QStringLiteral("select lotterytable from lotteries");
        }
    }
    switch (kind) {
    case Kind::BuiltIn:
        return virtuals ? QStringLiteral("select LOTTERYTABLE from LOTTERIES where LOTTERYTABLE like 'D%' or "
                                         "LOTTERYTABLE like 'V%'")
                        : QStringLiteral("select LOTTERYTABLE from LOTTERIES where LOTTERYTABLE like 'D%'");
    case Kind::Custom:
        return virtuals ? QStringLiteral("select LOTTERYTABLE from LOTTERIES where LOTTERYTABLE like 'L%' or "
                                         "LOTTERYTABLE like 'V%'")
                        : QStringLiteral("select LOTTERYTABLE from LOTTERIES where LOTTERYTABLE like 'L%'");
    case Kind::BuiltInAndCustom:
        break;
    }
    return virtuals ? QStringLiteral("select LOTTERYTABLE from LOTTERIES")
                    : QStringLiteral("select LOTTERYTABLE from LOTTERIES where LOTTERYTABLE like 'D%' or "
                                     "LOTTERYTABLE like 'L%'");
}

// The whole number a stored value holds, read by the type it is stored in: an integer, a real
// with nothing after the point, or a text that is a whole number and nothing else. No value
// for NULL, a blob, a fraction or a text such as "abc".
std::optional<qint64> oldWholeNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::Double: {
        const double d = value.toDouble();
        if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 1e15)
            return std::nullopt;
        return qint64(d);
    }
    case QMetaType::QString: {
        bool ok = false;
        const qint64 n = value.toString().toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// True when `n` fits the whole numbers of 32 bits in which the program keeps its numbers.
bool fitsInt(qint64 n)
{
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}

// The longest drawing-table name an old file may bring: the program names its tables with a
// letter and three digits; a name past this would not fit the lines a backup holds either.
constexpr int kMaxOldTableName = 64;

// Why the stored DRAWDATE `key` is no drawing date: the date must be a real day written
// YYYY-MM-DD; a virtual lottery's key goes on with a blank and its four-digit time.
QString oldDateProblem(const QString &key, bool isVirtual)
{
    if (key.isEmpty())
        return QStringLiteral("it has no date");
    const QStringView date = QStringView(key).left(10);
    const bool shaped =
        date.size() == 10 && date.at(4) == u'-' && date.at(7) == u'-' &&
        std::all_of(date.begin(), date.end(), [](QChar c) { return c.isDigit() || c == u'-'; });
    if (!shaped || !QDate::fromString(date.toString(), QStringLiteral("yyyy-MM-dd")).isValid())
        return QStringLiteral("its date \"%1\" is not a real day").arg(key.left(40));
    const QStringView rest = QStringView(key).mid(10);
    const bool timeFollows = rest.size() == 5 && rest.at(0) == u' ' && GlobalModule::IsDrawingTime(rest.mid(1));
    if (!rest.isEmpty() && !(isVirtual && timeFollows))
        return QStringLiteral("its date \"%1\" holds more than a date").arg(key.left(40));
    return {};
}

// A text of the old file within a message: its first 40 characters, and a mark when more follow.
QString oldShownText(const QString &text)
{
    return text.size() > 40 ? text.left(40) + QStringLiteral("…") : text;
}

// Why the version 7 texts of `l` are none the program writes there, or empty. Each may be NULL
// or empty, as the program reads them back; otherwise DRAWTIME is a drawing time (a virtual
// lottery's is "MUL"), TABLETYPE one of the letters of the drawing tables and VIRTUALMEMBER the
// drawing table of a virtual lottery.
QString oldTextsProblem(const OldDatabaseReader::Lottery &l)
{
    const bool isVirtual = l.table.startsWith(u'V', Qt::CaseInsensitive);
    if (!l.drawTime.isEmpty() && !GlobalModule::IsDrawingTime(l.drawTime) &&
        !(isVirtual && l.drawTime == QLatin1String("MUL")))
        return QStringLiteral("Its DRAWTIME \"%1\" is not a drawing time the program keeps.")
            .arg(oldShownText(l.drawTime));
    if (!l.tableType.isEmpty() && l.tableType != QLatin1String("D") && l.tableType != QLatin1String("L") &&
        l.tableType != QLatin1String("V"))
        return QStringLiteral("Its TABLETYPE \"%1\" is none of the table types D, L and V.")
            .arg(oldShownText(l.tableType));
    // The type is the first letter of the drawing table's name, as the program writes it.
    if (!l.tableType.isEmpty() && l.tableType != l.table.left(1).toUpper())
        return QStringLiteral("Its TABLETYPE \"%1\" is not the type of its drawing table %2, which is \"%3\".")
            .arg(l.tableType, l.table, l.table.left(1).toUpper());
    if (!l.virtualMember.isEmpty() &&
        (!l.virtualMember.startsWith(u'V', Qt::CaseInsensitive) ||
         !LotteryTableName::IsValid(l.virtualMember) || l.virtualMember.size() > kMaxOldTableName))
        return QStringLiteral("Its VIRTUALMEMBER \"%1\" is not the drawing table of a virtual lottery.")
            .arg(oldShownText(l.virtualMember));
    return {};
}

// A text column as stored: NULL gives a null QString, any other value a non-null one, even
// when it is empty.
QString oldText(const QVariant &value)
{
    if (value.isNull())
        return {};
    QString text = value.toString();
    if (text.isNull())
        text = QLatin1String("");
    return text;
}

QString oldShown(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("empty");
    if (value.typeId() == QMetaType::QByteArray)
        return QStringLiteral("binary data");
    return QLatin1Char('"') + value.toString().left(20) + QLatin1Char('"');
}

// The files beside a database through which SQLite finishes or undoes changes: a rollback
// journal left by a crash is "hot" (the file holds changes that were never committed), and a
// write-ahead log holds committed changes not yet in the file.
const std::array<const char *, 2> kCompanions = {"-journal", "-wal"};

bool hasCompanion(const QString &path)
{
    return std::any_of(kCompanions.cbegin(), kCompanions.cend(),
                       [&](const char *suffix) { return QFileInfo::exists(path + QLatin1String(suffix)); });
}

} // namespace

OldDatabaseReader::OldDatabaseReader(Version version) : m_version(version) {}

OldDatabaseReader::~OldDatabaseReader() = default;

QString OldDatabaseReader::privateCopy(const QString &path)
{
    m_copy = std::make_unique<QTemporaryDir>();
    const QString copy = m_copy->isValid() ? m_copy->filePath(QStringLiteral("old.rsd")) : QString();
    // The file and what lies beside it are the user's: each is read through the opener, so a
    // pipe or a device in a companion's place is refused rather than read.
    QString refused;
    const auto copied = [&](const QString &from, const QString &to) {
        QString whyNot;
        const std::unique_ptr<QFile> source = OpenUserFile(from, &whyNot);
        if (!source) {
            refused = UserFileRefusal(from, whyNot);
            return false;
        }
        // Written by SQLite as it recovers, whatever rights the old file has.
        QFile target(to);
        return target.open(QIODevice::WriteOnly | QIODevice::NewOnly) && CopyAll(*source, target).isEmpty() &&
               target.flush();
    };
    bool ok = !copy.isEmpty() && copied(path, copy);
    for (const char *suffix : kCompanions) {
        const QString companion = path + QLatin1String(suffix);
        if (ok && QFileInfo::exists(companion))
            ok = copied(companion, copy + QLatin1String(suffix));
    }
    if (ok)
        return copy;
    m_error = !refused.isEmpty()
                  ? refused
                  : QStringLiteral("The file \"%1\" has changes beside it that were not finished, and a copy to "
                                   "read them from cannot be made in the temporary folder \"%2\".")
                        .arg(path, QDir::toNativeSeparators(QDir::tempPath()));
    m_copy.reset();
    return {};
}

bool OldDatabaseReader::open(const QString &path)
{
    m_db.Close();
    m_copy.reset();
    if (!QFileInfo::exists(path)) {
        m_error = QStringLiteral("The file \"%1\" does not exist.").arg(path);
        return false;
    }
    // SQLite opens the path itself: what is no file is refused before it does.
    if (const QString whyNot = UserFileProblem(path); !whyNot.isEmpty()) {
        m_error = UserFileRefusal(path, whyNot);
        return false;
    }
    if (hasCompanion(path)) {
        const QString copy = privateCopy(path);
        if (copy.isEmpty())
            return false;
        if (!m_db.Connect(copy, false)) {
            m_error = QStringLiteral("The file \"%1\" cannot be opened: %2").arg(path, m_db.ErrorMessage());
            return false;
        }
        return true;
    }
    if (!m_db.Connect(path, false, true)) {
        m_error = QStringLiteral("The file \"%1\" cannot be opened: %2").arg(path, m_db.ErrorMessage());
        return false;
    }
    return true;
}

bool OldDatabaseReader::isPlainTable(const QString &name, const QString &what)
{
    const auto rs =
        m_db.SQLSelect(QStringLiteral("select type from sqlite_master where lower(name) = lower(?)"), {name});
    if (!rs) {
        m_error = QStringLiteral("The file cannot be read as a database: %1").arg(m_db.ErrorMessage());
        return false;
    }
    if (rs->atEnd()) {
        m_error = QStringLiteral("%1 \"%2\" is missing.").arg(what, name);
        return false;
    }
    if (rs->IdxField(1).toString() != QLatin1String("table")) {
        m_error = QStringLiteral("%1 \"%2\" is no plain table.").arg(what, name);
        return false;
    }
    return true;
}

std::optional<QStringList> OldDatabaseReader::lotteryTables(Kind kind, bool virtuals)
{
    if (!isPlainTable(QStringLiteral("LOTTERIES"), QStringLiteral("The table of lotteries")))
        return std::nullopt;
    const auto rs = m_db.SQLSelect(oldSelection(m_version, kind, virtuals));
    if (!rs) {
        m_error = QStringLiteral("The lotteries cannot be read: %1").arg(m_db.ErrorMessage());
        return std::nullopt;
    }
    QStringList tables;
    for (const auto &row : rs->rows())
        tables << row.at(0).toString();
    return tables;
}

std::optional<OldDatabaseReader::Lottery> OldDatabaseReader::lottery(const QString &table)
{
    if (const QString problem = LotteryTableName::Problem(table); !problem.isEmpty()) {
        m_error = problem;
        return std::nullopt;
    }
    // Version 7 brings the name over as the lottery's table here.
    if (m_version == Version::V7 && table.size() > kMaxOldTableName) {
        m_error =
            QStringLiteral("Its drawing table's name is longer than the %1 characters a table name may have.")
                .arg(kMaxOldTableName);
        return std::nullopt;
    }
    const auto rs = m_db.SQLSelect(QStringLiteral("select * from LOTTERIES where LOTTERYTABLE = ?"), {table});
    if (!rs) {
        m_error = QStringLiteral("Its row cannot be read: %1").arg(m_db.ErrorMessage());
        return std::nullopt;
    }
    if (rs->atEnd()) {
        m_error = QStringLiteral("Its row is missing.");
        return std::nullopt;
    }
    const QStringList &columns = rs->columns();
    const QVector<QVariant> &row = rs->rows().first();
    QString missing;
    const auto value = [&](const char *name) {
        const int c = oldColumnOf(columns, QLatin1String(name));
        if (c < 0) {
            if (missing.isEmpty())
                missing = QLatin1String(name);
            return QVariant();
        }
        return row.at(c);
    };

    Lottery l;
    l.table = table;
    l.name = value("LOTTERYNAME").toString();
    // Read wide, so that no value is cut short before the limits are checked.
    DefinitionLimits::Definition wide;
    std::array<qint64 *, kSharedIntegers.size()> integers = {
        &wide.lotteryType, &wide.drawingDays, &wide.minPool,   &wide.maxPool,      &wide.minBonus1,
        &wide.maxBonus1,   &wide.minBonus2,   &wide.maxBonus2, &wide.numbersDrawn, &wide.numbersPlayed};
    // Each number of the definition must be a whole number as stored: 6.5 or "49abc" is none,
    // and is not read as 7 or 0.
    QString notWhole;
    const auto whole = [&](const char *column) -> qint64 {
        const QVariant stored = value(column);
        const std::optional<qint64> number = oldWholeNumber(stored);
        if (!number && notWhole.isEmpty())
            notWhole = QStringLiteral("Its %1 is %2, not a whole number.")
                           .arg(QLatin1String(column), oldShown(stored));
        return number.value_or(0);
    };
    for (std::size_t i = 0; i < integers.size(); ++i)
        *integers[i] = whole(kSharedIntegers[i]);
    qint64 updated = 0;
    if (m_version == Version::V7) {
        l.lotId = oldText(value("LOTID"));
        l.tableType = oldText(value("TABLETYPE"));
        l.virtualMember = oldText(value("VIRTUALMEMBER"));
        l.drawTime = oldText(value("DRAWTIME"));
        updated = whole("UPDATED");
    }
    if (!missing.isEmpty()) {
        m_error = QStringLiteral("The table of lotteries has no column %1.").arg(missing);
        return std::nullopt;
    }
    if (!notWhole.isEmpty()) {
        m_error = notWhole;
        return std::nullopt;
    }
    if (!fitsInt(updated)) {
        m_error = QStringLiteral("Its UPDATED is %1, beyond any value the program keeps there.").arg(updated);
        return std::nullopt;
    }
    l.updated = int(updated);
    // The name is fitted to the name rule on the way; the other texts come over as they are.
    const std::array<std::pair<const char *, const QString *>, 4> texts = {
        {{"LOTID", &l.lotId},
         {"TABLETYPE", &l.tableType},
         {"VIRTUALMEMBER", &l.virtualMember},
         {"DRAWTIME", &l.drawTime}}};
    for (const auto &[column, text] : texts) {
        if (const QString bad = StoredText::BadCharacter(*text); !bad.isEmpty()) {
            m_error = QStringLiteral("Its %1 holds %2, which the program does not keep.")
                          .arg(QLatin1String(column), bad);
            return std::nullopt;
        }
    }
    if (m_version == Version::V7) {
        if (const QString problem = oldTextsProblem(l); !problem.isEmpty()) {
            m_error = problem;
            return std::nullopt;
        }
        if (const QString problem = membershipProblem(l); !problem.isEmpty()) {
            m_error = problem;
            return std::nullopt;
        }
    }
    if (const QString problem = DefinitionLimits::Problem(wide); !problem.isEmpty()) {
        m_error = QStringLiteral("Its definition cannot be used: %1.").arg(problem);
        return std::nullopt;
    }
    l.lotteryType = int(wide.lotteryType);
    l.drawingDays = int(wide.drawingDays);
    l.minPool = int(wide.minPool);
    l.maxPool = int(wide.maxPool);
    l.minBonus1 = int(wide.minBonus1);
    l.maxBonus1 = int(wide.maxBonus1);
    l.minBonus2 = int(wide.minBonus2);
    l.maxBonus2 = int(wide.maxBonus2);
    l.numbersDrawn = int(wide.numbersDrawn);
    l.numbersPlayed = int(wide.numbersPlayed);
    return l;
}

QString OldDatabaseReader::membershipProblem(const Lottery &l)
{
    if (l.virtualMember.isEmpty())
        return {};
    if (l.table.startsWith(u'V', Qt::CaseInsensitive))
        return QStringLiteral("It is a virtual lottery, yet its VIRTUALMEMBER \"%1\" makes it a member of another.")
            .arg(l.virtualMember);
    const auto rs = m_db.SQLSelect(QStringLiteral("select 1 from LOTTERIES where LOTTERYTABLE = ?"), {l.virtualMember});
    if (!rs)
        return QStringLiteral("Its row cannot be read: %1").arg(m_db.ErrorMessage());
    if (rs->atEnd())
        return QStringLiteral("Its VIRTUALMEMBER \"%1\" names no virtual lottery of the file.").arg(l.virtualMember);
    return {};
}

QString OldDatabaseReader::storedName(const QString &table)
{
    const auto rs =
        m_db.SQLSelect(QStringLiteral("select LOTTERYNAME from LOTTERIES where LOTTERYTABLE = ?"), {table});
    return rs && !rs->atEnd() ? rs->IdxField(1).toString() : QString();
}

bool OldDatabaseReader::drawings(const Lottery &lottery, const std::function<bool(const Drawing &)> &row)
{
    const QString quoted = Database::QuoteTable(lottery.table);
    if (quoted.isEmpty()) {
        m_error = Database::TableNameError(lottery.table);
        return false;
    }
    if (!isPlainTable(lottery.table, QStringLiteral("Its drawing table")))
        return false;
    const auto select = Statement::Prepare(m_db, QStringLiteral("select * from ") + quoted);
    if (!select) {
        m_error = QStringLiteral("Its drawings cannot be read: %1").arg(m_db.ErrorMessage());
        return false;
    }
    QStringList columns;
    for (int c = 0; c < select->ColumnCount(); ++c)
        columns << select->ColumnName(c);
    QStringList wanted = {QStringLiteral("DRAWDATE")};
    if (m_version == Version::V7)
        wanted << QStringLiteral("DRAWTIME");
    for (int i = 1; i <= lottery.numbersDrawn; ++i)
        wanted << QStringLiteral("N%1").arg(i);
    QVector<int> at;
    at.reserve(wanted.size());
    for (const QString &name : std::as_const(wanted)) {
        at << oldColumnOf(columns, name);
        if (at.last() < 0) {
            m_error = QStringLiteral("Its drawing table has no column %1.").arg(name);
            return false;
        }
    }
    const int firstNumber = m_version == Version::V7 ? 2 : 1;
    const bool isVirtual = m_version == Version::V7 && lottery.table.startsWith(u'V', Qt::CaseInsensitive);
    Drawing drawing;
    drawing.numbers.resize(lottery.numbersDrawn);
    for (;;) {
        switch (select->Next()) {
        case Statement::Step::Done:
            return true;
        case Statement::Step::Failed:
            m_error = QStringLiteral("Its drawings cannot be read: %1").arg(m_db.ErrorMessage());
            return false;
        case Statement::Step::Row:
            break;
        }
        drawing.date = select->Text(at.at(0));
        if (m_version == Version::V7)
            drawing.time = select->Text(at.at(1));
        drawing.problem = oldDateProblem(drawing.date, isVirtual);
        if (const QString bad = StoredText::BadCharacter(drawing.time);
            drawing.problem.isEmpty() && !bad.isEmpty())
            drawing.problem = QStringLiteral("its time holds %1, which the program does not keep").arg(bad);
        // An empty time is what the drawings of a lottery without one get.
        if (drawing.problem.isEmpty() && !drawing.time.isEmpty() && !GlobalModule::IsDrawingTime(drawing.time))
            drawing.problem = QStringLiteral("its time \"%1\" is not a drawing time the program keeps")
                                  .arg(oldShownText(drawing.time));
        for (int i = 0; i < lottery.numbersDrawn && drawing.problem.isEmpty(); ++i) {
            const QVariant stored = select->Value(at.at(firstNumber + i));
            // A whole number comes over as stored, within the lottery's pools or not (a pool
            // that changed since, or the 0 of a number not drawn): Purge is the way to drop it.
            const std::optional<qint64> number = oldWholeNumber(stored);
            if (!number)
                drawing.problem =
                    QStringLiteral("N%1 is %2, not a whole number").arg(i + 1).arg(oldShown(stored));
            else if (!fitsInt(*number))
                drawing.problem =
                    QStringLiteral("N%1 is %2, beyond any number of a drawing").arg(i + 1).arg(*number);
            else
                drawing.numbers[i] = int(*number);
        }
        if (!row(drawing))
            return true;
    }
}
