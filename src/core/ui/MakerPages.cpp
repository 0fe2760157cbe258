/*
 * Opens the topic in the browser or falls back on local content, which may be a notice, a help
 * page, both in that order, or neither.
 */
#include "core/ui/MakerPages.h"

#include "core/Folders.h"
#include "core/WebSites.h"
#include "core/WebTopics.h"
#include "core/ui/SystemLauncher.h"
#include "platform/Prompt.h"

#include <QUrl>

void OpenMakerPage(QStringView path)
{
    if (GlobalModule::MakerWebSiteSetUp()) {
        SystemLauncher::openUrl(QUrl(GlobalModule::MakerWebSite + path.toString()));
        return;
    }
    const WebTopics::Local local = WebTopics::LocalFor(path);
    if (!local.notice.isEmpty())
        Prompt::message(local.notice);
    if (!local.helpPage.isEmpty())
        GlobalModule::InvokeHelp(local.helpPage);
}
