#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

class Database;

// The drawing-date check: every drawing date of every lottery (virtual ones included) is
// tested, and each one that fails goes into a plain-text report. Nothing in the database is
// changed.
//
// A date passes when it has exactly ten characters, is not after `today` compared as text
// character by character, and its month (characters 6–7) and day (characters 9–10) lie in
// the calendar of its year (characters 1–4). The separators are not looked at. The check
// reads only the first ten characters of each DRAWDATE, so a virtual lottery's key (the
// date, a blank and a drawing time) is tested on its date.
namespace DateCheck {

// True when `date` passes every test against `today` ("YYYY-MM-DD").
bool IsValidDate(QStringView date, QStringView today);

// The report's entry for one invalid date, with the empty line that follows it:
// "Daily Four (2014-02-30) has an invalid date." and two line ends.
QString Entry(const QString &lottery, QStringView date);

// "1 error found.", "1,234 errors found."; zero is written "0".
QString ErrorCountText(int errors);

} // namespace DateCheck

// One run of the check over a database, done in steps so that a window can show progress
// between them. The report grows by appending: each step returns only the entries it found.
class DateCheckRun
{
public:
    struct Lottery
    {
        QString table; // LOTTERYTABLE
        QString name;  // LOTTERYNAME
    };

    // Reads the list of lotteries; nothing is checked yet. A LOTTERIES table that cannot be
    // read gives an empty list.
    DateCheckRun(Database &db, QString today);
    DateCheckRun(const DateCheckRun &) = delete;
    DateCheckRun &operator=(const DateCheckRun &) = delete;

    // Checks up to `rows` more drawings, moving on to the next lottery's table whenever one
    // is done, and returns the entries of the invalid dates found meanwhile.
    QString Step(int rows);
    // Runs the check to the end and returns the whole report.
    QString RunAll();
    bool AtEnd() const;

    int LotteryCount() const { return int(m_lotteries.size()); }
    // The lottery being checked, from 1; 0 before the first step.
    int LotteryNumber() const { return m_lottery + 1; }
    QString CurrentTable() const;
    // The drawings of the current table, and how many of them are checked.
    int TableRows() const { return int(m_dates.size()); }
    int TableRow() const { return m_tableRow; }
    int Errors() const { return m_errors; }
    // One line for each lottery whose drawing-table name was refused before it reached SQL;
    // its drawings were not checked.
    const QStringList &Refused() const { return m_refused; }

private:
    // Reads the next lottery's dates; false when there is none left. A table whose name is
    // refused, or that cannot be read, gives no dates.
    bool openNext();

    Database &m_db;
    QString m_today;
    QList<Lottery> m_lotteries;
    int m_lottery = -1;
    QStringList m_dates; // the first ten characters of the current table's DRAWDATEs
    int m_tableRow = 0;
    int m_errors = 0;
    QStringList m_refused;
};
