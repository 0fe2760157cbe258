#pragma once

#include "info/ui/OnlineCheckWindow.h"

// "Check Network Status": fetches the maker's note on the state of its online services and
// shows its message and footnote.
class frmCheckNetwork : public OnlineCheckWindow
{
    Q_OBJECT

public:
    frmCheckNetwork();

    static void Register();

protected:
    void btnCheck_Action() override;
    void hp_PageReceived(const QByteArray &content) override;
    void hp_Error(const QString &error) override;
    void hp_HttpError(int status, const QString &error) override;
};
