/*
 * Puts questions to the user through the prompt layer and turns each reply into a plain string or
 * number. Each routine fills a TextInput or ChoiceInput, waits for the reply and maps a cancelled
 * or out-of-range one to an empty text or 0. All three bodies run inside Trap, which reports a
 * thrown error and returns the same neutral value, so callers see no difference between a cancel
 * and a reported error.
 */
#include "core/Dialogs.h"

#include "core/Connection.h"
#include "core/ErrorReporting.h"
#include "core/LotteryLists.h"
#include "platform/Prompt.h"

#include <QStringList>

namespace GlobalModule {

namespace {

// What the lottery chooser says when its mode lists no lottery.
QString noLotteryMessage(int mode)
{
    // Modes that share a label share the wording, so 2 and 6 both speak of pick-type lotteries.
    // GetLotteryTableName turns away modes outside 1 to 7 first, so its calls do not reach the
    // default.
    switch (mode) {
    case 1:
        return QStringLiteral("You do not have any lotto-type lotteries set up.");
    case 2:
    case 6:
        return QStringLiteral("You do not have any pick-type lotteries set up.");
    case 3:
    case 5:
    case 7:
        return QStringLiteral("You do not have any lotteries set up.");
    case 4:
        return QStringLiteral("You do not have any virtual lotteries set up.");
    default:
        return {};
    }
}

} // namespace

QString InputBox(const QString &prompt, const QString &defaultValue, int limit, const QString &mask,
                 const QString &title)
{
    return Trap("09B", [&] {
        TextInput input;
        input.title = title;
        input.prompt = prompt;
        input.defaultValue = defaultValue;
        input.maxLength = limit;
        input.mask = mask;
        const QString answer = Prompt::get().inputText(input).value_or(QString());
        // The whole answer is compared, so a longer text that merely contains this character is
        // returned unchanged.
        if (answer == QString(QChar(3)))
            return QString();
        return answer;
    });
}

int CustomPopUp(const QString &title, const QString &prompt, const QString &buttonCaption,
                const QString &choices)
{
    // Leaves Modul to its caller; the code only names this routine in a report.
    return Trap(
        "423",
        [&] {
            ChoiceInput input;
            input.title = title;
            input.prompt = prompt;
            input.buttonCaption = buttonCaption;
            // Entries as given: not trimmed, empty ones between two commas kept.
            if (!choices.isEmpty())
                input.choices = choices.split(QLatin1Char(','));
            const std::optional<int> chosen = Prompt::get().choose(input);
            // With no choices the size is 0, so any index is refused here and the result is 0.
            if (!chosen || *chosen < 0 || *chosen >= input.choices.size())
                return 0;
            // 0 already means no choice, so positions move up by one: for "A,,B", picking B gives
            // index 2 and returns 3.
            return *chosen + 1;
        },
        0, false);
}

QString GetLotteryTableName(int mode)
{
    return Trap("421", [&] {
        // A mode the chooser does not know would show an empty list with an empty message.
        if (mode < 1 || mode > 7) {
            Prompt::message(
                QStringLiteral("The lottery chooser was asked for mode %1, but it knows only the modes 1 to 7.")
                    .arg(mode));
            return QString();
        }
        Database &database = Connection();
        ChoiceInput input;
        input.title = QStringLiteral("Select Lottery");
        input.prompt = QStringLiteral("Select Lottery:");
        input.buttonCaption = QStringLiteral("Select");
        input.placeholder = LotteryPlaceholder();
        input.choices = ChooserLotteryNames(mode);
        input.emptyMessage = noLotteryMessage(mode);
        const std::optional<int> chosen = Prompt::get().choose(input);
        if (!chosen || *chosen < 0 || *chosen >= input.choices.size())
            return QString();
        // The name is bound to the placeholder, so quotes in it cannot break the statement.
        const auto rows =
            database.SQLSelect(QStringLiteral("SELECT LOTTERYTABLE FROM LOTTERIES WHERE LOTTERYNAME = ?"),
                               {input.choices.at(*chosen)});
        // A missing result is an error, reported by Trap as type '06' in module '421'; a result
        // without rows is not, and gives the empty text.
        if (!rows)
            throw NilObjectException("the lottery could not be looked up");
        return rows->atEnd() ? QString() : rows->IdxField(1).toString();
    });
}

} // namespace GlobalModule
