#pragma once

#include "core/ui/ToolWindow.h"

#include <functional>

class QLabel;
class QPushButton;

// "Force Database Rebuild": after one more question, ends the program as Quit does and, as its
// last step, closes the shared connection and deletes the database file (and only it, with its
// "-wal" and "-shm" companions), so that the next start creates a new, empty database. What
// the user keeps open when asked on the way (a note, a script) keeps the program and its
// database. Return and Escape press Cancel.
class frmDelDatabase : public ToolWindow
{
public:
    // Ends the program as its Quit command does, running `lastStep` once every window has
    // closed and nothing else uses the database; the program goes on when it answers false.
    using Quit = std::function<void(std::function<bool()> lastStep)>;
    // Unset (a window's own test), the database is deleted without quitting.
    explicit frmDelDatabase(Quit quit = {}, QWidget *parent = nullptr);
    static void Register(Quit quit);

    QLabel *Label1;
    QPushButton *btnRebuild;
    QPushButton *btnCancel;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void btnRebuild_Action();
    // Closes the connection and deletes the database file, saying how it went; false when the
    // file stays, the connection open again.
    static bool deleteDatabase();

    Quit m_quit;
};
