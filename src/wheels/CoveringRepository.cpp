/*
 * Takes the repository's pages apart with plain text searches. TableLinks reduces the table page
 * to link entries, and FindDesign picks one of them by its design name. ReadDesignPage turns a
 * design page into text with two marker lines, and ImportText looks for the same markers to lift
 * out the tickets, so both depend on WheelStart and WheelEnd. No state is kept between calls.
 */
#include "wheels/CoveringRepository.h"

#include "core/WheelNames.h"
#include "platform/NumberFormat.h"

namespace CoveringRepository {

namespace {

constexpr Qt::CaseSensitivity kAnyCase = Qt::CaseInsensitive;
const QString kLinkPattern = QStringLiteral("a href=\"t_pages/");
constexpr qsizetype kHrefLength = 7; // "a href=": the link's address starts with the quote after it
const QString kLinkEnd = QStringLiteral("</a>");
const QString kUpdated = QStringLiteral("last updated at ");

} // namespace

QStringList TableLinks(const QString &page)
{
    QStringList links;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = page.indexOf(kLinkPattern, from, kAnyCase);
        if (at < 0)
            break;
        const qsizetype start = at + kHrefLength;
        const qsizetype end = page.indexOf(kLinkEnd, start, kAnyCase);
        if (end < 0)
            break; // no link after this one can be closed either
        const QString entry = page.mid(start, end - start);
        links.append(entry);
        // This lands seven characters before the closing tag but past this link's own start,
        // because an entry holds at least the nine characters from the quote to "t_pages/". The
        // search therefore moves forward each time.
        from = at + entry.size();
    }
    return links;
}

QString TableStatus(int linkCount, const QString &page)
{
    QString status =
        Format(linkCount, u"##,##0") + (linkCount == 1 ? QStringLiteral(" wheel found") : QStringLiteral(" wheels found"));
    const qsizetype at = page.indexOf(kUpdated, 0, kAnyCase);
    if (at >= 0) {
        // Without a later tag, the length -1 takes the rest of the page.
        const qsizetype tag = page.indexOf(u'<', at);
        status += QStringLiteral(", ") + page.mid(at, tag < 0 ? -1 : tag - at);
    }
    return status + u'.';
}

QString DesignName(int v, int k, int t)
{
    return QStringLiteral("C_%1_%2_%3").arg(v).arg(k).arg(t);
}

QString CalculateURL(const QString &base, int t, int k, int v)
{
    return base + QStringLiteral("/cover/t_pages/t%1/k%2/").arg(t).arg(k) + DesignName(v, k, t) +
           QStringLiteral(".html");
}

std::optional<Design> FindDesign(const QStringList &links, int v, int k, int t)
{
    const QString name = DesignName(v, k, t);
    for (const QString &entry : links) {
        if (!entry.contains(name, kAnyCase))
            continue;
        const qsizetype html = entry.indexOf(QStringLiteral("html"), 0, kAnyCase);
        // Position 0 is the opening quote, so a usable address has "html" further on. A matching
        // entry without one ends the search; later entries are not tried.
        if (html < 1)
            return std::nullopt;
        Design design;
        design.wheelUrl = entry.mid(1, html + 3); // after the quote, up to and including "html"
        // Skips "html", the closing quote and ">", six characters in all. In `"ab.html">17`,
        // "html" is at 4, so the address is the 7 characters from 1 and the number starts at 10.
        // The minimum keeps the start inside the entry when nothing follows.
        design.b = SaturatedInt(Val(QStringView(entry).mid(std::min(html + 6, entry.size()))));
        return design;
    }
    return std::nullopt;
}

DesignText ReadDesignPage(const QString &page)
{
    QString upper = page.toUpper();
    const auto replaceFirst = [&upper](const QString &what, const QString &by) {
        const qsizetype at = upper.indexOf(what);
        if (at >= 0)
            upper.replace(at, what.size(), by);
    };
    // The markers must go in before StripHTML, which would remove the PRE tags and with them the
    // bounds of the design. Upper-casing first lets tags of any letter case match.
    replaceFirst(QStringLiteral("<PRE WIDTH=80>"), WheelStart);
    replaceFirst(QStringLiteral("</PRE>"), WheelEnd);
    DesignText shown;
    shown.text = StripHTML(upper);
    // A stray "<" may have taken a marker with it; only both markers, in order, mark a design.
    const qsizetype start = shown.text.indexOf(WheelStart);
    shown.marked = start >= 0 && shown.text.indexOf(WheelEnd, start + WheelStart.size()) >= 0;
    return shown;
}

QString StripHTML(const QString &html)
{
    QString text;
    text.reserve(html.size());
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = html.indexOf(u'<', from);
        if (open < 0) {
            text += QStringView(html).mid(from);
            return text;
        }
        text += QStringView(html).mid(from, open - from);
        const qsizetype close = html.indexOf(u'>', open);
        from = close < 0 ? open + 1 : close + 1;
    }
}

std::optional<QString> ImportText(const QString &shownText)
{
    const qsizetype start = shownText.indexOf(WheelStart, 0, kAnyCase);
    if (start < 0)
        return std::nullopt;
    QString block = shownText.mid(start + WheelStart.size());
    const qsizetype end = block.indexOf(WheelEnd, 0, kAnyCase);
    if (end < 0)
        return std::nullopt;
    block.truncate(end);
    block = block.trimmed();
    // Pairs are halved before blanks become TABs, so "1  2 10" gives one TAB between numbers. It
    // is a single pass: four blanks still leave two TABs.
    block.replace(QStringLiteral("  "), QStringLiteral(" "));
    block.replace(u' ', u'\t');
    // CR LF is reduced before lone CRs are converted, so it yields one line end instead of two.
    block.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    block.replace(u'\r', u'\n');

    QString result;
    for (;;) {
        const qsizetype lf = block.indexOf(u'\n');
        if (lf < 0)
            break;
        result += block.left(lf).trimmed() + u'\n';
        // Trimming the remainder also removes the line ends of blank lines that follow, which is
        // how they disappear.
        block = block.mid(lf + 1).trimmed();
    }
    // The last line has no line end left to find, so it is added here. An empty design comes out
    // as a single line end.
    return result + block.trimmed() + u'\n';
}

QString LJ2QVFilename(int v, int k, int t, int b)
{
    // The name takes k before v, and t fills both of its last two fields.
    return GlobalModule::WHEELS_GenFilename(k, v, b, t, t);
}

QString LJ2QVDesc(int v, int k, int t, int b)
{
    return GlobalModule::WHEEL_GenDesc(LJ2QVFilename(v, k, t, b));
}

} // namespace CoveringRepository
