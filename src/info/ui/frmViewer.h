#pragma once

#include "core/ui/LongLineArea.h"
#include "core/ui/ToolWindow.h"

#include <QString>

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
    // Shows the file another window asks for (an import's log), with View set to the category
    // whose folder holds it, "Other" outside them, so that Open goes on from there.
    void showFileInItsCategory(const QString &path);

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

    QString FileName;

    QLabel *StaticText1;
    QComboBox *popType;
    QPushButton *btnOpen;
    QPlainTextEdit *txtText;
    // Lines too long to lay out at once are shown cut, and the text is then read-only: Save
    // and Copy take the file's text whole, so the cut never reaches a file.
    std::optional<LongLineArea> m_text;
    QLabel *labFilename;
    QPushButton *btnSave;
    QPushButton *btnCopy;
    QPushButton *btnPrint;
    QToolButton *bevHelp;
};
