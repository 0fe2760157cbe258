#pragma once

#include "core/ui/ToolWindow.h"

class QPushButton;
class QTextEdit;

// "Clipboard Utility": a scratch pad between the user and the system clipboard's text.
class frmClipboard : public ToolWindow
{
    Q_OBJECT

public:
    explicit frmClipboard(QWidget *parent = nullptr);

    static void Register();

private:
    void btnCopy_Action();
    void btnPaste_Action();
    void btnClear_Action();

    QTextEdit *txtClipboard;
    QPushButton *btnCopy;
    QPushButton *btnClear;
    QPushButton *btnPaste;
};
