#pragma once

#include <QString>
#include <QThread>

#include <optional>

struct Game;

// The decisions of the main window's run control that need no window: what the chosen
// entry of the count list asks for, whether the drawings in scope allow the chosen depth,
// and the texts the window shows about a run.
namespace RunRequest {

// What a run is asked to produce.
struct Request
{
    QString text;        // RequestedSuggestions: the entry's text, or the typed count
    int count = 0;       // NumberOfRequestedSuggestions
    bool wheels = false; // UsingWheels: the text names a wheel
};

// The entry that makes Start ask for the count.
QString OtherCountItem();
// The request of an entry of the count list: the count is the number in front of its first
// blank (a wheel's ticket count, digit grouping allowed), and any text containing "wheel" is
// a wheel.
Request FromItem(const QString &item);
// The request of a count typed after "(Other Discrete Suggestions)"; an answer that reads as
// no count (0, empty, cancelled) asks for 25.
Request FromTypedCount(const QString &answer);

// Why Start refuses: the message, and whether the Data Padder is offered with it, asking for
// the drawings the run needs.
struct Refusal
{
    QString message;
    bool offerPadder = false;
    int drawingsRequired = 0;
};
// Nothing when the `scope` drawings in scope are at least `perLevel` × `depth`; otherwise
// the first matching reason: the scope starts after the first of the `drawings` drawings,
// the history is empty, the history holds not one level, or a lower depth would do
// (`highestAllowed`).
std::optional<Refusal> CheckDepth(int drawings, int scope, int perLevel, int depth, int highestAllowed);

// " for <lottery> for the drawing on <date>." — the tail of the count label.
QString Suffix(const QString &lotteryName, const QString &drawingDate);
// "0 suggestions shown.", "1 suggestion shown" + suffix, "1,234 suggestions shown" + suffix.
QString CountLabel(int shown, const QString &suffix);
// The message for a run that listed fewer suggestions than it was asked for; nothing when
// it listed enough. The reason names the lottery's type when the engine makes no
// suggestions for it at all, and the pools when `poolLimit` (the run's RunResult::PoolLimit)
// says they ran out of different suggestions, rather than blaming the filters.
std::optional<QString> Shortfall(int shown, const Request &request, const Game &game, qint64 poolLimit = 0);

// Whether the suggestion engine analyses lotteries of `lotteryType`. Type 2 (two separate
// bonus pools) is read but never analysed, so its runs end without suggestions.
bool EngineAnalyses(int lotteryType);

// "Starting thread at priority 5 at <time>..."
QString StartMessage(int priority, const QString &time);
// The thread priority of the setting (1 to 20, 5 the normal one).
QThread::Priority ThreadPriority(int setting);
// The poll period in milliseconds: the setting, kept within 10 to 500.
int PollPeriod(int setting);

// The run log of the lottery: "<name>.txt" in the "Logs" folder of the data folder, the name
// made safe so that the file stays inside that folder.
QString RunLogPath(const QString &lotteryName);

// Messages of the run control.
QString RunLogFailure(const QString &path);
QString BusyMessage();
QString StoppedMessage();
QString FinishedMessage();

} // namespace RunRequest
