#pragma once

#include "core/ui/ToolWindow.h"

#include <functional>

class QLabel;
class QPushButton;

// "Force Database Rebuild": after one more question, closes the shared connection, deletes the
// database file (and only it, with its "-wal" and "-shm" companions) and quits, so that the
// next start creates a new, empty database. Return and Escape press Cancel.
class frmDelDatabase : public ToolWindow
{
public:
    // `quit` ends the program as its Quit command does; unset (a window's own test) it does
    // nothing.
    explicit frmDelDatabase(std::function<void()> quit = {}, QWidget *parent = nullptr);
    static void Register(std::function<void()> quit);

    QLabel *Label1;
    QPushButton *btnRebuild;
    QPushButton *btnCancel;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void btnRebuild_Action();

    std::function<void()> m_quit;
};
