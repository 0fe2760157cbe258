/*
 * Carries out the repairs of the database menu, each in the same order: check that the file is
 * sound, find out or state what would change, ask, run the repair on the program's connection and
 * tell the outcome in a message. Vacuum leaves out the question. A failed check or a refusal ends
 * the command before anything is written. The commands share the helpers at the top and keep no
 * state between calls, so each reads the database afresh.
 */
#include "database/ui/RepairCommands.h"

#include "core/Connection.h"
#include "core/ErrorReporting.h"
#include "core/Features.h"
#include "core/ui/MainLottery.h"
#include "core/ui/WindowRegistry.h"
#include "database/Repairs.h"
#include "lottery/Catalogue.h"
#include "platform/Prompt.h"

namespace RepairCommands {

namespace {

// A repair changes data the moment it runs: it asks first, saying what will change (and, under
// it, `details`), with No as the default button. True for Yes.
bool goOn(const QString &title, const QString &change, const QString &details = {})
{
    Question question;
    question.title = title;
    question.icon = PromptIcon::Caution;
    question.message = change + QStringLiteral(" Go on?");
    question.explanation = details;
    question.actionCaption = QStringLiteral("Yes");
    question.cancelCaption = QStringLiteral("No");
    question.defaultAnswer = Answer::Cancel;
    // Only the Yes button gives Action; whatever other answer comes back counts as No.
    return Prompt::ask(question) == Answer::Action;
}

// True when the file is sound. A damaged file is said to be damaged, with what the check found
// and the way back: the repair `name` changes nothing in it.
bool fileIsSound(const QString &name)
{
    const QString damage = Repairs::FileDamage(GlobalModule::Connection());
    if (damage.isEmpty())
        return true;
    Prompt::beep();
    // The two-argument arg() fills both places in one pass, so a percent sign followed by a digit
    // inside the damage text is not taken for a place of its own.
    Prompt::message(
        QStringLiteral(
            "The database file is damaged. The check found:\n\n%1\n\n%2 changed nothing: a repair mends the "
            "lottery data of a sound file, not a damaged one.\n\nRestore the database from a backup with "
            "Utilities > Database Utilities > Restore Database...; if the restore cannot replace the "
            "damaged tables, use Force Database Rebuild... in the Database Repair Tools first and "
            "then restore the backup.")
            .arg(damage, name));
    return false;
}

// Remove Orphans asks before it deletes anything, naming each lottery that goes (the first
// few of a long list); No, Escape and the close box change nothing.
bool askToRemove(const QList<Repairs::Orphan> &orphans)
{
    constexpr qsizetype kNamed = 10;
    QStringList named;
    // std::min keeps first() within the list, since it must not be asked for more elements than
    // there are.
    for (const Repairs::Orphan &orphan : orphans.first(std::min(orphans.size(), kNamed)))
        named << QStringLiteral("\"%1\" (its table %2)").arg(orphan.name, orphan.table);
    // The rest is only counted: 13 orphans give ten names and then "and 3 more", so the prompt
    // stays short enough to read.
    if (orphans.size() > kNamed)
        named << QStringLiteral("and %1 more").arg(orphans.size() - kNamed);
    return goOn(QStringLiteral("Remove Orphans"),
                (orphans.size() == 1
                     ? QStringLiteral("The drawing table of 1 lottery is missing: Remove Orphans removes that "
                                      "lottery, with its settings,")
                     : QStringLiteral("The drawing tables of %1 lotteries are missing: Remove Orphans removes "
                                      "those lotteries, with their settings,")
                           .arg(orphans.size())) +
                    QStringLiteral(" from the list of lotteries; nothing else changes."),
                named.join(u'\n'));
}

// Puts the count before the fitting word: 1 gives "1 date", while 0 and 5 give "0 dates" and "5
// dates". The words are read as Latin-1.
QString plural(int count, const char *one, const char *many)
{
    return count == 1 ? QStringLiteral("1 ") + QLatin1String(one)
                      : QString::number(count) + u' ' + QLatin1String(many);
}

} // namespace

void Register()
{
    Features::registerOpener(QStringLiteral("Vacuum"), &Vacuum);
    Features::registerOpener(QStringLiteral("RemOrphans"), &RemoveOrphans);
    Features::registerOpener(QStringLiteral("Zap"), &Zap);
    Features::registerOpener(QStringLiteral("Reinforce"), &Reinforce);
    Features::registerOpener(QStringLiteral("RebuildLOTDEF"), &RebuildLOTDEF);
}

// Goes ahead without a question and, unlike the other commands, outside Trap; a failure comes back
// as false with its reason in `error`.
void Vacuum()
{
    if (!fileIsSound(QStringLiteral("Vacuum")))
        return;
    QString error;
    if (Repairs::Vacuum(GlobalModule::Connection(), &error))
        Prompt::message(QStringLiteral("Database has been vacuumed."));
    else
        Prompt::message(QStringLiteral("The database could not be vacuumed: ") + error);
}

void RemoveOrphans()
{
    GlobalModule::Trap("17C", [] {
        if (!fileIsSound(QStringLiteral("Remove Orphans")))
            return;
        Database &db = GlobalModule::Connection();
        QString error;
        const QList<Repairs::Orphan> orphans = Repairs::FindOrphans(db, &error);
        // An empty list could mean either that nothing is orphaned or that the reading failed, so
        // the error text is looked at before the list.
        if (!error.isEmpty()) {
            Prompt::message(QStringLiteral("The lotteries could not be read: ") + error);
            return;
        }
        // With no orphans there is nothing to ask, but the command goes on with the empty list:
        // the count below then leads to "No orphans found."
        if (!orphans.isEmpty() && !askToRemove(orphans))
            return;
        // The list handed over is the one the user was asked about, not the result of a second
        // search. No value means the removal failed, which is not the same as a count of 0.
        const std::optional<int> removed = Repairs::RemoveOrphans(db, orphans, &error);
        if (!removed)
            Prompt::message(QStringLiteral("The orphans could not be removed: ") + error);
        else if (*removed == 0)
            Prompt::message(QStringLiteral("No orphans found."));
        else if (*removed == 1)
            Prompt::message(QStringLiteral("One orphan has been removed."));
        else
            Prompt::message(QString::number(*removed) + QStringLiteral(" orphans have been removed."));
        // Reached after a failed removal and after a count of 0 as well; only the early returns
        // above leave the main window's list alone.
        MainLottery::rebuildList();
    });
}

void Zap()
{
    GlobalModule::Trap("210", [] {
        if (!fileIsSound(QStringLiteral("Zap Gremlins")))
            return;
        // The preview is taken before the question so that the prompt can say how much will
        // change.
        const Repairs::ZapPreview preview = Repairs::PreviewZap(GlobalModule::Connection());
        if (!preview.error.isEmpty()) {
            Prompt::message(QStringLiteral("The lotteries could not be read: ") + preview.error);
            return;
        }
        // Ends here without a question and without running the repair, since a Yes would have no
        // effect.
        if (preview.dates == 0) {
            Prompt::message(QStringLiteral("No drawing date holds anything after its ten characters "
                                           "(YYYY-MM-DD): Zap Gremlins has nothing to change."));
            return;
        }
        // With 12 dates in one lottery the prompt ends in "12 dates in 1 lottery will change."
        if (!goOn(QStringLiteral("Zap Gremlins"),
                  QStringLiteral("Zap Gremlins cuts every drawing date of the lotteries that are not virtual "
                                 "to its first ten characters (YYYY-MM-DD) and removes whatever follows it: "
                                 "%1 in %2 will change.")
                      .arg(plural(preview.dates, "date", "dates"),
                           plural(preview.lotteries, "lottery", "lotteries"))))
            return;
        const Repairs::ZapResult result = Repairs::Zap(GlobalModule::Connection());
        // `failures` has two uses. When the lotteries could not be read it holds the reason for
        // that; otherwise it holds one text for each drawing table left unchanged, while the other
        // tables have been changed.
        if (!result.readable) {
            Prompt::message(QStringLiteral("The lotteries could not be read: ") +
                            result.failures.join(u'\n'));
            return;
        }
        // These come one by one before the summary, which refers back to them as the messages
        // before it; the order has to stay.
        for (const QString &failure : result.failures)
            Prompt::message(failure);
        // A partial success gets its own wording: with 8 tables zapped and 2 failures it reads
        // "from 8 drawing tables; 2 were left unchanged".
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
        if (!fileIsSound(QStringLiteral("Reinforce Table Integrity")))
            return;
        const int mend = Repairs::TypeLettersToMend(GlobalModule::Connection());
        // Only an exact 0 means there is nothing to do. A negative result is no count at all and
        // must not end the command here.
        if (mend == 0) {
            Prompt::message(QStringLiteral("Every lottery's type letter already is the first letter of its "
                                           "drawing table's name: Reinforce Table Integrity has nothing to "
                                           "change."));
            return;
        }
        // The sentence ends with the count where there is one, as in ": 3 lotteries will change.",
        // and with a plain full stop where the result was negative.
        if (!goOn(QStringLiteral("Reinforce Table Integrity"),
                  QStringLiteral("Reinforce Table Integrity sets each lottery's type letter to the first "
                                 "letter of its drawing table's name") +
                      (mend < 0
                           ? QStringLiteral(".")
                           : QStringLiteral(": %1 will change.").arg(plural(mend, "lottery", "lotteries")))))
            return;
        QString error;
        // The error is shown with nothing put before it, so it has to read as a whole message by
        // itself.
        if (Repairs::Reinforce(GlobalModule::Connection(), &error))
            Prompt::message(QStringLiteral("Table integrity has been successfully enforced."));
        else
            Prompt::message(error);
    });
}

void RebuildLOTDEF()
{
    GlobalModule::Trap("213", [] {
        if (!fileIsSound(QStringLiteral("Rebuild Lottery Definitions")))
            return;
        // Asked without goOn(), because here No is the alternate button and not the cancel button.
        // The default answer must therefore be Alternate for No to be the one chosen beforehand.
        Question confirm;
        confirm.icon = PromptIcon::Note;
        confirm.message = QStringLiteral("Rebuild Lottery Definitions table to factory defaults?");
        confirm.explanation = QStringLiteral("Click 'Yes' to rebuild, or 'No' to cancel this operation.");
        confirm.actionCaption = QStringLiteral("Yes");
        confirm.alternateCaption = QStringLiteral("No");
        confirm.defaultAnswer = Answer::Alternate;
        // Tested against Yes and not against No, so an answer that is neither leaves the table
        // alone too.
        if (Prompt::ask(confirm) != Answer::Action)
            return;
        const Catalogue::RebuildResult result = Catalogue::Rebuild(GlobalModule::Connection());
        // A failure without an error text stands for the missing catalogue file, and the message
        // then says how to get it back. Other failures bring their own text.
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
        // The rebuild is already done at this point, so the answer decides only whether the wizard
        // opens.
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
