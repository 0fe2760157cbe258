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
// from a plugin loaded when the first browser window opens (WebViewPlugin.h); without it the
// window says why in place of the view.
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

    // The web view (a QWebEngineView), or the label that stands in for it.
    QWidget *view() const { return HTMLViewr; }

private:
    void btnGo_Action();

    QLabel *Label1;
    QLineEdit *txtURL;
    QPushButton *btnGo;
    QWidget *HTMLViewr;
    WebViewPlugin *m_web = nullptr;
    QString m_webError; // why there is no web view
};
