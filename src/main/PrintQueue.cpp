/*
 * Writes the lottery's id and its number sets as one text file, with Path and Contents giving
 * Write its target and text.
 */
#include "main/PrintQueue.h"

#include "main/SuggestionOutput.h"
#include "platform/Locations.h"

namespace PrintQueue {

QString Path()
{
    return Locations::dataFolder() + QStringLiteral("/Temp Files/printqueue.dat");
}

QString Contents(const QString &lotteryId, const QStringList &numberSets)
{
    return lotteryId + u'\n' + SuggestionOutput::ListText(numberSets, QStringLiteral("-"));
}

// `error` must not be null: after a failed write its reason is read back and the path put in
// front.
bool Write(const QString &lotteryId, const QStringList &numberSets, QString *error)
{
    if (SuggestionOutput::WriteText(Path(), Contents(lotteryId, numberSets), false, error))
        return true;
    *error = Path() + QStringLiteral(": ") + *error;
    return false;
}

} // namespace PrintQueue
