#include "database/ui/RepairCommands.h"

#include "core/Connection.h"
#include "core/ErrorReporting.h"
#include "core/Features.h"
#include "core/ui/WindowRegistry.h"
#include "database/Repairs.h"
#include "lottery/Catalogue.h"
#include "platform/Prompt.h"

namespace RepairCommands {

void Register(std::function<void()> populateMain)
{
    Features::registerOpener(QStringLiteral("Vacuum"), &Vacuum);
    Features::registerOpener(QStringLiteral("RemOrphans"), [populateMain] { RemoveOrphans(populateMain); });
    Features::registerOpener(QStringLiteral("Zap"), &Zap);
    Features::registerOpener(QStringLiteral("Reinforce"), &Reinforce);
    Features::registerOpener(QStringLiteral("RebuildLOTDEF"), &RebuildLOTDEF);
}

void Vacuum()
{
    QString error;
    if (Repairs::Vacuum(GlobalModule::Connection(), &error))
        Prompt::message(QStringLiteral("Database has been vacuumed."));
    else
        Prompt::message(QStringLiteral("The database could not be vacuumed: ") + error);
}

void RemoveOrphans(const std::function<void()> &populateMain)
{
    GlobalModule::Trap("17C", [&] {
        Database &db = GlobalModule::Connection();
        QString error;
        const QStringList orphans = Repairs::FindOrphans(db, &error);
        if (!error.isEmpty()) {
            Prompt::message(QStringLiteral("The lotteries could not be read: ") + error);
            return;
        }
        for (const QString &table : orphans)
            GlobalModule::DisplayMinorMsg(QStringLiteral("Record for table '") + table +
                                          QStringLiteral("' is an orphan and will be removed."));
        if (!Repairs::RemoveOrphans(db, orphans, &error))
            Prompt::message(QStringLiteral("The orphans could not be removed: ") + error);
        else if (orphans.isEmpty())
            Prompt::message(QStringLiteral("No orphans found."));
        else if (orphans.size() == 1)
            Prompt::message(QStringLiteral("One orphan has been removed."));
        else
            Prompt::message(QString::number(orphans.size()) + QStringLiteral(" orphans have been removed."));
        if (populateMain)
            populateMain();
    });
}

void Zap()
{
    GlobalModule::Trap("210", [] {
        const Repairs::ZapResult result = Repairs::Zap(GlobalModule::Connection());
        if (!result.readable) {
            Prompt::message(QStringLiteral("The lotteries could not be read: ") +
                            result.failures.join(u'\n'));
            return;
        }
        for (const QString &failure : result.failures)
            Prompt::message(failure);
        if (result.failures.isEmpty())
            Prompt::message(QStringLiteral("Gremlins have been successfully zapped from the database."));
        else
            Prompt::message(QStringLiteral("Gremlins have been zapped from %1 drawing tables; %2 were left "
                                           "unchanged, as the messages before this one say.")
                                .arg(result.zapped)
                                .arg(result.failures.size()));
    });
}

void Reinforce()
{
    GlobalModule::Trap("337", [] {
        QString error;
        if (Repairs::Reinforce(GlobalModule::Connection(), &error))
            Prompt::message(QStringLiteral("Table integrity has been successfully enforced."));
        else
            Prompt::message(error);
    });
}

void RebuildLOTDEF()
{
    GlobalModule::Trap("213", [] {
        Question confirm;
        confirm.icon = PromptIcon::Note;
        confirm.message = QStringLiteral("Rebuild Lottery Definitions table to factory defaults?");
        confirm.explanation = QStringLiteral("Click 'Yes' to rebuild, or 'No' to cancel this operation.");
        confirm.actionCaption = QStringLiteral("Yes");
        confirm.alternateCaption = QStringLiteral("No");
        if (Prompt::ask(confirm) != Answer::Action)
            return;
        const Catalogue::RebuildResult result = Catalogue::Rebuild(GlobalModule::Connection());
        if (!result.rebuilt) {
            Prompt::message(
                QStringLiteral("The Lottery Definitions table was not rebuilt; it stays as it was. ") +
                (result.error.isEmpty()
                     ? QStringLiteral("The lottery catalogue \"LOTTERYDATA.CSV\" is missing from the "
                                      "\"Lottery Definition Files\" folder; reinstalling Quorvane "
                                      "brings it back.")
                     : result.error));
            return;
        }
        Question offer;
        offer.title = QStringLiteral("Rebuild Complete");
        offer.icon = PromptIcon::Note;
        offer.message =
            QStringLiteral("The Lottery Definitions table has been successfully rebuilt. It is recommended "
                           "that you refresh the settings in the Lottery Setup Wizard.\n\nWould you "
                           "like to launch the Lottery Setup Wizard now?");
        offer.actionCaption = QStringLiteral("Yes");
        offer.alternateCaption = QStringLiteral("No");
        if (Prompt::ask(offer) == Answer::Action)
            WindowRegistry::show(QStringLiteral("frmSetupWizard"));
    });
}

} // namespace RepairCommands
