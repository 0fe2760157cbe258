/*
 * Stores a table in flat arrays: append adds a row's texts to one string and records where each
 * cell ends and where the row ends. Reads go through cellIndex, which turns row and column into
 * one cell position, or -1 when out of range. The end offsets, numbers and number flags must keep
 * one entry per cell, so code that adds a cell adds to all three.
 */
#include "analysis/PackedRows.h"

PackedRows::PackedRows(std::initializer_list<QStringList> rows)
{
    for (const QStringList &texts : rows)
        append(texts);
}

void PackedRows::clear()
{
    *this = PackedRows();
}

void PackedRows::reserve(qsizetype rows, qsizetype cells, qsizetype characters)
{
    m_text.reserve(characters);
    m_ends.reserve(rows * cells);
    m_firstCell.reserve(rows + 1);
    m_numbers.reserve(rows * cells);
    m_numbered.reserve(rows * cells);
}

void PackedRows::append(const QStringList &texts, const CellNumbers &numbers)
{
    for (qsizetype column = 0; column < texts.size(); ++column) {
        m_text += texts.at(column);
        m_ends.append(m_text.size());
        const std::optional<double> number = CellNumberAt(numbers, column);
        m_numbers.append(number.value_or(0));
        m_numbered.append(number.has_value());
    }
    // Closes the row. Rows {"a", "bc"} and {"d"} give the text "abcd", cell ends 1, 3, 4 and first
    // cells 0, 2, 3.
    m_firstCell.append(m_ends.size());
}

PackedRows &PackedRows::operator<<(const QStringList &texts)
{
    append(texts);
    return *this;
}

qsizetype PackedRows::cellCount(qsizetype row) const
{
    return row >= 0 && row < size() ? m_firstCell.at(row + 1) - m_firstCell.at(row) : 0;
}

qsizetype PackedRows::cellIndex(qsizetype row, qsizetype column) const
{
    return column >= 0 && column < cellCount(row) ? m_firstCell.at(row) + column : -1;
}

QStringList PackedRows::texts(qsizetype row) const
{
    QStringList cells;
    const qsizetype count = cellCount(row);
    cells.reserve(count);
    for (qsizetype column = 0; column < count; ++column)
        cells.append(cell(row, column));
    return cells;
}

QString PackedRows::cell(qsizetype row, qsizetype column) const
{
    const qsizetype at = cellIndex(row, column);
    if (at < 0)
        return {};
    const qsizetype from = start(at);
    return m_text.mid(from, m_ends.at(at) - from);
}

std::optional<double> PackedRows::number(qsizetype row, qsizetype column) const
{
    const qsizetype at = cellIndex(row, column);
    if (at < 0 || !m_numbered.at(at))
        return std::nullopt;
    return m_numbers.at(at);
}

CellNumbers PackedRows::numbers(qsizetype row) const
{
    CellNumbers numbers;
    const qsizetype count = cellCount(row);
    for (qsizetype column = 0; column < count; ++column)
        if (const std::optional<double> value = number(row, column)) {
            // Growing to `column` fills skipped cells with empty entries, so the value lands at
            // its own index. Numbers in cells 0 and 2 of four give a list of three.
            numbers.resize(column);
            numbers.append(value);
        }
    return numbers;
}

void PackedRows::setCell(qsizetype row, qsizetype column, const QString &text, std::optional<double> number)
{
    const qsizetype at = cellIndex(row, column);
    if (at < 0)
        return;
    const qsizetype from = start(at);
    // The change in length, negative when the new text is shorter. It is taken before the offsets
    // move, since both ends of the old text come from them.
    const qsizetype grown = text.size() - (m_ends.at(at) - from);
    m_text.replace(from, m_ends.at(at) - from, text);
    // The changed cell's own end shifts as well, so the loop starts at `at`; its start is the
    // previous cell's end and stays put.
    for (qsizetype later = at; later < m_ends.size(); ++later)
        m_ends[later] += grown;
    m_numbers[at] = number.value_or(0);
    m_numbered[at] = number.has_value();
}

PackedRows PackedRows::picked(const QList<int> &rows) const
{
    PackedRows result;
    // Reserves by the average number of cells per row, and avoids dividing by zero for an empty
    // table.
    result.reserve(rows.size(), size() > 0 ? m_ends.size() / size() : 0, m_text.size());
    for (const int row : rows) {
        // Copies cell by cell because text offsets differ in the result. Rows are read without a
        // range check, unlike in cell(); an index may repeat and its row is then copied again.
        for (qsizetype at = m_firstCell.at(row); at < m_firstCell.at(row + 1); ++at) {
            result.m_text += QStringView(m_text).mid(start(at), m_ends.at(at) - start(at));
            result.m_ends.append(result.m_text.size());
            result.m_numbers.append(m_numbers.at(at));
            result.m_numbered.append(m_numbered.at(at));
        }
        result.m_firstCell.append(result.m_ends.size());
    }
    return result;
}
