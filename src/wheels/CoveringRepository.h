#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Reading the pages of the covering repository. Its table page lists every covering design
// C(v,k,t) it holds as a link into "t_pages/", whose text begins with the design's number of
// tickets; a design page shows the design between <PRE WIDTH=80> and </PRE>, one ticket per
// line, numbers separated by blanks. Searches ignore letter case.
namespace CoveringRepository {

// The most a page may hold. The table lists some tens of thousands of designs in a few
// megabytes; the largest design (10,000 tickets of up to 25 numbers) is under a megabyte.
inline constexpr qint64 TableMaxBytes = 16'000'000;
inline constexpr qint64 DesignMaxBytes = 4'000'000;

// The links of a table page in page order: each the stretch from the double quote after
// `a href=` (the address must begin with "t_pages/") to just before the next "</a>". A link
// without a later "</a>" ends the list.
QStringList TableLinks(const QString &page);

// "1,234 wheels found, last updated at <text>." (the part after the count only when the page
// says when it was last updated).
QString TableStatus(int linkCount, const QString &page);

// "C_10_5_3" for v 10, k 5, t 3.
QString DesignName(int v, int k, int t);

// Where a design page would be: base + "/cover/t_pages/t3/k5/C_10_5_3.html".
QString CalculateURL(const QString &base, int t, int k, int v);

struct Design
{
    QString wheelUrl; // relative to "/cover/": "t_pages/t3/k5/C_10_5_3.html"
    int b = 0;        // tickets, from the link's text
};

// The first link that contains the design's name, with the page address it names and the
// number its text begins with. Nothing when no link contains the name or the link holds no
// page address.
std::optional<Design> FindDesign(const QStringList &links, int v, int k, int t);

// A design page made ready to show: upper case, its design between the lines
// "=== WHEEL START ===" and "=== WHEEL END ===", tags removed. `marked` tells whether both
// markers were found; a page without them holds no design to import.
struct DesignText
{
    QString text;
    bool marked = false;
};
DesignText ReadDesignPage(const QString &page);

// The text without its tags: each "<" up to the next ">" goes; a "<" without a later ">" goes
// alone. Entities and line breaks stay as they are.
QString StripHTML(const QString &html);

inline const QString WheelStart = QStringLiteral("=== WHEEL START ===");
inline const QString WheelEnd = QStringLiteral("=== WHEEL END ===");

// The design between the two marker lines of a shown page as wheel file text: blank pairs
// halved, blanks as TABs, each line trimmed, blank lines dropped, every line ended by a line
// end. Nothing when either marker is missing.
std::optional<QString> ImportText(const QString &shownText);

// The wheel file name and description of a repository design, which guarantees t when t of
// the v numbers are drawn: "5-10-30-3-3.dat", "30 wheeled suggestions (3 numbers match if
// 3/10 numbers drawn)".
QString LJ2QVFilename(int v, int k, int t, int b);
QString LJ2QVDesc(int v, int k, int t, int b);

} // namespace CoveringRepository
