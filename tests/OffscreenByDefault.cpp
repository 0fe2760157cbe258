// Linked into every test executable: a test started by hand, without CTest's environment,
// runs on the offscreen platform as under CTest instead of failing for want of a display or
// opening windows on the desktop. QT_QPA_PLATFORM set in the environment still wins.
#include <QByteArray>
#include <QtGlobal>

namespace {

void offscreenByDefault()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(offscreenByDefault)
