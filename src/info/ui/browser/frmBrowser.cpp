/*
 * A window that loads web pages through a plugin, or sends the user to an outside browser when the
 * plugin is missing. The constructor settles which of the two applies, and m_web stays as it was
 * set for the life of the window. Typed addresses and those from other callers meet in LoadURL,
 * which tests the scheme before anything is shown or loaded. The same test is given to the web
 * view, so links inside a page obey the same rule.
 */
#include "info/ui/browser/frmBrowser.h"

#include "core/ui/CloseItem.h"
#include "core/ui/SystemLauncher.h"
#include "core/ui/WindowRegistry.h"
#include "info/ui/browser/WebViewLoader.h"
#include "info/ui/browser/WebViewPlugin.h"
#include "platform/Prompt.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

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
    HTMLViewr = m_web ? m_web->createView(this, &frmBrowser::IsWebAddress) : standIn();
    HTMLViewr->setObjectName(QStringLiteral("HTMLViewr"));

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(txtURL, 0, 1);
    layout->addWidget(btnGo, 0, 2);
    // The view spans the three columns of the row above; the stretches below give all spare room
    // to the address field and the view.
    layout->addWidget(HTMLViewr, 1, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);

    connect(btnGo, &QPushButton::clicked, this, &frmBrowser::btnGo_Action);
    BindCloseItem(this);
}

// Builds the widget that takes the view's place in the layout. It copies m_webError into its
// label, so the error must already be set when this runs.
QWidget *frmBrowser::standIn()
{
    auto *standIn = new QWidget(this);
    auto *why = new QLabel(m_webError, standIn);
    why->setObjectName(QStringLiteral("labNoWebView"));
    why->setAlignment(Qt::AlignCenter);
    why->setWordWrap(true);
    auto *outside = new QPushButton(QStringLiteral("Open in Your Web Browser"), standIn);
    outside->setObjectName(QStringLiteral("btnOpenOutside"));
    outside->setToolTip(QStringLiteral("Open the address in your own web browser"));
    outside->setAutoDefault(false);
    // The address is read at the click, so it is what the field holds then. Unlike Go, which leads
    // to a question through offerOutside, this button opens the address at once, but it passes the
    // same scheme test.
    connect(outside, &QPushButton::clicked, this, [this] {
        const QUrl address(txtURL->text());
        if (IsWebAddress(address))
            SystemLauncher::openUrl(address);
        else
            refuse(address);
    });
    auto *layout = new QVBoxLayout(standIn);
    layout->addStretch(1);
    layout->addWidget(why);
    layout->addWidget(outside, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return standIn;
}

void frmBrowser::refuse(const QUrl &address)
{
    Prompt::message(QStringLiteral("\"%1\" is not the address of a web page. The browser opens only addresses "
                                   "that begin with http:// or https://.")
                        .arg(address.toString()));
}

// Expects an address that has passed IsWebAddress, since it does no test of its own. Any answer
// but Action leaves the address unopened.
void frmBrowser::offerOutside(const QUrl &address)
{
    Question question;
    question.title = QStringLiteral("Web Browser");
    question.message = m_webError;
    question.explanation = QStringLiteral("Open \"%1\" in your own web browser instead?").arg(address.toString());
    question.icon = PromptIcon::Caution;
    question.actionCaption = QStringLiteral("Open");
    question.cancelCaption = QStringLiteral("Cancel");
    question.defaultAnswer = Answer::Action;
    if (Prompt::ask(question) == Answer::Action)
        SystemLauncher::openUrl(address);
}

void frmBrowser::Register()
{
    // The factory makes a window without a parent.
    WindowRegistry::registerWindow(QStringLiteral("frmBrowser"), [] { return new frmBrowser; });
}

// A bare host name typed without a scheme fails here, because its scheme is empty; so do file: and
// mailto: addresses. The function is static because the web view calls it as a plain function,
// with no window at hand.
bool frmBrowser::IsWebAddress(const QUrl &address)
{
    const QString scheme = address.scheme().toLower();
    return address.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void frmBrowser::LoadURL(const QUrl &address)
{
    // The test comes first, so a refused address from another caller leaves the address field as
    // it was.
    if (!IsWebAddress(address)) {
        refuse(address);
        return;
    }
    // The field is written only when its text differs, since setText would move the cursor and
    // drop the undo history of what the user has just typed.
    if (txtURL->text() != address.toString())
        txtURL->setText(address.toString());
    if (m_web)
        m_web->load(HTMLViewr, address);
    else
        offerOutside(address);
}

void frmBrowser::btnGo_Action()
{
    // The address as typed: no scheme is added and nothing is trimmed.
    LoadURL(QUrl(txtURL->text()));
}
