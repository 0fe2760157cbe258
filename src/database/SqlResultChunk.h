#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// Rows of a query result as the SQL window keeps them: the cells' text in UTF-8, one after the
// other in one buffer, with the end of each cell and whether SQLite held it as a number
// (INTEGER or REAL) rather than as a text that may look like one. A row costs its text and
// eight bytes and a bit a cell (a row of QStrings costs some 550 bytes). A chunk never changes
// once made, so a worker may read it while the window shows it.
class SqlResultChunk
{
public:
    explicit SqlResultChunk(int columns) : m_columns(columns) {}

    // The next cell of the row being added; the row is whole after `columns` cells.
    void addCell(QByteArrayView utf8, bool isNumber)
    {
        m_text.append(utf8);
        m_ends.push_back(m_text.size());
        m_numbers.push_back(isNumber);
    }

    // Gives back the buffers' reserve, once the chunk is whole.
    void squeeze()
    {
        m_text.squeeze();
        m_ends.shrink_to_fit();
        m_numbers.shrink_to_fit();
    }

    int columns() const { return m_columns; }
    int rows() const { return m_columns > 0 ? int(m_ends.size() / size_t(m_columns)) : 0; }
    QString cell(int row, int column) const;
    // The cell's value was a number; false out of range.
    bool isNumber(int row, int column) const;
    // The memory the chunk holds, its buffers' reserve included.
    qsizetype bytes() const
    {
        return m_text.capacity() + qsizetype(m_ends.capacity() * sizeof(qsizetype)) +
               qsizetype(m_numbers.capacity() / 8);
    }

private:
    // The index of a cell in the buffers; none out of range.
    std::optional<size_t> indexOf(int row, int column) const;

    int m_columns;
    QByteArray m_text;
    std::vector<qsizetype> m_ends;
    std::vector<bool> m_numbers;
};
