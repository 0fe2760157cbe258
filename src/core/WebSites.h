#pragma once

#include <QString>

// Base addresses (scheme and host) of the web sites whose pages the Help and Utilities menus
// open in the default browser: the maker's site, whose pages lie under "/QV/", and the La
// Jolla Covering Repository, from which the covering import also fetches. Like the data
// service's hosts they are not kept in the preferences file. The maker's site has no server
// we run, so its default lies under a reserved domain that never resolves; the covering
// repository is a public site of its own, and its default is its public address.
namespace GlobalModule {

inline QString MakerWebSite = QStringLiteral("https://www.quorvane.invalid");
inline QString CoveringRepositorySite = QStringLiteral("https://ljcr.dmgordon.org");

// The maker's web host that answers the update check and the network status, and its mirror,
// with the same reserved defaults (tests point them at a local server, "127.0.0.1:port").
inline QString UpdatePrimaryHost = QStringLiteral("www.quorvane.invalid");
inline QString UpdateMirrorHost = QStringLiteral("www2.quorvane.invalid");

// The host the update check asks: the mirror while settings.iPathVal names the data service's
// mirror, else the primary host. The data service and the update check move to the mirror
// and back together (Switch in DataService).
QString UpdateHost();

// True for a host name, with or without a port, or an address whose host lies under the
// reserved domain "invalid": a placeholder for a service that does not exist.
bool IsPlaceholderHost(const QString &hostOrAddress);

// Whether the update check has a real host to ask (UpdateHost), and whether the maker's web
// site has.
bool UpdateServiceSetUp();
bool MakerWebSiteSetUp();

} // namespace GlobalModule
