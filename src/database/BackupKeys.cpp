/*
 * Reports a date that comes up twice in one drawing table, either against every date met or
 * against the last one alone, with the same wording for both.
 */
#include "database/BackupKeys.h"

#include <algorithm>

namespace BackupKeys {

QString SecondDrawingProblem(QByteArrayView date)
{
    QString problem = QStringLiteral("holds two drawings of the date \"%1\"").arg(QString::fromUtf8(date));
    if (date.isEmpty())
        problem += QStringLiteral(" (a drawing without a date is written with that one)");
    return problem;
}

QString Dates::add(QByteArrayView date)
{
    const QByteArray key = date.toByteArray();
    if (!m_seen.contains(key)) {
        m_seen.insert(key);
        return {};
    }
    return SecondDrawingProblem(date);
}

QString LastDate::add(QByteArrayView date)
{
    // Without m_any, a first drawing with an empty date would equal the still empty m_last and be
    // refused as a repeat.
    if (m_any && date == m_last)
        return SecondDrawingProblem(date);
    m_last.resize(date.size()); // keeps its room: no allocation per drawing
    std::copy(date.begin(), date.end(), m_last.begin());
    m_any = true;
    return {};
}

} // namespace BackupKeys
