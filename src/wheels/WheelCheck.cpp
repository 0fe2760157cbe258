/*
 * Compares the lines of a wheel file with the k, v and b in its name and words the differences for
 * the user. WHEEL_CheckWheel reads the file, takes the parameters from the name and hands both to
 * WHEEL_CheckLines, which needs no file and collects findings as bits. Findings and failure are
 * separate: a finding lets the check go on, while a failure ends it and goes through the error
 * handler. The message functions then turn the bits into text.
 */
#include "wheels/WheelCheck.h"

#include "core/ErrorReporting.h"
#include "core/RuntimeErrors.h"
#include "core/WheelNames.h"
#include "platform/NumberFormat.h"
#include "wheels/WheelLibrary.h"

#include <QFileInfo>
#include <QSet>

namespace GlobalModule {

namespace {

// The order here is the order in which the messages appear; a bit left out of this list would
// never be shown.
constexpr int kBits[] = {WheelPositionMissing, WheelValueTooLarge, WheelWrongLineCount, WheelWrongFieldCount};

int nameField(const QString &fileName, int index)
{
    return SaturatedInt(Val(WheelNameField(fileName, index)));
}

} // namespace

// For k 2, v 4, b 2 the lines "1 2" and "3 5" (TAB between) give 5 as too large and 4 as missing,
// so findings is 1 + 2 = 3.
WheelCheckResult WHEEL_CheckLines(const QStringList &lines, int k, int v, int b)
{
    WheelCheckResult result;
    // The positions seen, not a tally of v + 1 counters: v comes from a file name and may be
    // far larger than the file.
    QSet<int> seen;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList fields = lines.at(i).split(QLatin1Char('\t'));
        // A skipped line marks no position as seen, so one malformed line can also lead to the
        // missing-position finding. It still counts towards b.
        if (fields.size() != k) {
            result.findings |= WheelWrongFieldCount;
            continue;
        }
        for (const QString &field : fields) {
            const int value = SaturatedInt(Val(field));
            if (value < 0) {
                result.failed = true;
                result.error = QStringLiteral("Line %1 holds the value %2, below the positions of a wheel.")
                                   .arg(i + 1)
                                   .arg(value);
                return result;
            }
            // Only values from 1 to v enter the set; 0 is neither a finding nor a position.
            if (value > v)
                result.findings |= WheelValueTooLarge;
            else if (value >= 1)
                seen.insert(value);
        }
    }
    // The set holds distinct values within 1 to v, so its size alone tells whether a position is
    // missing. A v of 0 can miss none.
    if (seen.size() < v)
        result.findings |= WheelPositionMissing;
    if (lines.size() != b)
        result.findings |= WheelWrongLineCount;
    return result;
}

WheelCheckResult WHEEL_CheckWheel(const QString &path, QStringList *linesRead)
{
    Modul = QStringLiteral("0A3");
    WheelCheckResult result;
    try {
        QStringList lines;
        QString error;
        // Throwing brings an unreadable file to the same handler as every other failure below.
        if (!ReadWheelLines(path, lines, &error))
            throw RuntimeException(error.toStdString());
        const QString fileName = QFileInfo(path).fileName();
        result = WHEEL_CheckLines(lines, nameField(fileName, 1), nameField(fileName, 2), nameField(fileName, 3));
        // Handed over before the failure test, so the caller gets the lines even when a value
        // below 0 fails the check. After a read error the caller's list is untouched.
        if (linesRead)
            *linesRead = lines;
        if (result.failed)
            throw OutOfBoundsException(result.error.toStdString());
    } catch (...) {
        ErrHandler(QStringLiteral("0A3"), std::current_exception());
        // A value below 0 has already set its own error text, which is kept; the general text
        // serves the failures that left none.
        result.failed = true;
        if (result.error.isEmpty())
            result.error = QStringLiteral("The wheel could not be checked.");
    }
    return result;
}

QString WheelFindingHeadline(int bit)
{
    switch (bit) {
    case WheelPositionMissing:
        return QStringLiteral("This wheel is invalid (if you are using this as a full wheel).");
    case WheelValueTooLarge:
    case WheelWrongLineCount:
    case WheelWrongFieldCount:
        return QStringLiteral("This wheel is invalid.");
    default:
        return {};
    }
}

QString WheelFindingDetail(int bit)
{
    switch (bit) {
    case WheelPositionMissing:
        return QStringLiteral("This wheel has at least one value missing from the proper sequence.");
    case WheelValueTooLarge:
        return QStringLiteral("This wheel has at least one value larger than the largest value allowed.");
    case WheelWrongLineCount:
        return QStringLiteral("This wheel does not have the correct number of lines.");
    case WheelWrongFieldCount:
        return QStringLiteral("This wheel has at least one line with missing values.");
    default:
        return {};
    }
}

QStringList WheelFindingMessages(int findings)
{
    QStringList messages;
    // Findings of 5 give two messages, for bits 1 and 4; findings of 0 give an empty list.
    for (const int bit : kBits) {
        if (findings & bit)
            messages << WheelFindingHeadline(bit) + QStringLiteral("\n\n") + WheelFindingDetail(bit);
    }
    return messages;
}

QString WheelAppearsOkMessage()
{
    return QStringLiteral("This wheel appears OK.");
}

QString WheelUnplayedPositionsNote()
{
    return QStringLiteral(
        "Some positions of this wheel's pool are on no ticket, so the numbers put there are never played: "
        "it is not a full wheel.");
}

} // namespace GlobalModule
