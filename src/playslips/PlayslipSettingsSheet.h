#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class PageLayer;

// The printed settings sheet of a playslip as the setup wizard holds it: a title block with
// the lottery and the moment of printing, the unit and size, then either the sizing sections
// (boards, marks, their bonus twins for bonus lotteries) and the special marks, or, when the
// override list replaces the sizing values, the special marks and every mark's position.
// Values are printed as the wizard shows them, unchecked and without a unit.
namespace PlayslipSettingsSheet {

// One row of the special-marks or the override list: label and positions as shown.
struct MarkRow
{
    QString name;
    QString h;
    QString v;
};

struct Fields
{
    QString lottery;
    bool millimetres = true;
    QString slipWidth, slipHeight;

    QString boardsAcross, boardsDown, boardPlayDirection;
    QString firstMarkHor, firstMarkVer, boardHorInterval, boardVerInterval;
    QString firstBonusMarkHor, firstBonusMarkVer;

    QString markWidth, markHeight, shape;
    std::optional<QString> penWeight; // only while the shape is drawn with a pen
    QString color, markPlayDirection;
    QString markHorInterval, markVerInterval, markRows, markColumns, markOffset;
    QString bonusMarkHorInterval, bonusMarkVerInterval, bonusMarkRows, bonusMarkColumns, bonusMarkOffset;

    bool isBonus = false;
    bool allowOverride = false;
    QList<MarkRow> specialMarks;
    QList<MarkRow> overrides;
};

// One line of the sheet below its title block.
struct Line
{
    enum class Kind { Heading, Value, Mark, Blank };
    Kind kind = Kind::Value;
    QString text; // heading, label with its value, or the mark's name
    QString h, v; // a mark's positions
    int x = 0;
    int advance = 1; // lines down to the next one; 2 leaves a blank line

    bool operator==(const Line &) const = default;
};

QList<Line> Body(const Fields &fields);

// Prints the sheet once per copy asked for, each copy from a new page, all with `moment`. A
// list that reaches the bottom of a page goes on at the top of the next.
void Print(PageLayer &page, const Fields &fields, const QDateTime &moment);

} // namespace PlayslipSettingsSheet
