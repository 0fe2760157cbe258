#pragma once

#include "transfer/import/ImportRules.h"
#include "transfer/import/ImportTarget.h"

#include <QList>
#include <QString>
#include <QVector>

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
};

// Why one line of the file was not stored.
struct ImportIssue
{
    enum class Kind { InvalidDate, MissingNumber, OutsidePool, Refused, TooLong };
    Kind kind = Kind::InvalidDate;
    qint64 lineNumber = 0; // counted from 1, without a dropped first line
    QString lineText;      // the line as messages quote it (ImportRules::QuoteLine)
    QString detail;        // the date as read, the number, or the database's message
    int position = 0;      // MissingNumber, OutsidePool: which number (from 1)
    std::pair<int, int> pool{0, 0};

    // "Input line #1,234: "…" appears to have an invalid date: 13/02/1999" and its kin; a
    // line too long to read (TooLong) is named by its number alone.
    QString lineMessage() const;
    // The same for a log that stamps every line: "Invalid date: 13/02/1999 (input line #3: "…")".
    QString stampedMessage() const;
};

struct ImportOutcome
{
    qint64 linesRead = 0;
    qint64 stored = 0;
    QList<ImportIssue> issues;

    bool successful() const { return issues.isEmpty(); }
};

// One line read for the import: skipped (nothing on it), or its date and numbers, or the
// reason it cannot be stored.
struct ParsedDrawing
{
    bool skip = false;
    ImportRules::DateParts date;
    QVector<int> numbers;
    std::optional<ImportIssue> issue;
};

// Reads a text file of drawings into a lottery's drawing table: every line that holds a
// real date and all of the lottery's numbers, each inside its pool, becomes one row; every
// other line, and every line the database refuses (a date already stored), is reported with
// its number and text, and the import goes on with the next line.
class DrawingImporter
{
public:
    using Progress = std::function<void(qint64 lineNumber)>;

    DrawingImporter(Database &db, ImportTarget target);

    static ParsedDrawing parseLine(const QString &line, const ImportSettings &settings, const ImportTarget &target);

    // Reads `input` to its end. Rows are stored as they are read; what was stored stays when
    // the run ends early.
    ImportOutcome run(QIODevice &input, const ImportSettings &settings, const Progress &progress = {});

private:
    Database &m_db;
    ImportTarget m_target;
};
