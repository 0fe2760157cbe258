#pragma once

#include <QString>
#include <QStringList>

class QIODevice;

// A wheel file holds its parameters only in its name, so a damaged, hand-edited or foreign file
// can disagree with it. The check compares the file with k, v and b read from its own name and
// reports what it finds as a bit set; it tests the form of the file, not its covering property.
namespace GlobalModule {

enum WheelFinding : int {
    WheelPositionMissing = 1, // a position from 1 to v is on no line with the right field count
    WheelValueTooLarge = 2,   // a value on a line with the right field count is above v
    WheelWrongLineCount = 4,  // the number of lines is not b
    WheelWrongFieldCount = 8, // a line has not exactly k TAB-separated fields
};

struct WheelCheckResult
{
    int findings = 0;  // the sum of the WheelFinding bits found
    bool failed = false; // the check could not be made (file unreadable, a value below 0)
    QString error;     // why, when failed

    // Only a check that ran and found nothing says the wheel is whole.
    bool appearsOk() const { return !failed && findings == 0; }
};

// Checks `lines` (as read from a wheel file) against k, v and b. Every line counts, an empty
// one included; a line with exactly k fields has each value counted (an empty field or one
// without a number reads as 0, which counts for no position), a line with another count is
// finding 8 and none of its values is looked at. A value below 0 on a line with k fields has
// no place in the tally: the check stops there and fails.
WheelCheckResult WHEEL_CheckLines(const QStringList &lines, int k, int v, int b);

// Checks the wheel file at `path` against k, v and b read from its file name (fields 1 to 3
// split at "-"; a field that is missing or holds no number reads as 0). A file that cannot be
// read, or a value below 0, is reported through ErrHandler with the code "0A3" and gives a
// failed result, never one that appears OK. `lines`, when given, receives the lines read.
WheelCheckResult WHEEL_CheckWheel(const QString &path, QStringList *lines = nullptr);

// The headline and detail of one finding bit; empty for any other value.
QString WheelFindingHeadline(int bit);
QString WheelFindingDetail(int bit);
// One message per bit set, in the order 1, 2, 4, 8: the headline, a blank line, the detail.
QStringList WheelFindingMessages(int findings);

// "This wheel appears OK."
QString WheelAppearsOkMessage();

// What finding WheelPositionMissing means to a player. A wheel with that finding alone is a
// sound file that can be played (the generator makes such wheels when t is below m), so it is
// reported, never removed.
QString WheelUnplayedPositionsNote();

} // namespace GlobalModule
