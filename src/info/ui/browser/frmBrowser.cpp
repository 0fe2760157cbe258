#include "info/ui/browser/frmBrowser.h"

#include "core/ui/CloseItem.h"
#include "core/ui/WindowRegistry.h"
#include "info/ui/browser/WebViewLoader.h"
#include "info/ui/browser/WebViewPlugin.h"
#include "platform/Prompt.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmBrowser::frmBrowser(QWidget *parent) : ToolWindow(parent)
{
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
    m_web = LoadWebViewPlugin(&m_webError);
    if (m_web) {
        HTMLViewr = m_web->createView(this, &frmBrowser::IsWebAddress);
    } else {
        auto *missing = new QLabel(m_webError, this);
        missing->setAlignment(Qt::AlignCenter);
        missing->setWordWrap(true);
        HTMLViewr = missing;
    }
    HTMLViewr->setObjectName(QStringLiteral("HTMLViewr"));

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
    if (m_web)
        m_web->load(HTMLViewr, address);
    else
        Prompt::message(m_webError);
}

void frmBrowser::btnGo_Action()
{
    // The address as typed: no scheme is added and nothing is trimmed.
    LoadURL(QUrl(txtURL->text()));
}
