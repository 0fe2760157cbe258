#pragma once

#include <QString>
#include <QStringList>

// The rules every drawing import shares: the six date orders, the expected-format sample,
// the cleaning of a line ("gremlins"), how a delimited line is cut into date elements and
// number fields, how a date is completed and checked, and the "##,###" count of messages.
namespace ImportRules {

// "Month Day Year" … "Year Month Day": the index is the date order.
QStringList DateOrderLabels();

// Runs of blanks become one blank; double quotes, apostrophes and backquotes go. TABs and
// every other character stay.
QString StripGremlins(QString text);

// The numbers 1 to `count` joined by "-", each the last `fieldSize` characters of "0" and
// the number; unpadded when `fieldSize` is 0 or less.
QString PreviewNumbers(int count, int fieldSize);

// The sample of a line for the chosen order and separators: 8 February 1999 as "08", "02"
// and "1999", then the date-number separator and `previewNumbers` with every "-" replaced by
// the number separator; every TAB shown as "[tab]".
QString GeneratePreview(int dateOrder, const QString &dateSeparator, const QString &dateNumberSeparator,
                        const QString &numberSeparator, const QString &previewNumbers);

struct DateParts
{
    QString month;
    QString day;
    QString year;

    QString logText() const;  // month "/" day "/" year
    QString drawDate() const; // year "-" month "-" day
};

// The three elements of a line, in line order, put in their places by the date order.
DateParts Arrange(int dateOrder, const QString &first, const QString &second, const QString &third);
// Month and day zero-filled to two characters (their last two); a year of fewer than three
// characters gets "19" in front when it reads above 50, else "20".
DateParts Complete(DateParts parts);
// A date written without separators, read at the fixed places of the date order
// (MMDDYYYY for order 0 … YYYYMMDD for order 5); no completion.
DateParts FixedPlaces(const QString &text, int dateOrder);

// The window's own test: month 1 to 12, day 1 to 31.
bool CheckDate(int month, int day);
// What the import stores: a real calendar date with a four-digit year, every part digits
// only. 2/30, 2/31, month 13, an empty or one-digit year all fail.
bool IsRealDate(const DateParts &parts);

struct LineFormat
{
    int dateOrder = 0;
    QString dateSeparator;       // empty: the date is read at fixed places
    QString dateNumberSeparator; // never empty
    QString numberSeparator;     // never empty
};

struct CutLine
{
    bool empty = false; // nothing left after trimming and stripping: skipped
    DateParts date;     // completed when the format has a date separator
    QString dateText;   // the text the date was read from, as the line holds it
    QStringList numberFields;
};

// Trims and strips the line, cuts the date elements off its front and splits the rest into
// number fields at the number separators: the first `maxFields` of them, or all when
// `maxFields` is negative.
CutLine CutDelimitedLine(const QString &line, const LineFormat &format, qsizetype maxFields = -1);

// The date text of a fixed-width line: with a separator, elements 1 and 2 end at the
// separator and element 3 runs to the end; without one, the fixed places.
DateParts CutFixedDate(const QString &dateText, int dateOrder, const QString &dateSeparator);

// How a message quotes a line: trimmed, and cut to its first QuoteLength characters with
// "…" after them when longer, so that a message stays readable whatever the file holds.
inline constexpr qsizetype QuoteLength = 200;
QString QuoteLine(const QString &line);

// The most digits a number field may have: more could not be held as an integer.
constexpr int MaxNumberDigits = 9;
enum class NumberField {
    Read,
    Missing,  // empty, blanks, letters
    TooLong,  // more than MaxNumberDigits digits
    NotWhole  // a number with more after it: "1.234", "7,5", "7.5", "1e3", "12 b"
};
// A number field's value, read when the field, blanks around it aside, is a whole number of
// at most nine digits with an optional sign, written with or without a zero fraction ("7.0",
// "7.00"; not "7.000", which may be seven thousand). A field that only begins with one is not
// read: storing the 1 of "1.234" would store a number the file does not hold.
NumberField ReadNumber(const QString &field, int &value);

// "##,###": digits grouped by three with commas, no leading zeros; 0 gives "0".
QString Count(qint64 value);

} // namespace ImportRules
