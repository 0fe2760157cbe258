#pragma once

#include "core/WebSites.h"

#include <QString>
#include <QUrl>

namespace OnlineServices {

// The most the update check's or the network status's reply may hold: each is a short page.
inline constexpr qint64 PageMaxBytes = 1'000'000;

// The browser name both checks send, as the service expects it.
QByteArray UserAgent();

// "/updates/QV8x.php" on the update check's host (GlobalModule::UpdateHost).
QUrl UpdateAddress();
// "/netstatus/quorvane.xml", always on the primary host.
QUrl NetworkStatusAddress();
// The maker's upgrade page, always on the maker's main web site.
QUrl UpgradePage();

} // namespace OnlineServices
