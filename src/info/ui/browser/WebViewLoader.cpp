#include "info/ui/browser/WebViewLoader.h"

#include "info/ui/browser/WebViewPlugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QPluginLoader>

// Qt WebEngine draws into OpenGL contexts that must share with one global context, which
// QtGui makes at start-up only when asked to before the application object exists
// (Qt::AA_ShareOpenGLContexts). Making it at start-up loads the OpenGL driver before the
// first window shows, for a browser most runs never open; so it is made here, before the
// engine is loaded, with the call Qt's own modules use for it.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

namespace {

// Installed, the plugin lies in lib/quorvane beside the program's bin folder; in the build
// tree, where the build put it.
QString pluginPath()
{
    const QString name = QFileInfo(QStringLiteral(QV_WEBVIEW_PLUGIN)).fileName();
    const QString installed =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../lib/quorvane/") + name);
    return QFileInfo::exists(installed) ? QDir::cleanPath(installed) : QStringLiteral(QV_WEBVIEW_PLUGIN);
}

void shareOpenGLContexts()
{
    if (QOpenGLContext::globalShareContext())
        return;
    auto *context = new QOpenGLContext(QCoreApplication::instance());
    // The engine looks for the shared context even where it cannot be made. Then (X
    // forwarding, a VNC server without GLX, a run without a display) its view is composed by
    // Qt Quick's software renderer: composed through OpenGL without a context, the window would
    // crash at its first paint. A renderer the user chose stays.
    if (!context->create() && !qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    qt_gl_set_global_share_context(context);
}

} // namespace

WebViewPlugin *LoadWebViewPlugin(QString *error)
{
    static QPluginLoader *loader = nullptr;
    if (!loader) {
        shareOpenGLContexts();
        loader = new QPluginLoader(pluginPath(), QCoreApplication::instance());
    }
    auto *plugin = qobject_cast<WebViewPlugin *>(loader->instance());
    if (!plugin && error)
        *error = QStringLiteral("The web view could not be loaded (%1).").arg(loader->errorString());
    return plugin;
}
