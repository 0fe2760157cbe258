#pragma once

#include <QColor>
#include <QImage>
#include <QString>

class QFont;
class QPainter;

// The picture scripts draw on (the laboratory's Graphics tab) with its drawing state: colour,
// pen width and height, font, text size, bold, italic, underline and anti-aliasing. A new
// picture is white, 32 bits per pixel, and draws in black with a one-pixel pen, the
// application's font at 12 points, no styles and no anti-aliasing (so that a shape's edge is
// one exact colour that a flood fill stops at). Rectangles are left, top, width, height and
// cover the pixels left .. left + width - 1; text metrics are whole pixels.
class ScriptPicture
{
public:
    ScriptPicture(int width, int height);

    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    // The pixels, as the canvas shows them and a save writes them.
    const QImage &image() const { return m_image; }
    // Direct pixel access, for the flood fill.
    QImage &pixels() { return m_image; }

    // --- Drawing state ---
    void setColor(int red, int green, int blue);
    QColor color() const { return m_color; }
    void setPenWidth(int width);
    void setPenHeight(int height);
    void setFont(const QString &name); // "System" or "" is the application's font
    void setTextSize(double points);   // 0 is the standard size
    void setBold(bool on);
    void setItalic(bool on);
    void setUnderline(bool on);
    void setAntiAlias(bool on);
    bool antiAlias() const { return m_antiAlias; }

    // --- Shapes, in the current colour and pen ---
    void clearRect(int left, int top, int width, int height); // back to white
    void drawLine(int x1, int y1, int x2, int y2);
    void drawRect(int left, int top, int width, int height);
    void drawOval(int left, int top, int width, int height);
    void drawRoundRect(int left, int top, int width, int height, int arcWidth, int arcHeight);
    void fillRect(int left, int top, int width, int height);
    void fillOval(int left, int top, int width, int height);
    void fillRoundRect(int left, int top, int width, int height, int arcWidth, int arcHeight);

    // --- Alert icons, 32 by 32 pixels with their top-left corner at (x, y) ---
    static constexpr int IconSize = 32;
    void drawStopIcon(int x, int y);
    void drawNoteIcon(int x, int y);
    void drawCautionIcon(int x, int y);

    // --- Text, in the current font, size and styles ---
    // The first line starts at x with its base line at y. wrapWidth > 0 wraps the text into
    // lines no wider than that; with `condense` on, the text is cut to one line of that width
    // instead, ending in "…". wrapWidth 0 draws each of the text's lines as it stands.
    void drawString(const QString &text, int x, int y, int wrapWidth, bool condense);
    int stringWidth(const QString &text) const;                 // rounded up
    int stringHeight(const QString &text, int wrapWidth) const; // lines times the line height
    // 0 left to right, 1 right to left (by the text's first strong character).
    int stringDirection(const QString &text) const;
    int textAscent() const;
    int textHeight() const; // one line, from line to line

    // --- Single pixels ---
    void setPixel(int x, int y, int red, int green, int blue);
    // The pixel's colour as "r,g,b"; a pixel outside the picture is refused (OutOfBoundsException).
    QString pixelText(int x, int y) const;

private:
    QFont font() const;
    void prepare(QPainter &painter) const;

    QImage m_image;
    QColor m_color = Qt::black;
    int m_penWidth = 1;
    int m_penHeight = 1;
    QString m_fontName;
    double m_textSize = 0;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    bool m_antiAlias = false;
};
