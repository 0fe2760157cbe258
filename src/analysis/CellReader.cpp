/*
 * Reads cell texts as numbers by copying plain ones into a small ASCII buffer for std::from_chars.
 * The constructor decides once whether the locale's signs allow this. A text that strays from the
 * expected form goes whole to CDbl, so the short path never has to judge unusual input.
 */
#include "analysis/CellReader.h"

#include "platform/NumberFormat.h"

#include <charconv>

CellReader::CellReader(const QLocale &locale) : m_locale(locale)
{
    const QString point = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    const QString minus = locale.negativeSign();
    m_direct = point.size() == 1 && group.size() == 1 && minus.size() == 1 && point != group &&
               !point[0].isDigit() && !group[0].isDigit() && !group[0].isSpace();
    if (m_direct) {
        m_point = point[0];
        m_group = group[0];
        m_minus = minus[0];
    }
}

double CellReader::operator()(const QString &text) const
{
    if (!m_direct)
        return CDbl(text, nullptr, m_locale);
    // [minus] digits in groups of three [point digits], as the pictures write them.
    char buffer[64];
    qsizetype length = 0;
    qsizetype at = 0;
    const qsizetype size = text.size();
    if (at < size && text[at] == m_minus)
        buffer[length++] = '-', ++at;
    int groupDigits = 0;
    bool grouped = false;
    bool digits = false;
    // Stopping at 60 leaves room in the buffer for the point; a longer text ends with at short of
    // size and goes to CDbl.
    for (; at < size && length < 60; ++at) {
        const QChar c = text[at];
        if (c >= u'0' && c <= u'9') {
            buffer[length++] = char(c.unicode());
            ++groupDigits;
            digits = true;
        } else if (c == m_group && digits && (grouped ? groupDigits == 3 : groupDigits <= 3)) {
            // The first group may have one to three digits, later ones exactly three: "1,234,567"
            // passes, while "1234,567" stops at its comma.
            grouped = true;
            groupDigits = 0;
        } else {
            break;
        }
    }
    // The last group has no separator after it to check it, so "1,23" is caught here.
    const bool groupsWhole = !grouped || groupDigits == 3;
    if (at < size && text[at] == m_point && groupsWhole) {
        buffer[length++] = '.';
        for (++at; at < size && length < 60 && text[at] >= u'0' && text[at] <= u'9'; ++at) {
            buffer[length++] = char(text[at].unicode());
            digits = true;
        }
    }
    if (at != size || !digits || !groupsWhole)
        return CDbl(text, nullptr, m_locale);
    double value = 0;
    const auto result = std::from_chars(buffer, buffer + length, value);
    return result.ec == std::errc() && result.ptr == buffer + length ? value : CDbl(text, nullptr, m_locale);
}
