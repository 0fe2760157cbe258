#pragma once

#include "core/ui/ToolWindow.h"

class QCheckBox;
class QPushButton;

// "Space Remover": trims, compacts or removes the spaces of every line of a text file into a
// new file.
class frmSpaceRemover : public ToolWindow
{
    Q_OBJECT

public:
    explicit frmSpaceRemover(QWidget *parent = nullptr);
    static void Register();

private Q_SLOTS:
    void btnStart_Action();

private:
    QCheckBox *chkOpt[4];
    QPushButton *btnStart;
};
