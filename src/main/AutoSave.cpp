/*
 * Writes a run's suggestions to a text file named after the lottery and the current time stamp.
 */
#include "main/AutoSave.h"

#include "core/Dates.h"
#include "core/SuggestionOutput.h"
#include "platform/Locations.h"

namespace AutoSave {

QString FilePath(const QString &lotteryName, const QString &stamp)
{
    return Locations::dataFolder() + QStringLiteral("/Suggestions/") +
           SuggestionOutput::SuggestionsFileName(lotteryName, stamp);
}

bool Save(const QString &lotteryName, const QStringList &suggestions, QString *error)
{
    // Built once, so a failure names the very path that was tried; `error` must not be null,
    // because that path is put before its text.
    const QString path = FilePath(lotteryName, GlobalModule::GenDateStamp());
    if (SuggestionOutput::WriteText(path, SuggestionOutput::ListText(suggestions, QStringLiteral("-")),
                                    SuggestionOutput::AppendsOnConflict(), error))
        return true;
    *error = path + QStringLiteral(": ") + *error;
    return false;
}

} // namespace AutoSave
