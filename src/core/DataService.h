#pragma once

#include "core/GlobalModule.h"

#include <QString>

// The maker's data service: the base address of its query pages and the helpers that read
// its reply pages. The hosts are not user settings and are not kept in the preferences file;
// their defaults lie under a reserved domain that never resolves, so nothing leaves the
// machine until a host is set (tests point them at a local server, "127.0.0.1:port").
namespace GlobalModule {

inline QString DataServicePrimaryHost = QStringLiteral("data.quorvane.invalid");
inline QString DataServiceMirrorHost = QStringLiteral("mirror.quorvane.invalid");

// Whether the data service has a real host to ask: the one settings.iPathVal names is no
// placeholder (IsPlaceholderHost).
bool DataServiceSetUp();

// Sets iPath to the base address of the host that settings.iPathVal names: the mirror when
// it is not 0, else the primary host.
void SetIPath();

// True for a success page: its title is "ok" in any letter case.
bool GetWebpageStatus(const QString &page);

// The text between "<body>" and the first "</body>" after it; empty when no "</body>"
// follows. A page without "<body>" is read from its sixth character on.
QString GetBody(const QString &page);

// One scrambled record of a reply body back in plain text.
QString Decipher(const QString &record);

// Moves the data service, and the update check with it (UpdateHost), to the other host and
// returns the one now in use: "Primary" or "Mirror".
QString Switch();

} // namespace GlobalModule
