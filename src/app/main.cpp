#include "app/RegisterWindows.h"
#include "core/DatabaseSetup.h"
#include "core/ui/App.h"
#include "core/ui/BringToFront.h"
#include "core/ui/QuorvaneApplication.h"
#include "core/ui/QuitRequests.h"
#include "info/ui/QtPrompter.h"
#include "main/ui/frmMain.h"
#include "platform/Prompt.h"
#include "platform/SingleInstance.h"

#include <QLoggingCategory>
#include <QWidget>

#include <cstdlib>
#include <memory>

Q_LOGGING_CATEGORY(lcStart, "quorvane.start", QtWarningMsg)

int main(int argc, char *argv[])
{
    // The menu bar stays in its window: one bar moves between the program's windows, and
    // asking the desktop for a global menu costs every start a round trip to the session bus
    // (an attempt to start one where there is none) before the splash window can show.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QuorvaneApplication application(argc, argv);
    QuorvaneApplication::setApplicationName(QStringLiteral("Quorvane"));
    QuorvaneApplication::setOrganizationName(QStringLiteral("Tessarine"));
    Prompt::install(std::make_unique<QtPrompter>());

    // A second start on the same database would pull it and the preferences beside it from
    // under the running copy: it brings that copy forward instead, as the desktop expects.
    SingleInstance instance(DatabaseSetup::DatabasePath());
    // Why this start ends, also on the error channel, where a start from a terminal is read.
    const auto endWith = [](const QString &text) {
        qCWarning(lcStart, "%s", qUtf8Printable(text));
        Prompt::message(text);
        return EXIT_FAILURE;
    };
    switch (instance.claim()) {
    case SingleInstance::Role::First:
        break;
    case SingleInstance::Role::Forwarded:
        return EXIT_SUCCESS;
    case SingleInstance::Role::Unanswered:
        return endWith(
            QStringLiteral("Quorvane is already running, but it does not answer. Wait until it has "
                           "finished its work, or quit it, and start Quorvane again."));
    case SingleInstance::Role::Unreached:
        return endWith(QStringLiteral(
            "Quorvane is already running on this database, but this start cannot reach it to bring its "
            "window to the front. Switch to its window, or quit it and start Quorvane again."));
    case SingleInstance::Role::Refused:
        return endWith(instance.problem());
    }
    qCInfo(lcStart, "listening for later starts");
    QObject::connect(&instance, &SingleInstance::activationRequested, &application, [] {
        const QWidget *front = BringProgramToFront();
        qCInfo(lcStart, "brought to the front: %s", front ? qUtf8Printable(front->objectName()) : "nothing");
    });

    // The document types need no registration here: file dialogs and drop targets take
    // their filters from FileTypes by name.
    App app;
    RegisterWindows();
    try {
        app.Event_Open();
        // The splash is the first window on screen: the menu bar and the main window are
        // built behind it, and the menu's handlers bound before the user can reach the bar.
        frmMain::start();
        app.BindMenuHandlers();
    } catch (...) {
        QuorvaneApplication::handleUnhandled(std::current_exception());
        return EXIT_FAILURE;
    }
    // From here on SIGTERM and the end of the desktop session ask about unsaved work as Quit
    // does; before, there is none.
    const QuitRequests quitRequests([] { return frmMain::instance()->quit(); });
    qCInfo(lcStart, "quit requests are answered");
    return QuorvaneApplication::exec();
}
