#pragma once

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <QStringList>

// The one way the program prints. A printout asks for the page (page setup when it wants
// one, then the print dialog, both through the prompt layer), draws with painter() in
// units of 1/72 inch from the top-left corner of the printable area, and ends. Printouts
// repeat their own pages for several copies, so the printer's copy count is always 1.
class PageLayer
{
public:
    enum class PageSetup { Skip, Ask };

    PageLayer();
    ~PageLayer();
    PageLayer(const PageLayer &) = delete;
    PageLayer &operator=(const PageLayer &) = delete;

    // The printer, for a printout that sets it up before begin().
    QPrinter &printer() { return m_printer; }

    // Asks for the page and starts the first one. False when the user cancelled either
    // dialog or the printer could not start; then nothing is printed and nothing is shown.
    bool begin(PageSetup pageSetup = PageSetup::Skip);
    bool isActive() const { return m_painter.isActive(); }
    // The number of copies the user asked for in the print dialog (at least 1), which the
    // printout draws itself.
    int copies() const { return m_copies; }

    QPainter &painter() { return m_painter; }
    // The printable area, in page units.
    double width() const;
    double height() const;

    bool newPage();
    // Finishes the printout; the pages go to the printer now.
    bool end();

    // Sets the font of the drawing (after begin): a family and a size in points. A
    // printout starts in the application's font at 12 points.
    void setFont(const QString &family, double pointSize);
    // The distance from one line of the current font to the next, in page units.
    double lineHeight() const;
    // The measures of the current font (ascent, text widths …), in page units.
    QFontMetricsF fontMetrics() const;

private:
    QPrinter m_printer;
    QPainter m_painter;
    int m_copies = 1;
};

// The lines a printout of `text` draws: the text cut at each line end (LF, CR LF or CR); an
// empty text is one empty line, and a text that ends with a line end ends with an empty line.
QStringList PrintedLines(const QString &text);
