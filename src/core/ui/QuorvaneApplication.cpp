/*
 * Stops exceptions that leave event delivery and has them reported before the program ends. notify
 * passes what it catches to handleUnhandled, which reports through app() and asks the event loop
 * to exit. What reaches std::terminate instead goes to lastResort, which reports only on the GUI
 * thread and then aborts.
 */
#include "core/ui/QuorvaneApplication.h"

#include "core/ErrorReporting.h"
#include "core/ui/App.h"
#include "core/ui/ProgramStyle.h"
#include "core/ui/WindowPlacer.h"

#include <QThread>

#include <cstdlib>

namespace {

bool onGuiThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

[[noreturn]] void lastResort()
{
    // Stays set: a second terminate during the report goes straight to abort.
    static bool reporting = false;
    if (!reporting && onGuiThread()) {
        reporting = true;
        if (const std::exception_ptr error = std::current_exception(); error && app()) {
            try {
                app()->UnhandledException(error);
            } catch (...) {
            }
        }
    }
    std::abort();
}

} // namespace

QuorvaneApplication::QuorvaneApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    std::set_terminate(lastResort);
    ProgramStyle::InstallOverFusion();
    // From the first box on: the start may refuse to go on before any window of the program exists.
    WindowPlacer::watch(this);
}

bool QuorvaneApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // Qt's event loop does not support exceptions passing through it, so the error stops here.
        handleUnhandled(std::current_exception());
        return false;
    }
}

void QuorvaneApplication::handleUnhandled(std::exception_ptr error)
{
    // While the report is up, further escaping errors only end the application.
    static bool reporting = false;
    if (!reporting && !GlobalModule::IsEndSignal(error)) {
        reporting = true;
        try {
            if (App *application = app())
                application->UnhandledException(error);
        } catch (...) {
        }
        // Cleared again, since exit only asks the loops to end and a later event may still throw.
        reporting = false;
    }
    QCoreApplication::exit(GlobalModule::IsEndSignal(error) ? EXIT_SUCCESS : EXIT_FAILURE);
}
