#include "info/ui/browser/frmBrowser.h"

#include "core/ui/CloseItem.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Prompt.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <unistd.h>

namespace {

// The web engine's sandbox cannot run for the root user (as in containers and CI): only
// there it is turned off, before the first page starts the engine.
void prepareWebEngine()
{
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

// Follows links to web pages only; any other scheme a page links to stays unopened.
class WebPage : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool) override
    {
        return frmBrowser::IsWebAddress(url) || url == QUrl(QStringLiteral("about:blank"));
    }
};

} // namespace

frmBrowser::frmBrowser(QWidget *parent) : ToolWindow(parent)
{
    prepareWebEngine();
    setObjectName(QStringLiteral("frmBrowser"));
    setWindowTitle(QStringLiteral("Web Browser"));
    setMinimumSize(64, 64);
    resize(600, 400);

    Label1 = new QLabel(QStringLiteral("URL:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtURL = new QLineEdit(QStringLiteral("http://"), this);
    txtURL->setObjectName(QStringLiteral("txtURL"));
    txtURL->setToolTip(QStringLiteral("Enter web address here"));
    btnGo = new QPushButton(QStringLiteral("Go"), this);
    btnGo->setObjectName(QStringLiteral("btnGo"));
    btnGo->setAutoDefault(false);
    HTMLViewr = new QWebEngineView(this);
    HTMLViewr->setObjectName(QStringLiteral("HTMLViewr"));
    HTMLViewr->setPage(new WebPage(HTMLViewr));

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(txtURL, 0, 1);
    layout->addWidget(btnGo, 0, 2);
    layout->addWidget(HTMLViewr, 1, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);

    connect(btnGo, &QPushButton::clicked, this, &frmBrowser::btnGo_Action);
    BindCloseItem(this);
}

void frmBrowser::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmBrowser"), [] { return new frmBrowser; });
}

bool frmBrowser::IsWebAddress(const QUrl &address)
{
    const QString scheme = address.scheme().toLower();
    return address.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void frmBrowser::LoadURL(const QUrl &address)
{
    if (!IsWebAddress(address)) {
        Prompt::message(QStringLiteral("\"%1\" is not the address of a web page. The browser opens only addresses "
                                       "that begin with http:// or https://.")
                            .arg(address.toString()));
        return;
    }
    if (txtURL->text() != address.toString())
        txtURL->setText(address.toString());
    HTMLViewr->load(address);
}

void frmBrowser::btnGo_Action()
{
    // The address as typed: no scheme is added and nothing is trimmed.
    LoadURL(QUrl(txtURL->text()));
}
