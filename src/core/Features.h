#pragma once

#include <QString>

#include <functional>

// The one place through which a window of another area is opened by name. Each area's
// windows register their opener when they are built; until then, asking for one tells the
// user plainly that this part of the program is not built yet.
namespace Features {

using Opener = std::function<void()>;

void registerOpener(const QString &name, Opener opener);
bool isBuilt(const QString &name);
// Opens the window called `name` (its class name, e.g. "frmDelDatabase"); when it is not
// built yet, tells the user so under the title they know it by (FeatureTitles).
void open(const QString &name);
// The message shown for a feature that is not built yet.
QString notBuiltMessage(const QString &title);

} // namespace Features
