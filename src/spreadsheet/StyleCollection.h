#pragma once

#include "spreadsheet/ExcelExporterStyle.h"

#include <QHash>
#include <QList>

#include <memory>

class ExcelExporterCell;

// The distinct styles of one save, in the order they were first used, the workbook's
// default style first. A cell whose style is equal (by key) to one already met uses that
// one; otherwise its own style joins and gets the next number (the first cell style is s2).
// Lookups hash the key, so a sheet of many cells with few formats costs one lookup a cell.
class StyleCollection
{
public:
    explicit StyleCollection(std::shared_ptr<ExcelExporterStyle> defaultStyle);

    // The text identifier of the style that `cell` is written with; the first use of a new
    // style numbers it.
    const QString &UseID(ExcelExporterCell &cell) { return m_entries.at(use(cell)).id; }

    QList<std::shared_ptr<ExcelExporterStyle>> inOrder() const;
    // Once the Styles element is written no style can join: a cell of a new style then
    // throws std::logic_error rather than naming a style the document lacks.
    void seal() { m_sealed = true; }
    const ExcelExporterStyle &defaultStyle() const { return *m_entries.first().style; }

private:
    struct Entry
    {
        std::shared_ptr<ExcelExporterStyle> style;
        QString id;
    };

    int use(ExcelExporterCell &cell);
    int useOwnStyle(ExcelExporterCell &cell);

    QList<Entry> m_entries;
    QHash<ExcelExporterStyle::StyleKey, int> m_byKey;
    // Runs of cells share one style object, and cells never given a style are all alike:
    // both skip the key.
    const ExcelExporterStyle *m_lastObject = nullptr;
    int m_lastEntry = -1;
    int m_untouched = -1;
    bool m_sealed = false;
};
