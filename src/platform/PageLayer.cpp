#include "platform/PageLayer.h"

#include "platform/Prompt.h"

#include <QFontMetricsF>
#include <QPageLayout>

#include <algorithm>

namespace {
constexpr double kPointsPerInch = 72.0;
constexpr double kDefaultPointSize = 12.0;
} // namespace

PageLayer::PageLayer() : m_printer(QPrinter::HighResolution) {}

PageLayer::~PageLayer()
{
    end();
}

bool PageLayer::begin(PageSetup pageSetup)
{
    if (m_painter.isActive())
        return true;
    if (pageSetup == PageSetup::Ask && !Prompt::get().pageSetup(m_printer))
        return false;
    if (!Prompt::get().printDialog(m_printer))
        return false;
    m_copies = std::max(1, m_printer.copyCount());
    m_printer.setCopyCount(1);
    m_printer.setFullPage(false);
    if (!m_painter.begin(&m_printer))
        return false;
    const double scale = m_printer.resolution() / kPointsPerInch;
    m_painter.scale(scale, scale);
    // Lines one point wide, as the printouts' coordinates expect; a hairline of one device
    // dot would all but vanish on a high-resolution printer.
    m_painter.setPen(QPen(Qt::black, 1.0));
    setFont(QFont().family(), kDefaultPointSize);
    return true;
}

double PageLayer::width() const
{
    return m_printer.pageLayout().paintRect(QPageLayout::Point).width();
}

double PageLayer::height() const
{
    return m_printer.pageLayout().paintRect(QPageLayout::Point).height();
}

bool PageLayer::newPage()
{
    return m_painter.isActive() && m_printer.newPage();
}

bool PageLayer::end()
{
    return m_painter.isActive() && m_painter.end();
}

void PageLayer::setFont(const QString &family, double pointSize)
{
    // The painter's scale enlarges text as well, and a font's size is taken in the device's
    // own dots; so the size is given in points divided by that scale, which leaves the
    // printed glyphs at `pointSize` points. Hinting at that small nominal size would bend
    // the glyphs, so it is turned off.
    QFont font(family);
    const double scale = m_printer.resolution() / kPointsPerInch;
    font.setPointSizeF(pointSize / scale);
    font.setHintingPreference(QFont::PreferNoHinting);
    m_painter.setFont(font);
}

double PageLayer::lineHeight() const
{
    return fontMetrics().lineSpacing();
}

QFontMetricsF PageLayer::fontMetrics() const
{
    return QFontMetricsF(m_painter.font(), &m_printer);
}

QStringList PrintedLines(const QString &text)
{
    QString all = text;
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    all.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = (all + QLatin1Char('\n')).split(QLatin1Char('\n'));
    lines.removeLast(); // what follows the line end appended above
    return lines;
}
