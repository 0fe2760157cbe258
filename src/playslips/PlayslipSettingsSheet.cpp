/*
 * Turns the wizard's field texts into a flat list of lines and paints that list onto pages. Body
 * settles wording, order and spacing without touching a painter, while drawSheet adds the title
 * block and turns the list into positions and page breaks. Spacing travels in a line's advance,
 * which the builders raise or lower on the line appended last, so the order of the appends
 * matters. Print runs drawSheet again for a further copy.
 */
#include "playslips/PlayslipSettingsSheet.h"

#include "core/Dates.h"
#include "platform/PageLayer.h"

#include <QFont>

#include <initializer_list>
#include <utility>

namespace PlayslipSettingsSheet {

namespace {

const QString kSheetTitleFont = QStringLiteral("Arial");
const QString kSheetBodyFont = QStringLiteral("Courier");
constexpr int kSheetIndent = 20;
// Fixed x positions for the H and V columns, so they line up whatever the length of a mark's name.
// Names start at 20, which gives them 230 units before the H column.
constexpr int kSheetH = 250;
constexpr int kSheetV = 325;
// A list row that ends below the page height less this goes on at kSheetTop of a new page.
constexpr double kSheetBottomMargin = 72;
// A baseline, not a top edge, since text drawn at a point stands on its y.
constexpr double kSheetTop = 36;

using Entry = std::pair<const char *, QString>;

Line heading(const char *text)
{
    return {Line::Kind::Heading, QString::fromLatin1(text), {}, {}, 0, 1};
}

// Label and text become a single string, so a label has to bring its own colon and space. An x of
// 0 sets the line flush with the headings.
Line value(const QString &label, const QString &text, int x = kSheetIndent)
{
    return {Line::Kind::Value, label + text, {}, {}, x, 1};
}

// A heading, its lines, and a blank line after the last.
void addSection(QList<Line> &lines, const char *title, std::initializer_list<Entry> entries)
{
    lines << heading(title);
    for (const Entry &entry : entries)
        lines << value(QString::fromLatin1(entry.first), entry.second);
    // The heading is already in the list, so last() has something to change even when there are no
    // entries.
    lines.last().advance = 2;
}

// Unlike addSection, this leaves the last row's advance at 1; a gap after the list is up to the
// caller. Without rows the heading stands alone.
void addMarks(QList<Line> &lines, const char *title, const QList<MarkRow> &rows)
{
    lines << heading(title);
    for (const MarkRow &row : rows)
        lines << Line{Line::Kind::Mark, row.name, row.h, row.v, kSheetIndent, 1};
}

// Alters a copy of the painter's current font and sets it back, so family and size stay as they
// were.
void setItalic(PageLayer &page, bool italic)
{
    QFont font = page.painter().font();
    font.setItalic(italic);
    page.painter().setFont(font);
}

void drawSheet(PageLayer &page, const Fields &fields, const QDateTime &moment)
{
    QPainter &painter = page.painter();
    painter.setPen(Qt::black);
    page.setFont(kSheetTitleFont, 18);
    // Starting at the ascent keeps the top of the title inside the page; a y of 0 would put its
    // baseline on the upper edge.
    double y = page.fontMetrics().ascent();
    painter.drawText(QPointF(0, y), QStringLiteral("Playslip Settings for ") + fields.lottery);
    y += page.lineHeight();
    page.setFont(kSheetTitleFont, 12);
    painter.drawText(QPointF(0, y), GlobalModule::LongDate(moment.date()) + QStringLiteral(", ") +
                                        GlobalModule::LongTime(moment.time()));
    y += 2 * page.lineHeight();

    page.setFont(kSheetBodyFont, 11);
    // Measured once in the upright body font, so italic headings step down by the same amount as
    // the rows.
    const double line = page.lineHeight();
    bool pageFull = false;
    for (const Line &entry : Body(fields)) {
        // The new page is started only once there is more to print, so a list that ends at
        // the bottom leaves no empty page behind.
        if (pageFull) {
            page.newPage();
            y = kSheetTop;
            pageFull = false;
        }
        setItalic(page, entry.kind == Line::Kind::Heading);
        painter.drawText(QPointF(entry.x, y), entry.text);
        if (entry.kind == Line::Kind::Mark) {
            painter.drawText(QPointF(kSheetH, y), QStringLiteral("H: ") + entry.h);
            painter.drawText(QPointF(kSheetV, y), QStringLiteral("V: ") + entry.v);
        }
        y += entry.advance * line;
        // Only the lists are long enough to need another page.
        pageFull = entry.kind == Line::Kind::Mark && y > page.height() - kSheetBottomMargin;
    }
    // With an empty override list the last line drawn is a heading, which would otherwise leave
    // the painter italic.
    setItalic(page, false);
}

} // namespace

QList<Line> Body(const Fields &f)
{
    QList<Line> lines;
    lines << heading("Playslip Settings");
    lines << value(QStringLiteral("Unit of Measure: "),
                   f.millimetres ? QStringLiteral("millimeters") : QStringLiteral("inches"), 0);
    lines << value(QStringLiteral("Playslip Horizontal Size (H): "), f.slipWidth);
    lines << value(QStringLiteral("Playslip Vertical Size (V): "), f.slipHeight);
    lines.last().advance = 2;

    if (f.allowOverride) {
        if (!f.specialMarks.isEmpty())
            addMarks(lines, "Special Marks", f.specialMarks);
        // Separates the two lists, because addMarks adds no gap of its own.
        lines << Line{Line::Kind::Blank, {}, {}, {}, 0, 1};
        addMarks(lines, "Override Mark Coordinates", f.overrides);
        // With overrides in force the sizing sections are left out, even if their fields hold
        // text.
        return lines;
    }

    addSection(lines, "Board Properties",
               {{"Boards Across: ", f.boardsAcross},
                {"Boards Down: ", f.boardsDown},
                {"Board Play Direction: ", f.boardPlayDirection},
                {"1st Mark Horizontal Margin: ", f.firstMarkHor},
                {"1st Mark Vertical Margin: ", f.firstMarkVer},
                {"Board Horizontal Interval: ", f.boardHorInterval},
                {"Board Vertical Interval: ", f.boardVerInterval}});
    if (f.isBonus)
        addSection(lines, "Bonus Board Properties",
                   {{"1st Bonus Mark Horizontal Margin: ", f.firstBonusMarkHor},
                    {"1st Bonus Mark Vertical Margin: ", f.firstBonusMarkVer}});
    addSection(lines, "Mark Attributes",
               {{"Mark Horizontal Size: ", f.markWidth},
                {"Mark Vertical Size: ", f.markHeight},
                {"Mark Shape: ", f.shape}});
    // The pen weight belongs between the shape and the colour, and only to drawn shapes.
    lines.last().advance = 1;
    if (f.penWeight)
        lines << value(QStringLiteral("Mark Pen Weight: "), *f.penWeight + QStringLiteral(" pixels"));
    lines << value(QStringLiteral("Mark Color: "), f.color);
    lines << value(QStringLiteral("Mark Play Direction: "), f.markPlayDirection);
    // addSection had put the gap after the shape; it was taken back there and belongs here, on
    // what is now the section's last line.
    lines.last().advance = 2;
    addSection(lines, "Mark Properties",
               {{"Mark Horizontal Interval: ", f.markHorInterval},
                {"Mark Vertical Interval: ", f.markVerInterval},
                {"Mark Number of Rows: ", f.markRows},
                {"Mark Number of Columns: ", f.markColumns},
                {"First Mark Offset: ", f.markOffset}});
    if (f.isBonus)
        addSection(lines, "Bonus Mark Properties",
                   {{"Bonus Mark Horizontal Interval: ", f.bonusMarkHorInterval},
                    {"Bonus Mark Vertical Interval: ", f.bonusMarkVerInterval},
                    {"Bonus Mark Number of Rows: ", f.bonusMarkRows},
                    {"Bonus Mark Number of Columns: ", f.bonusMarkColumns},
                    {"First Bonus Mark Offset: ", f.bonusMarkOffset}});
    // Skipped when empty so that no bare heading is printed. As the last section it needs no gap
    // after it.
    if (!f.specialMarks.isEmpty())
        addMarks(lines, "Special Marks", f.specialMarks);
    return lines;
}

// The first copy uses the page already begun and newPage comes only between copies, so no empty
// page is added before or after. A copy count below 1 prints nothing.
void Print(PageLayer &page, const Fields &fields, const QDateTime &moment)
{
    for (int copy = 1; copy <= page.copies(); ++copy) {
        if (copy > 1)
            page.newPage();
        drawSheet(page, fields, moment);
    }
}

} // namespace PlayslipSettingsSheet
