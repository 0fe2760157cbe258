/*
 * Puts together the addresses and the browser name for the online checks; hosts and web site come
 * from GlobalModule, only the paths are set here.
 */
#include "info/OnlineServices.h"

#include "core/WebSites.h"

namespace OnlineServices {

namespace {

QUrl onHost(const QString &host, const QString &path)
{
    // The host goes in bare, without scheme or closing slash, as the path brings its own.
    return QUrl(QStringLiteral("http://") + host + path);
}

} // namespace

QByteArray UserAgent()
{
    return QByteArrayLiteral(
        "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_6_8) AppleWebKit/534.59.10 (KHTML, like Gecko)");
}

QUrl UpdateAddress()
{
    return onHost(GlobalModule::UpdateHost(), QStringLiteral("/updates/QV8x.php"));
}

QUrl NetworkStatusAddress()
{
    return onHost(GlobalModule::UpdatePrimaryHost, QStringLiteral("/netstatus/quorvane.xml"));
}

QUrl UpgradePage()
{
    return QUrl(GlobalModule::MakerWebSite + QStringLiteral("/QV/upgrade.html"));
}

} // namespace OnlineServices
