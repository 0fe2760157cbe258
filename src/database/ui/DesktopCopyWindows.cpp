/*
 * Builds the two modal dialogs that copy the database file or the whole data folder to the
 * Desktop, and tells the user how the copy went. The shared base constructor lays out the label
 * and the two buttons; each derived class supplies its texts and connects Start to its own
 * handler. A handler asks Locations for the target, copies under a wait pointer while the dialog
 * blocks, then shows a single message. Success closes the dialog through accept(), while a failed
 * copy leaves it open.
 */
#include "database/ui/DesktopCopyWindows.h"

#include "core/DatabaseSetup.h"
#include "core/ErrorReporting.h"
#include "core/ui/CloseItem.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/WindowRegistry.h"
#include "database/DesktopCopy.h"
#include "platform/Locations.h"
#include "platform/Prompt.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

// At most this many failures are listed; the rest are counted.
constexpr int kListedFailures = 12;

// Fifteen failures give the first twelve lines and then "… and 3 more."; exactly twelve give
// twelve lines and no count.
QString failureList(const QStringList &failures)
{
    QStringList shown = failures.mid(0, kListedFailures);
    if (failures.size() > kListedFailures)
        shown << QStringLiteral("… and %1 more.").arg(failures.size() - kListedFailures);
    return shown.join(QLatin1Char('\n'));
}

} // namespace

DesktopCopyDialog::DesktopCopyDialog(const QString &name, const QString &title, const QString &text,
                                     QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(name);
    setWindowTitle(title);
    setModal(true);

    Label1 = new QLabel(text, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    constexpr int margin = 20;
    constexpr int width = 420;
    // Word wrap has to be on before this, because the height is that of the text broken at the
    // inner width, 420 - 2 * 20 = 380. One short line still gets 34.
    const int textHeight = std::max(34, Label1->heightForWidth(width - 2 * margin));
    Label1->setGeometry(margin, margin, width - 2 * margin, textHeight);

    btnStart = new QPushButton(QStringLiteral("Start"), this);
    btnStart->setObjectName(QStringLiteral("btnStart"));
    btnStart->setToolTip(QStringLiteral("Start the backup process"));
    btnStart->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setToolTip(QStringLiteral("Close window"));
    // QDialog's push buttons are auto-default, so a focused Cancel would otherwise take Return
    // away from Start.
    btnCancel->setAutoDefault(false);
    // With the smallest text height of 34 the buttons start at 20 + 34 + 16 = 70 and the dialog is
    // 70 + 28 + 20 = 118 high. The buttons span 110 to 200 and 220 to 310, even about the middle
    // at 210.
    const int buttonsTop = margin + textHeight + 16;
    btnStart->setGeometry(width / 2 - 100, buttonsTop, 90, 28);
    btnCancel->setGeometry(width / 2 + 10, buttonsTop, 90, 28);
    setFixedSize(width, buttonsTop + 28 + margin);

    // QDialog sends Escape to reject(), which closes the window as Cancel does.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    BindCloseItem(this);
    // Qt gives a null screen when none is connected; the dialog then keeps its default position.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

frmCopyDB::frmCopyDB(QWidget *parent)
    : DesktopCopyDialog(QStringLiteral("frmCopyDB"), QStringLiteral("Copy Database to Desktop"),
                        QStringLiteral("This will copy your Quorvane Database to your Desktop."), parent)
{
    connect(btnStart, &QPushButton::clicked, this, &frmCopyDB::btnStart_Action);
}

void frmCopyDB::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmCopyDB"), [] { return new frmCopyDB; });
}

void frmCopyDB::btnStart_Action()
{
    GlobalModule::Trap("1B1", [&] {
        const Locations::DesktopTarget target = Locations::desktopForCopies();
        QString why;
        {
            // The inner block ends the wait pointer before any message box opens.
            WaitCursor wait;
            why = DesktopCopy::CopyDatabase(DatabaseSetup::DatabasePath(), target.path);
        }
        // An empty text means the copy succeeded; anything else is the reason shown to the user.
        if (!why.isEmpty()) {
            Prompt::beep();
            Prompt::message(QStringLiteral("The Quorvane database could not be copied to your Desktop.\n\n") +
                            why);
            // Leaves the lambda before accept(), so the dialog stays open and Start can be pressed
            // again.
            return;
        }
        const QString where = QDir::toNativeSeparators(target.path);
        // The path is named just where the copy did not land in an existing Desktop folder, as the
        // user might not look there.
        if (target.home)
            Prompt::message(
                QStringLiteral("There is no Desktop folder, so the Quorvane database has been copied "
                               "to your home folder (%1).")
                    .arg(where));
        else if (target.created)
            Prompt::message(
                QStringLiteral("The Quorvane database has been copied to your Desktop (%1), a folder "
                               "made for it.")
                    .arg(where));
        else
            Prompt::message(QStringLiteral("The Quorvane database has been copied to your Desktop."));
        accept();
    });
}

frmBackupFiles::frmBackupFiles(QWidget *parent)
    : DesktopCopyDialog(
          QStringLiteral("frmBackupFiles"), QStringLiteral("Backup Files"),
          QStringLiteral("This will backup your entire \"Quorvane v8 Files\" folder to your Desktop."),
          parent)
{
    connect(btnStart, &QPushButton::clicked, this, &frmBackupFiles::btnStart_Action);
}

void frmBackupFiles::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmBackupFiles"), [] { return new frmBackupFiles; });
}

void frmBackupFiles::btnStart_Action()
{
    GlobalModule::Trap("115", [&] {
        const Locations::DesktopTarget target = Locations::desktopForCopies();
        // This form is for the messages; the copy itself gets target.path unchanged.
        const QString desktop = QDir::toNativeSeparators(QDir(target.path).absolutePath());
        const QString place = target.home ? QStringLiteral("home folder") : QStringLiteral("desktop");
        QStringList failures;
        {
            WaitCursor wait;
            failures =
                DesktopCopy::CopyInto(Locations::dataFolder(), target.path, DatabaseSetup::DatabasePath());
        }
        // A single failure is enough to report the copy as not whole, even if other files were
        // copied.
        if (!failures.isEmpty()) {
            Prompt::beep();
            // arg() fills in the first literal before the path and the failures are appended, so a
            // percent sign and digit in a file name are not taken for a placeholder.
            Prompt::message(
                QStringLiteral("Your \"Quorvane v8 Files\" folder could not be copied whole to your %1 (")
                    .arg(place) +
                desktop + QStringLiteral(").\n\n") + failureList(failures));
            return;
        }
        Prompt::message(
            (target.home
                 ? QStringLiteral("There is no Desktop folder, so the copy went to your home folder.\n\n")
                 : QString()) +
            QStringLiteral("Your entire \"Quorvane v8 Files\" folder has been successfully copied to "
                           "your %1 (")
                .arg(place) +
            desktop +
            QStringLiteral(").\n\nIf you ever need to restore this folder, just exit Quorvane and "
                           "copy this folder back to your Documents folder."));
        accept();
    });
}
