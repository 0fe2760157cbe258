#pragma once

#include "core/ui/ToolWindow.h"

#include <QStringList>

#include <array>

class HttpGet;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// "Import La Jolla Wheel": takes a covering design from the covering repository, whose address
// is the setting CoveringRepositorySite, and stores it as a user wheel. Five steps: fetch the
// repository's table of designs, choose t, v and k, look the design up in the table, fetch
// and show its page, and import the marked design after checking it as a wheel.
class frmLaJolla : public ToolWindow
{
public:
    explicit frmLaJolla(QWidget *parent = nullptr);

    static void Register();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void btnGetMap_Action();
    void HTTPSock_ReceiveProgress(qint64 received);
    void HTTPSock_PageReceived(const QByteArray &content);
    void HTTPSock_Error(const QString &text);
    void readTablePage(const QString &page);
    void readDesignPage(const QString &page);
    void popT_Change();
    void popV_Change();
    void popK_Change();
    void PopulateV();
    void PopulateK();
    void resetStep3();
    QString CalculateURL() const;
    void btnGet2_Action();
    void showDesign(bool found);
    void btnPreview_Action();
    void btnImport_Action();
    void setStatus(const QString &text);
    int selected(const QComboBox *popup) const;

    QStringList Result; // the links of the last table page
    int Mode = 0;       // 1 the table page is awaited, 2 a design page
    QString WheelURL;   // the found design's page, relative to "/cover/"

    HttpGet *HTTPSock;
    QLabel *Label1;
    QPushButton *btnGetMap;
    std::array<QLabel *, 4> lab2{};
    QComboBox *popT;
    QComboBox *popV;
    QComboBox *popK;
    std::array<QLabel *, 5> lab3{};
    QPushButton *btnGet2;
    QLabel *lab40;
    QPushButton *btnPreview;
    QLabel *lab5;
    QPushButton *btnImport;
    QToolButton *bevHelp;
    QLabel *Label14;
    QLabel *labProgress;
    QPlainTextEdit *txtWheel;
};
