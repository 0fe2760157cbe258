#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The frame of the two small modal dialogs that put a copy of the user's data on the Desktop:
// a label saying what Start will do, then Start (Return) and Cancel (Escape).
class DesktopCopyDialog : public QDialog
{
public:
    QLabel *Label1;
    QPushButton *btnStart;
    QPushButton *btnCancel;

protected:
    DesktopCopyDialog(const QString &name, const QString &title, const QString &text, QWidget *parent);
};

// "Copy Database to Desktop": the database file, taken whole while the program keeps it open.
class frmCopyDB : public DesktopCopyDialog
{
public:
    explicit frmCopyDB(QWidget *parent = nullptr);
    static void Register();

private:
    void btnStart_Action();
};

// "Backup Files": the whole data folder with every file and sub-folder.
class frmBackupFiles : public DesktopCopyDialog
{
public:
    explicit frmBackupFiles(QWidget *parent = nullptr);
    static void Register();

private:
    void btnStart_Action();
};
