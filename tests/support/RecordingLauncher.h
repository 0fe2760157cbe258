#pragma once

#include "core/ui/SystemLauncher.h"

#include <QList>
#include <QUrl>

// Records the web pages a window asks the system to open, so a test sees them and no browser
// starts. Install it with SystemLauncher::install.
class RecordingLauncher final : public LaunchBackend
{
public:
    QList<QUrl> urls;
    bool openUrl(const QUrl &url) override
    {
        urls.append(url);
        return true;
    }
    QString findProgram(const QString &) override { return {}; }
    bool startProgram(const QString &) override { return false; }
};
