/*
 * Asks for confirmation, then has the database file deleted as the last step of quitting, or at
 * once when no quit function was given. btnRebuild_Action() only hands deleteDatabase() over; the
 * quit function decides when it runs and reads its answer, where false keeps the program going.
 * deleteDatabase() closes the shared connection before the file is removed and reconnects if the
 * removal fails.
 */
#include "database/ui/frmDelDatabase.h"

#include "core/DatabaseSetup.h"
#include "core/ErrorReporting.h"
#include "core/ui/CloseItem.h"
#include "core/ui/EscapeKey.h"
#include "core/ui/WindowRegistry.h"
#include "database/DatabaseDeletion.h"
#include "platform/Database.h"
#include "platform/Prompt.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

// The layout is computed from the text: with a wrapped height of 200, the buttons start at 20 +
// 200 + 16 = 236 and the window is 236 + 28 + 20 = 284 high. Changing the text therefore needs no
// new coordinates.
frmDelDatabase::frmDelDatabase(Quit quit, QWidget *parent) : ToolWindow(parent), m_quit(std::move(quit))
{
    setObjectName(QStringLiteral("frmDelDatabase"));
    setWindowTitle(QStringLiteral("Force Database Rebuild"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);

    Label1 = new QLabel(
        QStringLiteral("If your database structure has become corrupted, or if you just want to delete all "
                       "lotteries you have set up, you can force the rebuild of a new, empty database.\n\n"
                       "When you press the \"Rebuild\" button (below), the database will be deleted, then "
                       "Quorvane will quit. When you restart Quorvane, a new, empty database will be "
                       "recreated.\n\n"
                       "If you have a database backup available (from the Backup Database function), you can "
                       "then restore it (using menu item \"Utilities > Database Utilities > Restore "
                       "Database\")."),
        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // Has to be on before heightForWidth() below, or the height would count only the explicit line
    // breaks and the text would be cut off.
    Label1->setWordWrap(true);
    constexpr int margin = 20;
    constexpr int width = 460;
    const int textHeight = Label1->heightForWidth(width - 2 * margin);
    Label1->setGeometry(margin, margin, width - 2 * margin, textHeight);

    btnRebuild = new QPushButton(QStringLiteral("Rebuild"), this);
    btnRebuild->setObjectName(QStringLiteral("btnRebuild"));
    // Without autoDefault a push button does not take Return as a press, so Return on a focused
    // Rebuild can reach keyPressEvent(), which presses Cancel instead.
    btnRebuild->setAutoDefault(false);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    const int buttonsTop = margin + textHeight + 16;
    // Both buttons share this width, at least 96, which puts Cancel at x = 460 - 20 - 96 = 344.
    const int buttonWidth = std::max(96, btnRebuild->sizeHint().width());
    btnRebuild->setGeometry(margin, buttonsTop, buttonWidth, 28);
    btnCancel->setGeometry(width - margin - buttonWidth, buttonsTop, buttonWidth, 28);
    setFixedSize(width, buttonsTop + 28 + margin);

    connect(btnRebuild, &QPushButton::clicked, this, &frmDelDatabase::btnRebuild_Action);
    connect(btnCancel, &QPushButton::clicked, this, &QWidget::close);
    BindCloseItem(this);
    AnswerEscape(this, btnCancel);
}

void frmDelDatabase::Register(Quit quit)
{
    // The factory keeps its own copy of quit and copies it again for each window, so the window
    // can be opened repeatedly.
    WindowRegistry::registerWindow(QStringLiteral("frmDelDatabase"),
                                   [quit] { return new frmDelDatabase(quit); });
}

void frmDelDatabase::keyPressEvent(QKeyEvent *event)
{
    // Cancel is the default and the cancel button: Return presses it, as Escape does.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        btnCancel->click();
        break;
    default:
        ToolWindow::keyPressEvent(event);
    }
}

void frmDelDatabase::btnRebuild_Action()
{
    GlobalModule::Trap("16E", [&] {
        Question confirm;
        confirm.icon = PromptIcon::Note;
        confirm.message =
            QStringLiteral("Are you sure you want to rebuild the database? All data will be lost.");
        confirm.explanation =
            QStringLiteral("Click 'Yes' to continue, or 'Cancel' to cancel this operation.");
        confirm.actionCaption = QStringLiteral("Yes");
        confirm.cancelCaption = QStringLiteral("Cancel");
        confirm.defaultAnswer = Answer::Cancel;
        // Any answer but the action button, including dismissing the question, closes this window
        // and leaves the database untouched.
        if (Prompt::ask(confirm) != Answer::Action) {
            close();
            return;
        }
        // deleteDatabase() is static, so it needs no window and can still run after this one has
        // been closed and destroyed.
        if (m_quit)
            m_quit(&frmDelDatabase::deleteDatabase);
        else
            deleteDatabase();
    });
}

bool frmDelDatabase::deleteDatabase()
{
    bool deleted = false;
    GlobalModule::Trap("16E", [&] {
        // With no connection object there is nothing to roll back or close, and the deletion goes
        // straight ahead. Otherwise an open transaction is rolled back; if that fails, the return
        // comes before Close(), so the connection stays as it was.
        if (Database *db = GlobalModule::db()) {
            // Changes a script still holds are its own: the file is not taken away below it.
            if (db->InTransaction() && !db->Rollback()) {
                Prompt::message(QStringLiteral("The database was not deleted: ") + db->ErrorMessage());
                return;
            }
            // The connection must let go of the file before it is deleted, as an open file may
            // refuse removal.
            db->Close();
        }
        GlobalModule::DBOpen = false;
        const DatabaseDeletion::Outcome outcome = DatabaseDeletion::Delete(DatabaseSetup::DatabasePath());
        if (!outcome.deleted) {
            // The file is still there: go on with it rather than quit over nothing.
            DatabaseSetup::Reconnect();
            Prompt::beep();
            Prompt::message(QStringLiteral("The database could not be deleted; nothing was changed.\n\n") +
                            outcome.error);
            return;
        }
        QString text = QStringLiteral("Database has been deleted. Quorvane will quit now.\n\n"
                                      "When you restart Quorvane, it will recreate a new database.");
        // The error text has two meanings: after a failed deletion it is the reason, but after a
        // successful one it names a file that was left behind.
        if (!outcome.error.isEmpty())
            text +=
                QStringLiteral("\n\nDelete this file before you start Quorvane again, or the new database "
                               "may take in what it holds of the old one:\n") +
                outcome.error;
        Prompt::message(text);
        // Set only at the end, so each early return above answers false and the program does not
        // quit.
        deleted = true;
    });
    return deleted;
}
