/*
 * Turns the user's choice of how many suggestions to make into a request, decides whether the
 * drawings allow the run, and words the messages around it. A request comes from a list entry or a
 * typed count; its count and wheel flag later decide whether Shortfall has something to report and
 * which reason it gives. CheckDepth belongs before a run, while CountLabel and Shortfall need the
 * number of suggestions shown after it. The functions keep no state between calls and return their
 * texts to the caller instead of showing them.
 */
#include "main/RunRequest.h"

#include "core/Folders.h"
#include "main/Game.h"
#include "platform/Locations.h"
#include "platform/NumberFormat.h"

#include <QDir>
#include <QLocale>

#include <algorithm>

namespace RunRequest {

namespace {

// The count list's mask takes six digits; nothing asks for more.
constexpr double kMostSuggestions = 999999;

const QString kTwoLineEnds = QStringLiteral("\n\n");

int countOf(QString head)
{
    // Grouping marks go before the number is read, both the comma of the list's own texts and the
    // mark of the user's locale, so "1,234" counts as 1234.
    head.remove(QLatin1Char(','));
    head.remove(QLocale().groupSeparator());
    // A count typed in the user's own digits ("١٠٠" under ar_EG) counts as well.
    const double value = Val(PlainFromUserText(head));
    // The cap is applied while the value is still a double, because converting one too large for
    // an int is undefined. Fractions are cut, so 2.7 gives 2, and anything below 1 gives 0, which
    // callers take as no count.
    return value >= 1 ? int(std::min(value, kMostSuggestions)) : 0;
}

// A wheel covers the drawn numbers only as a whole: once the filters take some of its tickets,
// what it promised no longer holds, and the user must not play the rest believing it does.
QString wheelCutReason(int shown, const Request &request)
{
    // The request's text is the wheel's description: "9 wheeled suggestions (2 numbers match if
    // 3/17 numbers drawn)".
    const qsizetype open = request.text.indexOf(QLatin1Char('('));
    // Searching from the end keeps brackets nested inside the guarantee. Without a proper pair the
    // guarantee stays empty, and the message below leaves out its bracketed part.
    const qsizetype close = request.text.lastIndexOf(QLatin1Char(')'));
    const QString guarantee = open >= 0 && close > open ? request.text.mid(open + 1, close - open - 1) : QString();
    return QStringLiteral("This is because the filters you chose removed some of the wheeled suggestions. ") +
           Format(std::max(shown, 0), u"###,##0") + QStringLiteral(" of the wheel's ") +
           Format(request.count, u"###,###") + QStringLiteral(" tickets are left, so the wheel's guarantee") +
           (guarantee.isEmpty() ? QString() : QStringLiteral(" (") + guarantee + u')') +
           QStringLiteral(" no longer holds.");
}

} // namespace

QString OtherCountItem()
{
    // The last row of ProjectionRules::DiscreteSuggestionItems carries the same text; change both
    // together, or a comparison with this one no longer finds that row.
    return QStringLiteral("(Other Discrete Suggestions)");
}

Request FromItem(const QString &item)
{
    // Cutting at the first blank keeps later numbers out of the count: "9 wheeled suggestions (2
    // numbers match if 3/17 numbers drawn)" is read as "9". An entry without a blank is read
    // whole.
    const qsizetype blank = item.indexOf(QLatin1Char(' '));
    return {item, countOf(blank < 0 ? item : item.left(blank)), item.contains(QLatin1String("wheel"))};
}

Request FromTypedCount(const QString &answer)
{
    const int count = countOf(answer);
    // Text and count are replaced together, so the fallback request doesn't carry an unreadable
    // answer beside a count of 25.
    if (count == 0)
        return {QStringLiteral("25"), 25, false};
    // The text stays as typed even when countOf has capped the count, so calculations should use
    // count.
    return {answer, count, false};
}

std::optional<Refusal> CheckDepth(int drawings, int scope, int perLevel, int depth, int highestAllowed)
{
    // Five levels at 30 drawings each need 150; a scope of exactly 150 passes.
    const int needed = perLevel * depth;
    if (scope >= needed)
        return std::nullopt;
    const QString n = Format(needed, u"##,##0");
    const QString padder =
        QStringLiteral("If not possible, consider using the Data Padder function to add statistically "
                       "neutral random 'drawings' temporarily to allow suggestion generation.");
    // This test has to come first: only when some drawings lie outside the scope can an earlier
    // starting date help. The branches after it can rely on the scope being the whole history.
    if (drawings != scope)
        return Refusal{QStringLiteral("You need ") + n +
                           QStringLiteral(" past drawings entered before a meaningful analysis can be "
                                          "generated at the Neural Depth level you chose. Please either "
                                          "decrease the Neural Depth or increase the Scope by choosing an "
                                          "earlier starting date."),
                       false};
    if (drawings == 0)
        return Refusal{QStringLiteral("You need at least ") + n +
                           QStringLiteral(" prior drawings into the database before suggestions can be "
                                          "generated. ") +
                           kTwoLineEnds +
                           QStringLiteral("Please enter or import prior drawings, if possible. ") + padder,
                       true, needed};
    // There are drawings here, but too few for a single level, so lowering the depth can't help.
    // Like the empty history, this offers the padder and passes on the full number needed.
    if (highestAllowed == 0)
        return Refusal{QStringLiteral("You need more prior drawings entered (at least ") + n +
                           QStringLiteral(") before any suggestions can be generated.") + kTwoLineEnds +
                           QStringLiteral("Please enter or import more prior drawings, if possible. ") +
                           padder,
                       true, needed};
    // What remains is a history that supports some depth, just not the chosen one. With 100
    // drawings at 30 a level and depth 5, the caller's highestAllowed would be 3, and the message
    // names it instead of offering the padder.
    return Refusal{
        QStringLiteral("You need ") + n +
            QStringLiteral(" past drawings entered before a meaningful analysis can be generated "
                           "at the Neural Depth level you chose. Please set the Neural Depth to ") +
            QString::number(highestAllowed) + QStringLiteral(" or less.") + kTwoLineEnds +
            QStringLiteral("Alternatively, add more prior drawings into the history, if possible."),
        false};
}

QString Suffix(const QString &lotteryName, const QString &drawingDate)
{
    return QStringLiteral(" for ") + lotteryName + QStringLiteral(" for the drawing on ") + drawingDate +
           QLatin1Char('.');
}

QString CountLabel(int shown, const QString &suffix)
{
    // Zero and negative counts share a fixed text that leaves out the suffix, so no lottery or
    // date is named when nothing is listed.
    if (shown <= 0)
        return QStringLiteral("0 suggestions shown.");
    if (shown == 1)
        return QStringLiteral("1 suggestion shown") + suffix;
    return Format(shown, u"###,###") + QStringLiteral(" suggestions shown") + suffix;
}

bool EngineAnalyses(int lotteryType)
{
    return lotteryType >= 0 && lotteryType <= 16 && lotteryType != 2;
}

std::optional<QString> Shortfall(int shown, const Request &request, const Game &game, qint64 poolLimit)
{
    if (shown >= request.count)
        return std::nullopt;
    // The reasons run from the most specific to the most general, and the first match wins. An
    // unsupported type comes first because no change of filters or sectors could help it. A cut
    // wheel comes before the pool limit because the user must learn that its guarantee is gone. A
    // poolLimit of 0 means that no limit was reported, which leaves the sector and filter
    // explanations.
    QString reason;
    if (!EngineAnalyses(game.GameType))
        reason =
            QStringLiteral("This is because suggestions cannot be generated for lotteries of this type.");
    else if (request.wheels)
        reason = wheelCutReason(shown, request);
    else if (poolLimit > 0)
        reason = QStringLiteral("This is because the number pools of this analysis cannot give more "
                                "different suggestions: they hold ") +
                 Format(double(poolLimit), u"###,###,###,###,###") + QStringLiteral(" at most.");
    else if (game.IsPick)
        reason = QStringLiteral("This is because the number of sectors you chose limited the size of the "
                                "pools, resulting in limiting the number of suggestions.");
    else
        reason = QStringLiteral("This is because the filters you chose removed some of the suggestions, "
                                "and/or choosing too many sectors.");
    return QStringLiteral("Not all of your requested suggestions were generated. ") + reason;
}

QString StartMessage(int priority, const QString &time)
{
    return QStringLiteral("Starting thread at priority ") + QString::number(priority) +
           QStringLiteral(" at ") + time + QStringLiteral("...");
}

QThread::Priority ThreadPriority(int setting)
{
    // The bands are up to 2, 3 to 4, exactly 5, 6 to 10, and above 10. Settings outside the
    // documented range fall into the nearest end band instead of being rejected.
    if (setting <= 2)
        return QThread::LowestPriority;
    if (setting <= 4)
        return QThread::LowPriority;
    if (setting == 5)
        return QThread::NormalPriority;
    if (setting <= 10)
        return QThread::HighPriority;
    return QThread::HighestPriority;
}

int PollPeriod(int setting)
{
    // A setting of 0 becomes 10 and one of 1000 becomes 500, so a stored value can't cause a busy
    // loop or a very slow response.
    return std::clamp(setting, 10, 500);
}

QString RunLogPath(const QString &lotteryName)
{
    // Only the lottery name goes through SafeFileName; the "Logs/" prefix is added outside it so
    // that its separator stays a folder separator. This builds the path and doesn't create the
    // folder.
    return QDir(Locations::dataFolder())
        .filePath(QStringLiteral("Logs/") + GlobalModule::SafeFileName(lotteryName) + QStringLiteral(".txt"));
}

QString RunLogFailure(const QString &path)
{
    return QStringLiteral("The run log could not be created:\n\n") + path +
           QStringLiteral(
               "\n\nNo suggestions are generated until it can be, or until logging is turned off in "
               "the Preferences.");
}

QString BusyMessage()
{
    return QStringLiteral(
        "You cannot start more suggestion generation until the current suggestion process is "
        "finished (or unless you press the 'Stop' button).");
}

QString StoppedMessage()
{
    return QStringLiteral("Suggestion process stopped by user.");
}

QString FinishedMessage()
{
    return QStringLiteral("Analysis and Number Suggestion Generation is Finished.");
}

} // namespace RunRequest
