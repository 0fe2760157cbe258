/*
 * Finds each cell in the packed buffers by one row-major index and answers an empty text or false
 * when the row or column is out of range.
 */
#include "database/SqlResultChunk.h"

std::optional<size_t> SqlResultChunk::indexOf(int row, int column) const
{
    if (row < 0 || column < 0 || column >= m_columns || row >= rows())
        return std::nullopt;
    return size_t(row) * size_t(m_columns) + size_t(column);
}

QString SqlResultChunk::cell(int row, int column) const
{
    const std::optional<size_t> k = indexOf(row, column);
    if (!k)
        return {};
    // A cell starts where the one before it ends: with ends 3, 3 and 8, cell 2 is the 5 bytes from
    // 3.
    const qsizetype start = *k == 0 ? 0 : m_ends[*k - 1];
    return QString::fromUtf8(m_text.constData() + start, m_ends[*k] - start);
}

bool SqlResultChunk::isNumber(int row, int column) const
{
    const std::optional<size_t> k = indexOf(row, column);
    return k && m_numbers[*k];
}
