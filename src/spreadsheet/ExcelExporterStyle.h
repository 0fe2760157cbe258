#pragma once

#include <QColor>
#include <QString>

class XmlWriter;

// The formatting of a cell, or (numeric identifier -1) the workbook's default style. Cells
// whose styles would write the same Style element share one in the file: the writer compares
// them by Key() against the default style.
class ExcelExporterStyle
{
public:
    // The identity of a style as far as the file shows it, relative to the default style:
    // equal keys write equal Style elements. Each property keeps its own field, so that, say,
    // font "Arial1" at size 0 and font "Arial" at size 10 stay apart.
    struct StyleKey
    {
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool wrap = false; // only when the default style does not wrap already
        int rotate = 0;
        QString fontName;
        int fontSize = 0;
        QRgb fontColor = 0;
        int borders = 0; // bit 0 left, 1 right, 2 top, 3 bottom
        int borderWidth = 0;
        bool hasVertical = false; // set when the alignment differs from the default style's
        QString vertical;
        bool hasHorizontal = false;
        QString horizontal;
        bool hasBackColor = false;
        QRgb backColor = 0;
        QString format;

        bool operator==(const StyleKey &other) const = default;
    };

    explicit ExcelExporterStyle(int id = 0) : m_ID(id) {}

    bool FontBold = false;
    bool FontItalic = false;
    int FontSize = 0; // points; 0: not given
    QString FontName;
    bool FontUnderline = false;
    QColor FontColor = Qt::black;
    bool HasBackColor = false;
    QColor BackColor = Qt::black;
    bool BorderRight = false;
    bool BorderLeft = false;
    bool BorderTop = false;
    bool BorderBottom = false;
    QString VerticalAlignment;   // "Bottom", "Top", "Center", …; empty: not given
    QString HorizontalAlignment; // "Left", "Center", "Right", …; empty: not given
    int BorderWidth = 0;
    bool WrapText = false;
    int Rotate = 0; // degrees
    QString Format; // number format; empty: none

    StyleKey Key(const ExcelExporterStyle &defaultStyle) const;
    // Appends this style's Style element; `defaultStyle` decides what a cell style leaves out.
    void GenerateXml(XmlWriter &xml, const ExcelExporterStyle &defaultStyle) const;

    // "Default" for the default style, else "s" and the number.
    QString ID() const;
    void ID(int value) { m_ID = value; }
    int numericID() const { return m_ID; }

    // "#RRGGBB" in upper-case hexadecimal.
    static QString ColorToString(const QColor &color);

private:
    bool isDefault() const { return m_ID == -1; }
    bool anyBorder() const { return BorderLeft || BorderRight || BorderTop || BorderBottom; }
    void writeDefaultStyle(XmlWriter &xml) const;
    void writeCellStyle(XmlWriter &xml, const ExcelExporterStyle &defaultStyle) const;

    int m_ID;
};

size_t qHash(const ExcelExporterStyle::StyleKey &key, size_t seed = 0);
