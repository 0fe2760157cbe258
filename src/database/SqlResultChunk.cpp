#include "database/SqlResultChunk.h"

QString SqlResultChunk::cell(int row, int column) const
{
    if (row < 0 || column < 0 || column >= m_columns || row >= rows())
        return {};
    const size_t k = size_t(row) * size_t(m_columns) + size_t(column);
    const qsizetype start = k == 0 ? 0 : m_ends[k - 1];
    return QString::fromUtf8(m_text.constData() + start, m_ends[k] - start);
}
