/*
 * Writes a style as a Style element and reduces it to the key by which equal styles are
 * recognised. The numeric identifier picks the path: -1 writes the workbook's default style, other
 * numbers a cell style that leaves out the alignment and wrapping it has in common with the
 * default. Key and writeCellStyle have to change together, because a property that is written but
 * missing from the key would let two different styles share one element.
 */
#include "spreadsheet/ExcelExporterStyle.h"

#include "spreadsheet/SpreadsheetXml.h"
#include "spreadsheet/XmlWriter.h"

#include <QHashFunctions>

using SpreadsheetXml::attribute;

namespace {

QRgb rgbOf(const QColor &color)
{
    // QColor::rgb() fills the top byte with 0xFF for opaque; the mask drops it, so red is 0xFF0000
    // and fits six hexadecimal digits.
    return color.rgb() & 0xFFFFFFu;
}

} // namespace

ExcelExporterStyle::StyleKey ExcelExporterStyle::Key(const ExcelExporterStyle &defaultStyle) const
{
    StyleKey key;
    key.bold = FontBold;
    key.italic = FontItalic;
    key.underline = FontUnderline;
    // The same test as in writeCellStyle: wrapping that the default style already has makes no
    // difference to the element.
    key.wrap = WrapText && !defaultStyle.WrapText;
    key.rotate = Rotate;
    key.fontName = FontName;
    key.fontSize = FontSize;
    key.fontColor = rgbOf(FontColor);
    // Without a side no Borders element is written, so the width stays 0 in the key: widths 1 and
    // 2 with no side set give equal keys.
    if (anyBorder()) {
        // Left and bottom together give 1 | 8 = 9.
        key.borders =
            (BorderLeft ? 1 : 0) | (BorderRight ? 2 : 0) | (BorderTop ? 4 : 0) | (BorderBottom ? 8 : 0);
        key.borderWidth = BorderWidth;
    }
    // An alignment equal to the default's is not written, so its text stays empty here and only
    // the flag tells the cases apart.
    key.hasVertical = VerticalAlignment != defaultStyle.VerticalAlignment;
    if (key.hasVertical)
        key.vertical = VerticalAlignment;
    key.hasHorizontal = HorizontalAlignment != defaultStyle.HorizontalAlignment;
    if (key.hasHorizontal)
        key.horizontal = HorizontalAlignment;
    key.hasBackColor = HasBackColor;
    // BackColor counts only when HasBackColor is set; otherwise a leftover colour would split
    // styles that write the same element.
    if (HasBackColor)
        key.backColor = rgbOf(BackColor);
    key.format = Format;
    return key;
}

size_t qHash(const ExcelExporterStyle::StyleKey &k, size_t seed)
{
    // The seven flags fill bits 0 to 6 and the border sides bits 7 to 10, so they do not overlap:
    // bold, wrap and a left border give 1 + 8 + 128 = 137. A field added to StyleKey is compared
    // by the defaulted operator== at once; leaving it out here only costs collisions.
    const int flags = (k.bold ? 1 : 0) | (k.italic ? 2 : 0) | (k.underline ? 4 : 0) | (k.wrap ? 8 : 0) |
                      (k.hasVertical ? 16 : 0) | (k.hasHorizontal ? 32 : 0) | (k.hasBackColor ? 64 : 0) |
                      (k.borders << 7);
    return qHashMulti(seed, flags, k.rotate, k.fontName, k.fontSize, k.fontColor, k.borderWidth, k.vertical,
                      k.horizontal, k.backColor, k.format);
}

QString ExcelExporterStyle::ID() const
{
    return isDefault() ? QStringLiteral("Default") : QStringLiteral("s") + QString::number(m_ID);
}

QString ExcelExporterStyle::ColorToString(const QColor &color)
{
    // Zeros pad the number to six digits, so blue gives "#0000FF" and not "#FF".
    return QStringLiteral("#%1").arg(rgbOf(color), 6, 16, QLatin1Char('0')).toUpper();
}

void ExcelExporterStyle::GenerateXml(XmlWriter &xml, const ExcelExporterStyle &defaultStyle) const
{
    if (isDefault())
        writeDefaultStyle(xml);
    else
        writeCellStyle(xml, defaultStyle);
}

// Takes only the alignment, wrapping, font name and font size from the style; the other properties
// set on the default style do not reach the file.
void ExcelExporterStyle::writeDefaultStyle(XmlWriter &xml) const
{
    xml.writeStartElement(QStringLiteral("Style"));
    attribute(xml, QStringLiteral("ss:ID"), ID());
    attribute(xml, QStringLiteral("ss:Name"), QStringLiteral("Normal"));

    if (!HorizontalAlignment.isEmpty() || !VerticalAlignment.isEmpty() || WrapText) {
        // The attributes that follow belong to this empty element, so they must come before the
        // next element is begun.
        xml.writeEmptyElement(QStringLiteral("Alignment"));
        if (!HorizontalAlignment.isEmpty())
            attribute(xml, QStringLiteral("ss:Horizontal"), HorizontalAlignment);
        if (!VerticalAlignment.isEmpty())
            attribute(xml, QStringLiteral("ss:Vertical"), VerticalAlignment);
        if (WrapText)
            attribute(xml, QStringLiteral("ss:WrapText"), QStringLiteral("1"));
    }
    SpreadsheetXml::addNodeAndText(xml, QStringLiteral("Borders"));
    xml.writeEmptyElement(QStringLiteral("Font"));
    if (!FontName.isEmpty())
        attribute(xml, QStringLiteral("ss:FontName"), FontName);
    // Size 10 is written as "10.0"; 0 leaves the attribute out.
    if (FontSize != 0)
        attribute(xml, QStringLiteral("ss:Size"), QString::number(FontSize) + QStringLiteral(".0"));
    SpreadsheetXml::addNodeAndText(xml, QStringLiteral("Interior"));
    SpreadsheetXml::addNodeAndText(xml, QStringLiteral("NumberFormat"));
    SpreadsheetXml::addNodeAndText(xml, QStringLiteral("Protection"));
    xml.writeEndElement();
}

void ExcelExporterStyle::writeCellStyle(XmlWriter &xml, const ExcelExporterStyle &defaultStyle) const
{
    xml.writeStartElement(QStringLiteral("Style"));
    attribute(xml, QStringLiteral("ss:ID"), ID());

    // An empty alignment means not given, so it is left out even where the default style has one.
    const bool horizontal =
        !HorizontalAlignment.isEmpty() && HorizontalAlignment != defaultStyle.HorizontalAlignment;
    const bool vertical = !VerticalAlignment.isEmpty() && VerticalAlignment != defaultStyle.VerticalAlignment;
    const bool wrap = WrapText && !defaultStyle.WrapText;
    // The element is begun only when at least one of its four attributes will follow.
    if (horizontal || vertical || wrap || Rotate != 0) {
        xml.writeEmptyElement(QStringLiteral("Alignment"));
        if (horizontal)
            attribute(xml, QStringLiteral("ss:Horizontal"), HorizontalAlignment);
        if (vertical)
            attribute(xml, QStringLiteral("ss:Vertical"), VerticalAlignment);
        if (wrap)
            attribute(xml, QStringLiteral("ss:WrapText"), QStringLiteral("1"));
        if (Rotate != 0)
            attribute(xml, QStringLiteral("ss:Rotate"), Rotate);
    }

    if (anyBorder()) {
        xml.writeStartElement(QStringLiteral("Borders"));
        const std::pair<bool, const char *> sides[] = {
            {BorderBottom, "Bottom"}, {BorderTop, "Top"}, {BorderLeft, "Left"}, {BorderRight, "Right"}};
        // The sides that are set share one line style and one weight, as there is a single
        // BorderWidth.
        for (const auto &[set, position] : sides) {
            if (!set)
                continue;
            xml.writeEmptyElement(QStringLiteral("Border"));
            attribute(xml, QStringLiteral("ss:Position"), QString::fromLatin1(position));
            attribute(xml, QStringLiteral("ss:LineStyle"), QStringLiteral("Continuous"));
            attribute(xml, QStringLiteral("ss:Weight"), BorderWidth);
        }
        xml.writeEndElement();
    }

    // Font is written for every cell style, as the colour is always given, black included. Its
    // properties are not compared with the default style's, which is why Key takes them
    // unconditionally.
    xml.writeEmptyElement(QStringLiteral("Font"));
    if (!FontName.isEmpty())
        attribute(xml, QStringLiteral("ss:FontName"), FontName);
    if (FontSize != 0)
        attribute(xml, QStringLiteral("ss:Size"), QString::number(FontSize) + QStringLiteral(".0"));
    if (FontBold)
        attribute(xml, QStringLiteral("ss:Bold"), QStringLiteral("1"));
    if (FontItalic)
        attribute(xml, QStringLiteral("ss:Italic"), QStringLiteral("1"));
    if (FontUnderline)
        attribute(xml, QStringLiteral("ss:Underline"), QStringLiteral("Single"));
    attribute(xml, QStringLiteral("ss:Color"), ColorToString(FontColor));

    if (!Format.isEmpty()) {
        xml.writeEmptyElement(QStringLiteral("NumberFormat"));
        attribute(xml, QStringLiteral("ss:Format"), Format);
    }
    if (HasBackColor) {
        xml.writeEmptyElement(QStringLiteral("Interior"));
        attribute(xml, QStringLiteral("ss:Color"), ColorToString(BackColor));
        attribute(xml, QStringLiteral("ss:Pattern"), QStringLiteral("Solid"));
    }
    xml.writeEndElement();
}
