#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QUrl;

// Hands work to other programs: a web page to the default browser, a document to the
// application the system assigns to it, a program started on its own. Tests install a
// recording backend so that nothing outside the test runs.
class LaunchBackend
{
public:
    virtual ~LaunchBackend() = default;
    // Opens a web address or a local file; false when the system refused.
    virtual bool openUrl(const QUrl &url) = 0;
    // The full path of the program `name` on the search path, or empty.
    virtual QString findProgram(const QString &name) = 0;
    // Starts `program` detached; false when it could not be started.
    virtual bool startProgram(const QString &program) = 0;
};

namespace SystemLauncher {

// Installs `backend` (null: the system's own) and returns the one it replaced.
std::unique_ptr<LaunchBackend> install(std::unique_ptr<LaunchBackend> backend);

// Opens a web page in the default browser, or a local document with the program the system
// assigns to it. When the system cannot, the user is told so (a command that does nothing
// visible looks broken) and the answer is false.
bool openUrl(const QUrl &url);

// Starts the first of `programs` found on the search path; false when none is there.
bool startFirstOf(const QStringList &programs);

// Desktop calculators and text editors, in the order they are tried.
QStringList calculators();
QStringList textEditors();

} // namespace SystemLauncher
