/*
 * Keeps a table from window name to opener, which registerOpener fills and open consults; a name
 * without an entry leads to a message instead of a window.
 */
#include "core/Features.h"

#include "core/FeatureTitles.h"
#include "platform/Prompt.h"

#include <QHash>

namespace Features {

namespace {
QHash<QString, Opener> &openers()
{
    static QHash<QString, Opener> registry;
    return registry;
}
} // namespace

void registerOpener(const QString &name, Opener opener)
{
    // A second registration under the same name replaces the first.
    openers().insert(name, std::move(opener));
}

bool isBuilt(const QString &name)
{
    return openers().contains(name);
}

QString notBuiltMessage(const QString &title)
{
    return QStringLiteral("\"%1\" is not built yet in this version of Quorvane.").arg(title);
}

void open(const QString &name)
{
    const auto it = openers().constFind(name);
    if (it == openers().constEnd()) {
        Prompt::message(notBuiltMessage(FeatureTitles::title(name)));
        return;
    }
    (*it)();
}

} // namespace Features
