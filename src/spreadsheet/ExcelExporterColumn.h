#pragma once

#include <QString>

class XmlWriter;

// One column definition of a sheet: its width, or automatic width.
class ExcelExporterColumn
{
public:
    ExcelExporterColumn() = default;

    bool AutoFitWidth = false;
    int Width = 0; // points, written when AutoFitWidth is false
    // "String", or "Number" after DefineNumeric; a note for tools, not written.
    QString DataType = QStringLiteral("String");

    void DefineNumeric() { DataType = QStringLiteral("Number"); }

    void GenerateXml(XmlWriter &xml) const;
};
