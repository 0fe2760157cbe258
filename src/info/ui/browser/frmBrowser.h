#pragma once

#include "core/ui/ToolWindow.h"

#include <QUrl>

class QLabel;
class QLineEdit;
class QPushButton;
class WebViewPlugin;

// "Web Browser": an address field, Go and a web view. It opens http and https addresses
// only, whether typed, handed over by another window or followed from a page, so that a
// link kept in the data can never start a local file or another program. The web view comes
// from a plugin loaded when the first browser window opens (WebViewPlugin.h); where it cannot
// be loaded or cannot run (a display without OpenGL), the window says why in place of the view
// and offers each page in the user's own web browser instead.
class frmBrowser : public ToolWindow
{
    Q_OBJECT

public:
    explicit frmBrowser(QWidget *parent = nullptr);

    static void Register();

    // True for the addresses the browser opens: http and https.
    static bool IsWebAddress(const QUrl &address);

    // Shows `address` in the address field and loads it; another kind of address is refused
    // with a message. Other windows reach it by name through the window registry.
    Q_INVOKABLE void LoadURL(const QUrl &address);

    // The web view (a QWebEngineView), or what stands in for it: why there is none, and a
    // button that opens the address in the user's own browser.
    QWidget *view() const { return HTMLViewr; }

private:
    void btnGo_Action();
    QWidget *standIn();
    void refuse(const QUrl &address);
    // Without a web view: asks whether to open `address` in the user's own browser, and does.
    void offerOutside(const QUrl &address);

    QLabel *Label1;
    QLineEdit *txtURL;
    QPushButton *btnGo;
    QWidget *HTMLViewr;
    WebViewPlugin *m_web = nullptr;
    QString m_webError; // why there is no web view
};
