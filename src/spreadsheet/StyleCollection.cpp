/*
 * Gathers the distinct styles of a save and finds a cell's entry by the cheapest way that fits:
 * the style object met last, the entry shared by unstyled cells, or else a lookup by key.
 */
#include "spreadsheet/StyleCollection.h"

#include "spreadsheet/ExcelExporterCell.h"

#include <stdexcept>

StyleCollection::StyleCollection(std::shared_ptr<ExcelExporterStyle> defaultStyle)
{
    // Read before the move: the braces below are evaluated left to right, so the pointer would be
    // null by the time the id was taken.
    const QString id = defaultStyle->ID();
    m_entries.append({std::move(defaultStyle), id});
}

QList<std::shared_ptr<ExcelExporterStyle>> StyleCollection::inOrder() const
{
    QList<std::shared_ptr<ExcelExporterStyle>> styles;
    for (const Entry &entry : m_entries)
        styles.append(entry.style);
    return styles;
}

int StyleCollection::use(ExcelExporterCell &cell)
{
    if (cell.hasStyle()) {
        const ExcelExporterStyle *own = cell.Style().get();
        if (own != m_lastObject) {
            m_lastObject = own;
            m_lastEntry = useOwnStyle(cell);
        }
        return m_lastEntry;
    }
    if (m_untouched < 0)
        m_untouched = useOwnStyle(cell);
    return m_untouched;
}

int StyleCollection::useOwnStyle(ExcelExporterCell &cell)
{
    const std::shared_ptr<ExcelExporterStyle> own = cell.Style();
    const ExcelExporterStyle::StyleKey key = own->Key(defaultStyle());
    const auto found = m_byKey.constFind(key);
    if (found != m_byKey.constEnd())
        return *found;
    // Checked after the lookup, so streamed cells with a known style still pass once sealed.
    if (m_sealed)
        throw std::logic_error("a streamed row's cell carries a style its sheet's samples lack");
    // With only the default style present the size is 1, so the new style gets number 2 and index
    // 1.
    own->ID(int(m_entries.size()) + 1);
    m_entries.append({own, own->ID()});
    m_byKey.insert(key, int(m_entries.size()) - 1);
    return int(m_entries.size()) - 1;
}
