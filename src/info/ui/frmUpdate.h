#pragma once

#include "info/ui/OnlineCheckWindow.h"

// "Check for Program Update and Bulletins": asks the maker's update service whether a newer
// version or a bulletin is posted, tells the user, and offers the upgrade page. Only a check
// whose reply was read counts as the last update check.
class frmUpdate : public OnlineCheckWindow
{
    Q_OBJECT

public:
    frmUpdate();

    static void Register();

    QUrl UpdateURL; // chosen when the window opens, from the update host in use

protected:
    void btnCheck_Action() override;
    void hp_PageReceived(const QByteArray &content) override;
    void hp_Error(const QString &error) override;
    void hp_HttpError(int status, const QString &error) override;
};
