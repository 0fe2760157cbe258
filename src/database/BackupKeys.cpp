#include "database/BackupKeys.h"

#include <algorithm>

namespace BackupKeys {

namespace {

QString quotedKey(QStringView text)
{
    return QLatin1Char('"') + text.toString() + QLatin1Char('"');
}

// Empty when `key` is new to `seen`, which then holds it; else the problem, in the words of
// `what` ("is named %1").
QString firstOf(QHash<QString, QString> &seen, QStringView key, const QString &what)
{
    const QString folded = key.toString().toCaseFolded();
    const auto it = seen.constFind(folded);
    if (it == seen.cend()) {
        seen.insert(folded, key.toString());
        return {};
    }
    QString problem = QStringLiteral("a second lottery ") + what.arg(quotedKey(key));
    if (*it != key)
        problem += QStringLiteral(" (as %1 does: they differ only in case)").arg(quotedKey(*it));
    return problem;
}

} // namespace

QString Lotteries::add(QStringView table, QStringView lotId, QStringView name)
{
    QString problem = firstOf(m_tables, table, QStringLiteral("names the drawing table %1"));
    if (problem.isEmpty())
        problem = firstOf(m_ids, lotId, QStringLiteral("has the LOTID %1"));
    if (problem.isEmpty())
        problem = firstOf(m_names, name, QStringLiteral("is named %1"));
    return problem;
}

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
    if (m_any && date == m_last)
        return SecondDrawingProblem(date);
    m_last.resize(date.size()); // keeps its room: no allocation per drawing
    std::copy(date.begin(), date.end(), m_last.begin());
    m_any = true;
    return {};
}

} // namespace BackupKeys
