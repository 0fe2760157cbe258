// The browser window's web view: Qt WebEngine behind the WebViewPlugin interface, built as a
// plugin of its own so that only opening the browser loads the engine.
#include "info/ui/browser/WebViewPlugin.h"

#include <QObject>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <unistd.h>

namespace {

// Follows only the links its window accepts; about:blank, the empty page, always.
class FilteredPage : public QWebEnginePage
{
public:
    FilteredPage(std::function<bool(const QUrl &)> accept, QObject *parent)
        : QWebEnginePage(parent), m_accept(std::move(accept))
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool) override
    {
        return m_accept(url) || url == QUrl(QStringLiteral("about:blank"));
    }

private:
    std::function<bool(const QUrl &)> m_accept;
};

} // namespace

class WebEngineViewPlugin : public QObject, public WebViewPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID WebViewPlugin_iid)
    Q_INTERFACES(WebViewPlugin)

public:
    QWidget *createView(QWidget *parent, std::function<bool(const QUrl &)> accept) override
    {
        // The engine's sandbox cannot run for the root user (as in containers and CI): only
        // there it is turned off, before the first page starts the engine.
        if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        auto *view = new QWebEngineView(parent);
        view->setPage(new FilteredPage(std::move(accept), view));
        return view;
    }

    void load(QWidget *view, const QUrl &address) override
    {
        if (auto *webView = qobject_cast<QWebEngineView *>(view))
            webView->load(address);
    }
};

#include "WebEngineViewPlugin.moc"
