#pragma once

#include <QString>
#include <QUrl>

// The maker's web host that answers the update check and the network status, and its mirror.
// Like the data service's hosts they are not kept in the preferences file, and their defaults
// lie under a reserved domain that never resolves, so nothing is fetched until a real host is
// set (tests point them at a local server, "127.0.0.1:port").
namespace GlobalModule {

inline QString UpdatePrimaryHost = QStringLiteral("www.quorvane.invalid");
inline QString UpdateMirrorHost = QStringLiteral("www2.quorvane.invalid");
// 0: the update check asks the primary host; any other value: the mirror. Only a transport
// failure of the update check itself flips it, so the data service keeps the host it uses.
inline int UpdateHostVal = 0;

} // namespace GlobalModule

namespace OnlineServices {

// The most the update check's or the network status's reply may hold: each is a short page.
inline constexpr qint64 PageMaxBytes = 1'000'000;

// The browser name both checks send, as the service expects it.
QByteArray UserAgent();

// "/updates/QV8x.php" on the host that UpdateHostVal names.
QUrl UpdateAddress();
// "/netstatus/quorvane.xml", always on the primary host.
QUrl NetworkStatusAddress();
// The maker's upgrade page, always on the maker's main web site.
QUrl UpgradePage();

// Moves the update check to the other host and names the one now in use: "Primary" or
// "Mirror".
QString SwitchUpdateHost();

} // namespace OnlineServices
