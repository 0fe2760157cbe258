/*
 * Tells placeholder hosts from real ones. The set-up checks read the current site variables and
 * settings at each call, so a changed host counts from the next call.
 */
#include "core/WebSites.h"

#include "core/GlobalModule.h"

#include <QUrl>

namespace GlobalModule {

bool IsPlaceholderHost(const QString &hostOrAddress)
{
    const QString text = hostOrAddress.trimmed();
    // QUrl finds the host only after a scheme, so a bare "localhost:8080" gets one first; host()
    // then leaves out the port.
    const QUrl url(text.contains(QLatin1String("://")) ? text : QStringLiteral("http://") + text);
    const QString host = url.host().toLower();
    // A trailing dot names the same (fully qualified) host.
    const QString name = host.endsWith(u'.') ? host.chopped(1) : host;
    return name.isEmpty() || name == QLatin1String("invalid") || name.endsWith(QLatin1String(".invalid"));
}

QString UpdateHost()
{
    return settings.iPathVal != 0 ? UpdateMirrorHost : UpdatePrimaryHost;
}

bool UpdateServiceSetUp()
{
    return !IsPlaceholderHost(UpdateHost());
}

bool MakerWebSiteSetUp()
{
    return !IsPlaceholderHost(MakerWebSite);
}

} // namespace GlobalModule
