#pragma once

#include "transfer/import/ImportRules.h"
#include "transfer/import/ImportTarget.h"

#include <QList>
#include <QString>
#include <QVector>

#include <array>
#include <functional>

class Database;
class QIODevice;

// Where the date and each number stand in a fixed-width line: positions count from 1, a
// part past the end of the line is missing.
struct FixedLayout
{
    int dateStart = 0;
    int dateLength = 0;
    int dateOrder = 0;
    QString dateSeparator;    // empty: the date is read at fixed places
    QVector<int> fieldStart;  // index 0 is number 1
    QVector<int> fieldLength;

    // What is not defined yet, one message a line; empty when the layout is complete for
    // `numbers` numbers.
    QStringList missing(int numbers) const;
};

struct ImportSettings
{
    enum class Form { Delimited, FixedWidth };
    Form form = Form::Delimited;
    ImportRules::LineFormat delimited;
    FixedLayout fixed;
    bool ignoreFirstLine = false;
    // The window reads one separator of its own (a comma, a TAB) between the date and the
    // numbers and between the numbers; the user chooses none.
    bool separatorsFixed = false;
};

// Why one line of the file was not stored.
struct ImportIssue
{
    enum class Kind { InvalidDate, MissingNumber, NumberTooLong, NotWholeNumber, AlreadyStored, Refused, TooLong };
    Kind kind = Kind::InvalidDate;
    qint64 lineNumber = 0; // the line of the file, counted from 1 with a dropped first line
    QString lineText;      // the line as messages quote it (ImportRules::QuoteLine)
    QString detail;        // the date as read, the field, the date stored already, or the database's message
    int position = 0;      // MissingNumber, NumberTooLong, NotWholeNumber: which number (from 1)

    // "Input line #1,234: "…" appears to have an invalid date: 13/02/1999" and its kin; a
    // line too long to read (TooLong) is named by its number alone.
    QString lineMessage() const;
    // The same for a log that stamps every line: "Invalid date: 13/02/1999 (input line #3: "…")".
    QString stampedMessage() const;
};

// A drawing stored as the file gives it although it breaks the lottery's rules: a number
// outside its pool, or a number twice. The log names each, so that the user can mend it or
// let Purge take it.
struct StoredAsGiven
{
    qint64 lineNumber = 0; // as ImportIssue counts it
    QString lineText;      // the line as messages quote it
    QString drawDate;      // the drawing's date as stored, "YYYY-MM-DD"
    QString rules;         // what it breaks: "number 6, 60, lies outside its pool of 1 to 49"

    // "Input line #5: "…" was stored as the file gives it, although number 6, 60, lies …".
    QString lineMessage() const;
    // "Stored as given, although number 6, 60, lies …: 2026-03-16 (input line #5: "…")".
    QString stampedMessage() const;
};

struct ImportOutcome
{
    // The lines not stored that an outcome keeps whole; the others are counted only, so that
    // the memory of an import stays the same however long its file (the log lists every line).
    static constexpr qsizetype KeptIssues = 1000;

    qint64 linesRead = 0; // without a dropped first line
    qint64 stored = 0;    // drawings stored for good
    // Of those, the drawings stored as the file gives them although a number lies outside the
    // lottery's pools, and those that hold one number twice (LotteryPools::repeats).
    qint64 outsidePools = 0;
    qint64 repeatedNumber = 0;
    QList<ImportIssue> issues; // the first KeptIssues lines not stored, in the file's order
    // Why the import stopped before the end of the file (the database's message, say
    // "database or disk is full"); empty when it read the whole file. The drawings of the
    // group being stored then were taken back; `stored` counts the ones kept.
    QString failure;
    qint64 failureLine = 0; // the line of the file it stopped at
    qint64 fileLines = 0;   // the lines of the whole file that hold something, without a dropped first line
    // Some line holds the separator a delimited import reads between the date and the
    // numbers; always so for a fixed-width import.
    bool separatorSeen = false;

    // Counts a line not stored, and keeps it while fewer than KeptIssues are kept.
    void addIssue(const ImportIssue &issue);

    // Every drawing of the file is stored now: a line whose drawing was stored already is no
    // error, the stored drawing stays as it was.
    bool successful() const { return refused() == 0 && failure.isEmpty(); }
    // The lines not stored, kept or not.
    qint64 notStored() const { return m_notStored; }
    // The lines not stored because their drawing is stored already.
    qint64 alreadyStored() const { return issuesOf(ImportIssue::Kind::AlreadyStored); }
    // The lines not stored for any other reason: the import's errors.
    qint64 refused() const { return m_notStored - alreadyStored(); }
    // The lines not stored for `kind`.
    qint64 issuesOf(ImportIssue::Kind kind) const { return m_byKind.at(std::size_t(kind)); }
    // The number (from 1) that every line lacking a number lacks first; 0 when they differ or
    // no line lacks one.
    int commonMissingPosition() const { return m_missingFrom > 0 ? m_missingFrom : 0; }

private:
    qint64 m_notStored = 0;
    std::array<qint64, 7> m_byKind{}; // for each ImportIssue::Kind
    int m_missingFrom = 0;            // the first MissingNumber's position; -1 once another differs
};

// One line read for the import: skipped (nothing on it), or its date and numbers, or the
// reason it cannot be stored.
struct ParsedDrawing
{
    bool skip = false;
    ImportRules::DateParts date;
    QString dateText; // the text the date was read from
    QVector<int> numbers;
    std::optional<ImportIssue> issue;
};

// Reads a text file of drawings into a lottery's drawing table: every line that holds a
// real date and all of the lottery's numbers becomes one row, the whole numbers as the file
// gives them (neither sorted nor refused for a number outside the lottery's pools or a
// repeated one: Purge and the checks clean them; the outcome counts them); every
// other line, and every line the database refuses (a date already stored), is reported with
// its number and text, and the import goes on with the next line. A failure of the database
// itself (a full disk, a file that cannot be written) ends the import at once.
class DrawingImporter
{
public:
    using Progress = std::function<void(qint64 lineNumber)>;
    using IssueSink = std::function<void(const ImportIssue &issue)>;
    using StoredAsGivenSink = std::function<void(const StoredAsGiven &drawing)>;

    DrawingImporter(Database &db, ImportTarget target);

    static ParsedDrawing parseLine(const QString &line, const ImportSettings &settings, const ImportTarget &target);

    // Reads `input` to its end, or to a failure of the database. Rows are stored as they are
    // read, committed in groups; what was committed stays when the run ends early. Each line
    // that is not stored goes to `issueSink` as soon as it is read; each drawing stored as
    // given (outside the pools, a number twice) goes to `storedAsGivenSink` once its group is
    // committed, as the outcome counts it.
    ImportOutcome run(QIODevice &input, const ImportSettings &settings, const Progress &progress = {},
                      const IssueSink &issueSink = {}, const StoredAsGivenSink &storedAsGivenSink = {});

private:
    Database &m_db;
    ImportTarget m_target;
};
