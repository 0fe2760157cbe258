/*
 * Carries a catalogue reply from the page text into LOTDEF and words the result for the user.
 * Apply has ReadCatalogue take the page apart, stores the entries one by one and gathers the
 * counts and refusals in an Outcome, from which the message functions build their texts. They only
 * return text; showing it is left to the caller.
 */
#include "lottery/CatalogueRefresh.h"

#include "lottery/Catalogue.h"
#include "lottery/ServiceReplies.h"

namespace CatalogueRefresh {

Outcome Apply(Database &db, const QString &page)
{
    const ServiceReplies::CatalogueReply reply = ServiceReplies::ReadCatalogue(page);
    Outcome outcome;
    outcome.announced = reply.announced;
    outcome.complete = reply.complete;
    // Starts with the entries the reader refused; those the database refuses are added below, so
    // one list covers both.
    outcome.refused = reply.refused;
    outcome.damage = reply.damage;
    // A failed entry does not stop the loop, and those already committed stay. Of five entries
    // with one failure, four are added and current() is false.
    for (const CatalogueEntry &entry : reply.entries) {
        QString error;
        if (Catalogue::Upsert(db, entry, &error))
            ++outcome.added;
        else
            outcome.refused << QStringLiteral("\"%1\" (%2): %3").arg(entry.name, entry.lotId, error);
    }
    return outcome;
}

QString CountMessage(int added)
{
    if (added <= 0)
        return QStringLiteral("Your lottery setups are already up-to-date.");
    const QString first = QStringLiteral("The lottery list has been brought up to date.\n\n");
    if (added == 1)
        return first + QStringLiteral("One lottery was added or changed.");
    return first + QString::number(added) + QStringLiteral(" lotteries were added or changed.");
}

QString RefusedMessage(const Outcome &outcome)
{
    if (outcome.refused.isEmpty() && outcome.complete)
        return {};
    QString text = QStringLiteral("Some lottery setups the data service sent were not added:\n\n") +
                   outcome.refused.join(QLatin1Char('\n'));
    // A reply cut short with no entry refused has an empty list above, so the extra line break is
    // left out.
    if (!outcome.complete)
        text += (outcome.refused.isEmpty() ? QString() : QStringLiteral("\n")) +
                QStringLiteral("The reply ended before all announced lottery setups had arrived.");
    return text + QStringLiteral("\n\nRefresh the list again later to get them.");
}

// The reason is placed inside a sentence and followed by a full stop, so `damage` should come
// without one.
QString DamagedMessage(const QString &damage)
{
    return QStringLiteral("The data service's reply is damaged: ") + damage +
           QStringLiteral(". Nothing was changed.\n\nRefresh the list again later.");
}

QString FailureMessage(const QString &reason)
{
    return QStringLiteral("Unable to connect to remote database! ") + reason + QStringLiteral("\n\nPlease try again later.");
}

} // namespace CatalogueRefresh
