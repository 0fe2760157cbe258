/*
 * Opens addresses and starts desktop programs through one replaceable backend, which by default
 * hands the work to Qt. Every launch asks current() for it, so a backend given to install() serves
 * from the next call on.
 */
#include "core/ui/SystemLauncher.h"

#include "platform/Prompt.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

class SystemBackend final : public LaunchBackend
{
public:
    bool openUrl(const QUrl &url) override { return QDesktopServices::openUrl(url); }
    QString findProgram(const QString &name) override { return QStandardPaths::findExecutable(name); }
    // Detached, the program runs on after this one ends; true tells only that it started.
    bool startProgram(const QString &program) override { return QProcess::startDetached(program, {}); }
};

// Returns a reference to the owning pointer so that install() can exchange it. It is never null:
// it starts with a SystemBackend, and install() replaces a null before the swap.
std::unique_ptr<LaunchBackend> &current()
{
    static std::unique_ptr<LaunchBackend> backend = std::make_unique<SystemBackend>();
    return backend;
}

} // namespace

namespace SystemLauncher {

std::unique_ptr<LaunchBackend> install(std::unique_ptr<LaunchBackend> backend)
{
    if (!backend)
        backend = std::make_unique<SystemBackend>();
    // After the swap the parameter holds the former backend, which passes to the caller, who can
    // install it again later.
    current().swap(backend);
    return backend;
}

bool openUrl(const QUrl &url)
{
    if (current()->openUrl(url))
        return true;
    if (url.isLocalFile())
        Prompt::message(QStringLiteral("No program could be opened to show \"%1\".")
                            .arg(QDir::toNativeSeparators(url.toLocalFile())));
    else
        Prompt::message(QStringLiteral("No web browser could be opened for \"%1\".").arg(url.toDisplayString()));
    return false;
}

bool startFirstOf(const QStringList &programs)
{
    for (const QString &name : programs) {
        const QString path = current()->findProgram(name);
        // The first program found settles the result: later names are tried only when a name is
        // not found, not when a start fails.
        if (!path.isEmpty())
            return current()->startProgram(path);
    }
    return false;
}

QStringList calculators()
{
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
            QStringLiteral("mate-calc"), QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")};
}

QStringList textEditors()
{
    return {QStringLiteral("gnome-text-editor"), QStringLiteral("gedit"), QStringLiteral("kate"),
            QStringLiteral("kwrite"), QStringLiteral("mousepad"), QStringLiteral("xed"),
            QStringLiteral("pluma"), QStringLiteral("featherpad"), QStringLiteral("leafpad")};
}

} // namespace SystemLauncher
