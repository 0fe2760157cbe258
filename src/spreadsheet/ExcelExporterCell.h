#pragma once

#include "spreadsheet/ExcelExporterStyle.h"

#include <QString>

#include <memory>

class XmlWriter;

// One cell: its text, the data type written with it, merging, formula and style.
class ExcelExporterCell
{
public:
    ExcelExporterCell() = default;

    // The cell's style. Each cell has one of its own (numeric identifier 0) unless a tool
    // gives it a shared one; it is made on first request, so that the many cells no tool
    // formats cost no style object.
    std::shared_ptr<ExcelExporterStyle> Style();
    void setStyle(std::shared_ptr<ExcelExporterStyle> style) { m_Style = std::move(style); }
    bool hasStyle() const { return m_Style != nullptr; }

    QString Text;
    // "String", "Number" or another type name of the format, written unchanged.
    QString DataType = QStringLiteral("String");
    int MergeAcross = 0; // further cells to the right that this one covers
    int MergeDown = 0;   // further rows below that this one covers
    QString Formula;

    // A "Number" cell whose text is not a number in its shortest written form ("007", "1.50",
    // "1e5", "") becomes a "String" cell, so the file never holds a number the reader would
    // alter.
    void CheckType();
    static bool IsPlainNumber(const QString &text);

    // Appends the Cell element. `column` is written as ss:Index when `writeIndex` is set.
    void GenerateXml(XmlWriter &xml, const QString &styleID, int column, bool writeIndex) const;

private:
    std::shared_ptr<ExcelExporterStyle> m_Style;
};
