#include "database/DateCheck.h"

#include "core/Dates.h"
#include "core/Schema.h"
#include "database/LotteryTableName.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"

#include <algorithm>
#include <utility>

namespace DateCheck {

namespace {
// The number that a part of the date begins with, as the rest of the program reads numbers.
int partOf(QStringView date, qsizetype from, qsizetype length)
{
    return SaturatedInt(Val(date.mid(from, length)));
}
} // namespace

bool IsValidDate(QStringView date, QStringView today)
{
    if (date.size() != 10)
        return false;
    if (date.compare(today, Qt::CaseSensitive) > 0)
        return false;
    const int month = partOf(date, 5, 2);
    if (month < 1 || month > 12)
        return false;
    const int day = partOf(date, 8, 2);
    return day >= 1 && day <= GlobalModule::MonthLength(month, partOf(date, 0, 4));
}

QString Entry(const QString &lottery, QStringView date)
{
    return lottery + QStringLiteral(" (") + date.toString() + QStringLiteral(") has an invalid date.\n\n");
}

QString ErrorCountText(int errors)
{
    const QString number = Format(errors, u"#,###,##0");
    return number + (errors == 1 ? QStringLiteral(" error found.") : QStringLiteral(" errors found."));
}

} // namespace DateCheck

DateCheckRun::DateCheckRun(Database &db, QString today) : m_db(db), m_today(std::move(today))
{
    const auto rs = m_db.SQLSelect(QStringLiteral("select LOTTERYTABLE, LOTTERYNAME from LOTTERIES"));
    if (!rs)
        return;
    for (const QVector<QVariant> &row : rs->rows())
        m_lotteries.append({row.value(0).toString(), row.value(1).toString()});
}

bool DateCheckRun::AtEnd() const
{
    return m_tableRow >= m_dates.size() && m_lottery + 1 >= m_lotteries.size();
}

QString DateCheckRun::CurrentTable() const
{
    return m_lottery >= 0 && m_lottery < m_lotteries.size() ? m_lotteries.at(m_lottery).table : QString();
}

bool DateCheckRun::openNext()
{
    m_dates.clear();
    m_tableRow = 0;
    if (m_lottery + 1 >= m_lotteries.size())
        return false;
    const Lottery &lottery = m_lotteries.at(++m_lottery);
    // The name comes from data: it reaches SQL only when it is one of ours, and quoted.
    if (const QString problem = LotteryTableName::Problem(lottery.table); !problem.isEmpty()) {
        m_refused.append(QStringLiteral("%1: %2").arg(lottery.name, problem));
        return true;
    }
    // A view in the table's place would run its own query here.
    if (const QString problem = Schema::DrawingTableReadProblem(m_db, lottery.table); !problem.isEmpty()) {
        m_refused.append(QStringLiteral("%1: its drawing table %2 is not one the program made (%3)")
                             .arg(lottery.name, lottery.table, problem));
        return true;
    }
    const auto rows = Statement::Prepare(m_db, QStringLiteral("select DRAWDATE from ") +
                                                   Database::QuoteMainTable(lottery.table));
    if (!rows)
        return true; // a table that cannot be read is passed over, as one without drawings
    while (rows->Next() == Statement::Step::Row)
        m_dates.append(rows->Text(0).left(10));
    return true;
}

QString DateCheckRun::Step(int rows)
{
    QString found;
    while (rows > 0) {
        if (m_tableRow >= m_dates.size() && !openNext())
            break;
        const qsizetype end = std::min<qsizetype>(m_dates.size(), m_tableRow + qsizetype(rows));
        rows -= int(end - m_tableRow);
        const QString &name = m_lotteries.at(m_lottery).name;
        for (; m_tableRow < end; ++m_tableRow) {
            const QString &date = m_dates.at(m_tableRow);
            if (!DateCheck::IsValidDate(date, m_today)) {
                ++m_errors;
                found += DateCheck::Entry(name, date);
            }
        }
        // An empty or unreadable table still counts as a step, so a long list of them moves
        // the progress on too.
        if (m_dates.isEmpty())
            --rows;
    }
    return found;
}

QString DateCheckRun::RunAll()
{
    QString report;
    while (!AtEnd())
        report += Step(100000);
    return report;
}
