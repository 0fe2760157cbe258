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

} // namespace GlobalModule
