#pragma once

#include "lottery/ui/virtual/VLPickerWindow.h"

#include <memory>

class ExportRun;

// "Force Virtual Lottery Refresh": rebuilds the chosen virtual lottery's drawing table from
// its members' drawings and present drawing times. The rebuild runs on a worker with its
// own connection, the percent done beside the buttons and Stop in Refresh's place; a stop,
// like a rebuild that cannot finish, leaves the table as it was. Every close has the main
// window rebuild its lottery list; closing the window while it rebuilds stops the rebuild.
class frmVLForce : public VLPickerWindow
{
public:
    explicit frmVLForce(MainWindowHooks *mainWindow = nullptr, QWidget *parent = nullptr);
    ~frmVLForce() override;
    // Built on the registered main window, whose list is rebuilt after a refresh.
    static void Register();

    QPushButton *btnRefresh;
    QPushButton *btnStop; // shown while a rebuild runs
    QLabel *labProgress;  // "Refreshing... 40%" while a rebuild runs

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void btnRefresh_Action();
    void startRefill(const QString &name, const QString &table);
    // The window as it is while a rebuild runs, or as it is between them.
    void showRunning(bool running);

    std::unique_ptr<ExportRun> m_refill;
};
