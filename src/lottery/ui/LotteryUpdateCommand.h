#pragma once

#include <QString>
#include <QStringList>

struct Game;

// The main window's Update button: brings the chosen built-in lottery's drawings up to date
// from the data service, refreshes the drawing history and disables the button.
namespace LotteryUpdateCommand {

// Makes Update reach the command through its name "LotteryUpdate".
void Register();

// Runs the update of `game` shown as `lotteryName`, with the wait cursor while it lasts, and
// tells the user the outcome; without a data service it offers the import window instead. True
// when the history may have changed (it should be reloaded).
bool Run(const Game &game, const QString &lotteryName);

} // namespace LotteryUpdateCommand
