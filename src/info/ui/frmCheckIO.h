#pragma once

#include "core/ui/ToolWindow.h"

#include <memory>

class FolderProbe;
class QLabel;
class QPushButton;
class QToolButton;

// "Check IO Permissions": tests whether the program may write, read and delete files in
// the folders it needs, and reports the outcome as one error code the user may copy.
class frmCheckIO : public ToolWindow
{
    Q_OBJECT

public:
    explicit frmCheckIO(QWidget *parent = nullptr);
    ~frmCheckIO() override;

    static void Register();

    // Tests replace the file operations to play a folder without permission.
    void setProbe(std::unique_ptr<FolderProbe> probe);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void btnStart_Action();
    void bevHelp_Action();

    std::unique_ptr<FolderProbe> m_probe;
    QLabel *Label1;
    QPushButton *btnStart;
    QPushButton *btnCancel;
    QToolButton *bevHelp;
};
