/*
 * Keeps one opener for the whole process in a function-local static, built on first use; a later
 * setOpener replaces the earlier one.
 */
#include "core/ui/FileViewing.h"

namespace FileViewing {

namespace {
std::function<void(const QString &)> &fileOpener()
{
    static std::function<void(const QString &)> opener;
    return opener;
}
} // namespace

void setOpener(std::function<void(const QString &path)> opener)
{
    fileOpener() = std::move(opener);
}

bool open(const QString &path)
{
    if (!fileOpener())
        return false;
    fileOpener()(path);
    return true;
}

} // namespace FileViewing
