/*
 * Connects the "LotteryUpdate" feature to the online update of the lottery chosen in the main
 * window. The opener loads that lottery's Game, Run turns it into an update target, performs the
 * update and shows the messages, and a true result makes the main window reload its drawings.
 */
#include "lottery/ui/LotteryUpdateCommand.h"

#include "core/Connection.h"
#include "core/ErrorReporting.h"
#include "core/Features.h"
#include "core/ui/MainWindowHooks.h"
#include "core/ui/WaitCursor.h"
#include "lottery/OnlineUpdate.h"
#include "lottery/ui/ImportOffer.h"
#include "main/GameLoader.h"
#include "platform/Prompt.h"

namespace LotteryUpdateCommand {

bool Run(const Game &game, const QString &lotteryName)
{
    OnlineUpdate::Target target;
    target.table = game.GameTable;
    target.time = game.GameTime;
    target.pools.type = game.GameType;
    target.pools.numbersDrawn = game.GameNumbersDrawn;
    target.pools.minPool = game.GameMinNumber;
    target.pools.maxPool = game.GameMaxNumber;
    target.pools.minBonus1 = game.GameMinBonusNumber[1];
    target.pools.maxBonus1 = game.GameMaxBonusNumber[1];
    target.pools.minBonus2 = game.GameMinBonusNumber[2];
    target.pools.maxBonus2 = game.GameMaxBonusNumber[2];

    // Declared outside the block so that the wait cursor is gone before a message or question
    // appears.
    OnlineUpdate::Outcome outcome;
    {
        const WaitCursor wait;
        outcome = OnlineUpdate::Run(GlobalModule::Connection(), target);
    }
    if (outcome.kind == OnlineUpdate::Kind::NoService) {
        // The import window opens on the main window's lottery, this one.
        if (OfferImportWindow(OnlineUpdate::Messages(outcome, lotteryName).join(u'\n')))
            Features::open(QStringLiteral("frmImport"));
        return false;
    }
    for (const QString &message : OnlineUpdate::Messages(outcome, lotteryName))
        Prompt::message(message);
    if (outcome.kind == OnlineUpdate::Kind::Updated)
        GlobalModule::DisplayMinorMsg(OnlineUpdate::ConfirmationMessage(lotteryName));
    // Only these two kinds, and the missing service handled above, rule out a change; other
    // outcomes, not just Updated, ask for a reload.
    return outcome.kind != OnlineUpdate::Kind::Virtual && outcome.kind != OnlineUpdate::Kind::NotBuiltIn;
}

void Register()
{
    Features::registerOpener(QStringLiteral("LotteryUpdate"), [] {
        GlobalModule::Trap("2B2", [] {
            MainWindowHooks *main = MainWindowHooks::registered();
            const QString lotteryName = main ? main->chosenLottery() : QString();
            if (lotteryName.isEmpty())
                return;
            const std::optional<Game> game = GameLoader::LoadGame(GlobalModule::Connection(), lotteryName);
            if (!game || !Run(*game, lotteryName))
                return;
            // `main` cannot be null here: without a main window the name is empty and the opener
            // has already returned.
            main->drawingsUpdated();
        });
    });
}

} // namespace LotteryUpdateCommand
