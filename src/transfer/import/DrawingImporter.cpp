/*
 * Reads drawings from a text input, a line at a time, and stores them in the lottery's table.
 * run() takes each line from a LineReader, has parseLine() cut it into a date and numbers, and
 * hands a good one to RowInserter, which writes in groups and counts a row as stored once its
 * group is committed. A line that cannot be used becomes an ImportIssue and the import goes on; a
 * database failure ends it, and the remaining lines are merely counted. Since an open group can
 * still be undone, counts and notices of drawings that break the pool rules wait for its commit.
 */
#include "transfer/import/DrawingImporter.h"

#include "platform/Database.h"
#include "transfer/LineReader.h"

#include <algorithm>
#include <utility>

using namespace ImportRules;

namespace {

const QChar dq = u'"';

// A number field of a fixed-width line: `length` characters from `start` (from 1).
QString part(const QString &line, int start, int length)
{
    // A position or length left at 0 gives an empty text, as does a start beyond the line; mid()
    // shortens a length that runs past the end. Start 3, length 2 of "ABCDE" is "CD".
    if (start < 1 || length < 1 || start > line.size())
        return QString();
    return line.mid(start - 1, length);
}

QString tooLongText()
{
    return QStringLiteral(" is longer than ") + Count(LineReader::MaxLineBytes) +
           QStringLiteral(" bytes and was not read.");
}

// Stores drawing rows through one prepared statement. Rows are kept in groups, each a change
// of its own, so that a long file does not pay one disk sync per line and work the caller has
// open is neither committed nor dropped. A refusal that concerns the row alone (a date
// already stored) leaves the others be; any other failure of the database, in a row or in a
// commit, ends the work: the open group is undone and failure() says why.
class RowInserter
{
public:
    // Stored may still mean a row in an uncommitted group. Refused concerns this row alone. After
    // Failed no group is open and the caller must stop.
    enum class Result { Stored, Refused, Failed };

    RowInserter(Database &db, const ImportTarget &target)
        : m_db(db), m_statement(Statement::Prepare(db, insertStatement(target)))
    {
        // Kept now because later calls on the connection may replace its message; insert() reports
        // it with the first row.
        if (!m_statement)
            m_prepareError = db.ErrorMessage();
    }
    // A run that ends by an exception keeps what it stored, as far as the database lets it.
    ~RowInserter()
    {
        if (m_pending > 0)
            commit();
    }

    // Refused: the connection's message says why the row was not stored.
    Result insert(const QString &drawDate, const QString &drawTime, const QVector<int> &numbers)
    {
        if (!m_statement) {
            m_failure = m_prepareError;
            return Result::Failed;
        }
        // Opened by the first row that needs it, so a file without a usable line opens none, and
        // the row after a commit starts the next group.
        if (!m_group) {
            m_group = std::make_unique<Change>(m_db, QStringLiteral("drawing_import"));
            if (!m_group->isOpen()) {
                fail();
                return Result::Failed;
            }
        }
        m_statement->BindText(1, drawDate);
        m_statement->BindText(2, drawTime);
        // Parameters 1 and 2 are the date and time, so N1 is parameter 3. parseLine() gives
        // exactly numbersDrawn numbers, which fills every remaining mark.
        for (int i = 0; i < numbers.size(); ++i)
            m_statement->BindInt(i + 3, numbers.at(i));
        const bool done = m_statement->Next() == Statement::Step::Done;
        // Finishing without an error does not prove that a row was added: a trigger can make
        // SQLite skip the insert silently, and then the change count is not 1.
        const bool added = done && m_db.Changes() == 1;
        m_statement->Reset();
        if (!done) {
            if (m_db.IsRowRefusal())
                return Result::Refused;
            fail();
            return Result::Failed;
        }
        // m_pending does not include this row yet, so the transaction is checked only when earlier
        // rows of the group depend on it.
        if (!added || !groupStillOpen()) {
            failUnstored();
            return Result::Failed;
        }
        ++m_pending;
        // The 2000th row commits the group within its own call. If that fails, the row is undone
        // with the rest and must not be answered as Stored.
        if (m_pending >= CommitEvery && !commit())
            return Result::Failed;
        return Result::Stored;
    }

    // Keeps the last group, so that the import never ends inside a transaction of its own;
    // false, with failure() set, when the database refuses it.
    bool finish() { return commit(); }

    qint64 committed() const { return m_committed; }
    QString failure() const { return m_failure; }

private:
    // Both lists grow together, so each column has its mark: two numbers give
    // DRAWDATE,DRAWTIME,N1,N2 and ?,?,?,?. The three texts go into one arg() call, which fills all
    // places in a single pass, so a "%2" inside a table name stays as it is.
    static QString insertStatement(const ImportTarget &target)
    {
        QStringList columns{QStringLiteral("DRAWDATE"), QStringLiteral("DRAWTIME")};
        QStringList marks{QStringLiteral("?"), QStringLiteral("?")};
        for (int i = 1; i <= target.numbersDrawn; ++i) {
            columns << QStringLiteral("N%1").arg(i);
            marks << QStringLiteral("?");
        }
        // "or abort": a row already stored is refused alone, whatever conflict rule the
        // table declares (one that replaces the stored drawing or undoes the group included).
        return QStringLiteral("insert or abort into %1 (%2) values (%3)")
            .arg(Database::QuoteMainTable(target.table), columns.join(u','), marks.join(u','));
    }

    // The rows of the group are in the transaction they opened, or no longer stored at all.
    bool groupStillOpen() const { return m_pending == 0 || m_db.InTransaction(); }

    // The database said a row was added that was not, or dropped the group's rows unasked:
    // none of them is counted as stored.
    void failUnstored()
    {
        m_failure = QStringLiteral("the database did not keep the drawings it was given");
        m_group.reset();
        m_pending = 0;
    }

    // Moves the group's rows from m_pending to m_committed once the database has kept them. Having
    // no group counts as success, so finish() also works when no row ever opened one.
    bool commit()
    {
        if (!m_group)
            return true;
        if (!groupStillOpen()) {
            failUnstored();
            return false;
        }
        if (!m_group->Keep()) {
            fail();
            return false;
        }
        m_group.reset();
        m_committed += m_pending;
        m_pending = 0;
        return true;
    }

    void fail()
    {
        // Read before the group is dropped, since undoing it talks to the database and could
        // replace the message.
        m_failure = m_db.ErrorMessage();
        m_group.reset();
        m_pending = 0;
    }

    // Bigger groups mean fewer syncs but more rows lost to a failure: if it comes after 4500 good
    // rows, 4000 stay stored and 500 are undone.
    static constexpr int CommitEvery = 2000;
    Database &m_db;
    std::unique_ptr<Statement> m_statement;
    std::unique_ptr<Change> m_group; // the rows since the last commit
    QString m_prepareError;
    qint64 m_pending = 0;
    // Grows only in commit(), a whole group at a time; run() watches it to learn that a group was
    // kept.
    qint64 m_committed = 0;
    QString m_failure;
};

} // namespace

QStringList FixedLayout::missing(int numbers) const
{
    QStringList messages;
    if (dateStart <= 0)
        messages << QStringLiteral("You need to enter the Date starting position.");
    if (dateLength <= 0)
        messages << QStringLiteral("You need to enter the Date length.");
    for (int i = 0; i < numbers; ++i) {
        // A list shorter than the lottery's numbers counts as not filled in, and at(i) is not
        // reached past its end.
        const bool noStart = i >= fieldStart.size() || fieldStart.at(i) <= 0;
        const bool noLength = i >= fieldLength.size() || fieldLength.at(i) <= 0;
        const QString field = QStringLiteral("Field #") + QString::number(i + 1);
        if (noStart && noLength)
            messages << field + QStringLiteral(" is missing both the starting position and length.");
        else if (noStart)
            messages << field + QStringLiteral(" is missing the starting position of this field.");
        else if (noLength)
            messages << field + QStringLiteral(" is missing the length of this field.");
    }
    return messages;
}

QString ImportIssue::lineMessage() const
{
    const QString head = QStringLiteral("Input line #") + Count(lineNumber) + QStringLiteral(": ") + dq + lineText +
                         dq;
    switch (kind) {
    case Kind::InvalidDate:
        return head + QStringLiteral(" appears to have an invalid date: ") + dq + detail + dq;
    case Kind::MissingNumber:
        // arg() applies to this literal alone, before it is joined to the quoted line, so a "%1"
        // in the file's own text stays as written.
        return head + QStringLiteral(" is missing number %1.").arg(position);
    case Kind::NumberTooLong:
        return head + QStringLiteral(" has number %1 too long: a number has at most %2 digits.")
                          .arg(position)
                          .arg(MaxNumberDigits);
    case Kind::NotWholeNumber:
        return head + QStringLiteral(" has number %1 that is not a whole number: ").arg(position) + dq + detail +
               dq + u'.';
    case Kind::AlreadyStored:
        return head + QStringLiteral(" was not stored: the drawing of ") + detail +
               QStringLiteral(" is already stored.");
    case Kind::Refused:
        return head + QStringLiteral(" generated this error message upon input: ") + detail;
    case Kind::TooLong:
        // The text of such a line was not kept, so this message does without `head`, which would
        // quote an empty line.
        return QStringLiteral("Input line #") + Count(lineNumber) + tooLongText();
    }
    return head;
}

QString ImportIssue::stampedMessage() const
{
    const QString where = QStringLiteral(" (input line #") + Count(lineNumber) + QStringLiteral(": ") + dq +
                          lineText + dq + u')';
    switch (kind) {
    case Kind::InvalidDate:
        return QStringLiteral("Invalid date: ") + dq + detail + dq + where;
    case Kind::MissingNumber:
        return QStringLiteral("Missing number %1").arg(position) + where;
    case Kind::NumberTooLong:
        return QStringLiteral("Number %1 too long (more than %2 digits)").arg(position).arg(MaxNumberDigits) +
               where;
    case Kind::NotWholeNumber:
        return QStringLiteral("Number %1 not a whole number: ").arg(position) + dq + detail + dq + where;
    case Kind::AlreadyStored:
        return QStringLiteral("Already stored: ") + detail + where;
    case Kind::Refused:
        return detail + where;
    case Kind::TooLong:
        return QStringLiteral("Line too long: input line #") + Count(lineNumber) + tooLongText();
    }
    return where;
}

QString StoredAsGiven::lineMessage() const
{
    return QStringLiteral("Input line #") + Count(lineNumber) + QStringLiteral(": ") + dq + lineText + dq +
           QStringLiteral(" was stored as the file gives it, although ") + rules + u'.';
}

QString StoredAsGiven::stampedMessage() const
{
    return QStringLiteral("Stored as given, although ") + rules + QStringLiteral(": ") + drawDate +
           QStringLiteral(" (input line #") + Count(lineNumber) + QStringLiteral(": ") + dq + lineText + dq + u')';
}

namespace {

// What a drawing breaks of the lottery's rules, in words; empty when it breaks none.
QString brokenRules(const LotteryPools &pools, const QList<int> &numbers)
{
    QStringList broken;
    // At most one number is named for each rule. For 7, 7, 60 with a pool of 1 to 49, position 2
    // is outside, and the text reads "number 3, 60, lies outside its pool of 1 to 49 and it holds
    // 7 twice".
    if (const std::optional<int> at = pools.outsideAt(numbers)) {
        const auto [low, high] = pools.poolOf(*at);
        broken << QStringLiteral("number %1, %2, lies outside its pool of %3 to %4")
                      .arg(*at + 1)
                      .arg(numbers.at(*at))
                      .arg(low)
                      .arg(high);
    }
    if (const std::optional<int> twice = pools.repeatedNumber(numbers))
        broken << QStringLiteral("it holds %1 twice").arg(*twice);
    return broken.join(QStringLiteral(" and "));
}

} // namespace

void ImportOutcome::addIssue(const ImportIssue &issue)
{
    ++m_notStored;
    ++m_byKind[std::size_t(issue.kind)];
    // m_missingFrom is 0 before any missing number, the position while all agree, and -1 once two
    // differ. Positions 6 and 6 keep it at 6; a 5 after them makes it -1, where it stays because
    // positions start at 1.
    if (issue.kind == ImportIssue::Kind::MissingNumber) {
        if (m_missingFrom == 0)
            m_missingFrom = issue.position;
        else if (m_missingFrom != issue.position)
            m_missingFrom = -1;
    }
    // The counts above take in every issue; only the kept list is capped, so a file full of bad
    // lines cannot swell it.
    if (issues.size() < KeptIssues)
        issues << issue;
}

DrawingImporter::DrawingImporter(Database &db, ImportTarget target) : m_db(db), m_target(std::move(target)) {}

// Ends in one of three ways: skip, an issue, or a real date with exactly numbersDrawn numbers. It
// does not touch the database, so run() can also use it just to count lines after a failure.
ParsedDrawing DrawingImporter::parseLine(const QString &line, const ImportSettings &settings,
                                         const ImportTarget &target)
{
    ParsedDrawing parsed;
    QStringList fields;
    if (settings.form == ImportSettings::Form::Delimited) {
        const CutLine cut = CutDelimitedLine(line, settings.delimited, target.numbersDrawn);
        if (cut.empty) {
            parsed.skip = true;
            return parsed;
        }
        parsed.date = cut.date;
        parsed.dateText = cut.dateText;
        fields = cut.numberFields;
    } else {
        const FixedLayout &layout = settings.fixed;
        parsed.dateText = part(line, layout.dateStart, layout.dateLength).trimmed();
        parsed.date = CutFixedDate(parsed.dateText, layout.dateOrder, layout.dateSeparator);
        for (int i = 0; i < target.numbersDrawn; ++i)
            fields << part(line, layout.fieldStart.value(i), layout.fieldLength.value(i));
    }
    // The line's number is not known here; run() fills it in before passing the issue on.
    ImportIssue issue;
    issue.lineText = QuoteLine(line);
    // The date comes first, so a line with a bad date and bad numbers is reported once, for its
    // date.
    if (!IsRealDate(parsed.date)) {
        issue.kind = ImportIssue::Kind::InvalidDate;
        issue.detail = QuoteLine(parsed.dateText);
        parsed.issue = issue;
        return parsed;
    }
    parsed.numbers.reserve(target.numbersDrawn);
    for (int i = 0; i < target.numbersDrawn; ++i) {
        int value = 0;
        // Too few fields count as a missing number, so a short line is never stored with gaps. The
        // first bad field ends the line.
        const NumberField read = i < fields.size() ? ReadNumber(fields.at(i), value) : NumberField::Missing;
        if (read != NumberField::Read) {
            switch (read) {
            case NumberField::TooLong:
                issue.kind = ImportIssue::Kind::NumberTooLong;
                break;
            case NumberField::NotWhole:
                issue.kind = ImportIssue::Kind::NotWholeNumber;
                issue.detail = QuoteLine(fields.at(i));
                break;
            default:
                issue.kind = ImportIssue::Kind::MissingNumber;
                break;
            }
            issue.position = i + 1;
            parsed.issue = issue;
            return parsed;
        }
        parsed.numbers << value;
    }
    return parsed;
}

ImportOutcome DrawingImporter::run(QIODevice &input, const ImportSettings &settings, const Progress &progress,
                                   const IssueSink &issueSink, const StoredAsGivenSink &storedAsGivenSink)
{
    ImportOutcome outcome;
    LineReader reader(input);
    QString line;
    if (settings.ignoreFirstLine)
        reader.readLine(line);
    // If a callback throws, the inserter's destructor still tries to keep the open group, but the
    // notices waiting below are lost.
    RowInserter inserter(m_db, m_target);
    outcome.separatorSeen = settings.form != ImportSettings::Form::Delimited;
    // The drawings outside the pools or with a repeat are counted once their group is kept.
    const LotteryPools pools = m_target.pools();
    qint64 pendingOutside = 0, pendingRepeated = 0;
    QList<StoredAsGiven> pendingAsGiven; // of the group not yet committed
    // To be called only after a commit has succeeded. std::exchange adds each count and sets it
    // back to 0 for the next group.
    const auto keepPending = [&] {
        outcome.outsidePools += std::exchange(pendingOutside, 0);
        outcome.repeatedNumber += std::exchange(pendingRepeated, 0);
        if (storedAsGivenSink)
            for (const StoredAsGiven &drawing : std::as_const(pendingAsGiven))
                storedAsGivenSink(drawing);
        pendingAsGiven.clear();
    };
    // readLine() also gives false for a line that is too long; the second test tells that from the
    // end of the input.
    while (reader.readLine(line) || reader.lineTooLong()) {
        const qint64 number = reader.linesRead();
        ++outcome.linesRead;
        if (progress)
            progress(number);
        if (reader.lineTooLong()) {
            ++outcome.fileLines;
            outcome.separatorSeen = true; // what it holds is not known: no message may say it lacks one
            ImportIssue issue;
            issue.kind = ImportIssue::Kind::TooLong;
            issue.lineNumber = number;
            outcome.addIssue(issue);
            if (issueSink)
                issueSink(issue);
            continue;
        }
        ParsedDrawing parsed = parseLine(line, settings, m_target);
        if (parsed.skip)
            continue;
        ++outcome.fileLines;
        outcome.separatorSeen = outcome.separatorSeen || line.contains(settings.delimited.dateNumberSeparator);
        if (!parsed.issue) {
            const qint64 committedBefore = inserter.committed();
            const auto result = inserter.insert(parsed.date.drawDate(), m_target.drawTime, parsed.numbers);
            if (result == RowInserter::Result::Stored) {
                const bool outside = !pools.accepts(parsed.numbers);
                const bool repeated = pools.repeats(parsed.numbers);
                pendingOutside += outside ? 1 : 0;
                pendingRepeated += repeated ? 1 : 0;
                if ((outside || repeated) && storedAsGivenSink)
                    pendingAsGiven << StoredAsGiven{number, QuoteLine(line), parsed.date.drawDate(),
                                                    brokenRules(pools, parsed.numbers)};
                // A commit inside insert() included this row, so its counts and notice had to be
                // added to the pending ones first. Calling this before them would hold row 2000
                // back until the next group.
                if (inserter.committed() != committedBefore)
                    keepPending();
                continue;
            }
            // The group has been undone, so its pending counts and notices are left unsent: with
            // `failure` set, keepPending() is not called again.
            if (result == RowInserter::Result::Failed) {
                outcome.failure = inserter.failure();
                outcome.failureLine = number;
                break;
            }
            ImportIssue issue;
            issue.lineText = QuoteLine(line);
            // These calls ask the connection about its latest error, so no other database work may
            // come between the refused insert and here.
            if (m_db.IsDuplicateError()) {
                issue.kind = ImportIssue::Kind::AlreadyStored;
                issue.detail = parsed.date.drawDate();
            } else {
                issue.kind = ImportIssue::Kind::Refused;
                issue.detail = m_db.ErrorMessage();
            }
            parsed.issue = issue;
        }
        parsed.issue->lineNumber = number;
        outcome.addIssue(*parsed.issue);
        if (issueSink)
            issueSink(*parsed.issue);
    }
    // Commits the last, usually partial group. This must precede reading committed() below: left
    // to the destructor, those rows would be stored but missing from the outcome.
    if (outcome.failure.isEmpty()) {
        if (inserter.finish())
            keepPending();
        else
            outcome.failure = inserter.failure();
    }
    if (!outcome.failure.isEmpty()) {
        // The message names how much of the file was left: the rest is counted, not stored.
        while (reader.readLine(line) || reader.lineTooLong()) {
            // The failing line was counted already, so this goes on from the one after it and
            // leaves out skipped lines as the main loop does. If the final commit failed, the
            // input is already at its end and nothing is added.
            if (reader.lineTooLong() || !parseLine(line, settings, m_target).skip)
                ++outcome.fileLines;
        }
    }
    outcome.stored = inserter.committed();
    return outcome;
}
