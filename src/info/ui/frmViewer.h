#pragma once

#include "core/ui/ToolWindow.h"

#include <QString>

#include <optional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// "File Viewer": shows a text file of one of the data folder's categories (or any other),
// and lets the user save the shown text under another name, copy it and print it with a
// title, the moment of printing and page numbers.
class frmViewer : public ToolWindow
{
    Q_OBJECT

public:
    explicit frmViewer(QWidget *parent = nullptr);

    static void Register();

    // Shows the text file at `path` under its name, as Open does after the user chose it.
    void showFile(const QString &path);

    // The text of a dropped file replaces the shown text; the name and buttons stay.
    void txtText_DropObject(const QString &path);

private:
    void popType_Change();
    void btnOpen_Action();
    void btnSave_Action();
    void btnCopy_Action();
    void btnPrint_Action();
    void bevHelp_Action();
    void setFileButtons(bool enabled);
    void showText(const QString &text);
    QString wholeText() const;

    QString FileName;
    // The file's text when lines too long to lay out are shown cut; nothing otherwise.
    std::optional<QString> m_whole;

    QLabel *StaticText1;
    QComboBox *popType;
    QPushButton *btnOpen;
    QPlainTextEdit *txtText;
    QLabel *labFilename;
    QPushButton *btnSave;
    QPushButton *btnCopy;
    QPushButton *btnPrint;
    QToolButton *bevHelp;
};
