#include "scripting/ScriptHost.h"

#include "scripting/SpeechQueue.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace scripting {

QString ScriptHost::clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

void ScriptHost::setClipboardText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString ScriptHost::say(const QString &text)
{
    // One queue for the program, so a run's speech goes on after the run and the next run's
    // speech waits for it. It is never destroyed: the speech engine must not outlive the
    // application object, which static destruction would let it do.
    static auto *speech = new SpeechQueue;
    return speech->say(text);
}

bool ScriptHost::open(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace scripting
