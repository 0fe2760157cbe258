#pragma once

#include "core/ui/ToolWindow.h"

class MainWindowHooks;
class QLabel;
class QPushButton;
class QToolButton;
class popSelVLLottery;

// The frame shared by the small windows that act on one virtual lottery chosen by name: a
// fixed-size window with the label and the picker on top, a help button, Escape on the
// window's Cancel or Close button and File > Close. The picker's message for the empty case
// closes the window.
class VLPickerWindow : public ToolWindow
{
public:
    popSelVLLottery *popSelectLottery;
    QLabel *StaticText1;
    QToolButton *bevHelp;
    QPushButton *btnCancel = nullptr; // the windows that act on the choice

protected:
    // `mainWindow` may be null (tests): the main window's lottery list is then not rebuilt.
    VLPickerWindow(MainWindowHooks *mainWindow, const QString &name, const QString &title,
                   const QString &label, Qt::Alignment labelAlignment, int height, const QString &helpPage,
                   const QString &emptyMessage, QWidget *parent);

    static constexpr int kMargin = 14;

    // Escape presses `button`, which closes the window.
    void setCancelButton(QPushButton *button);
    // The row below the picker: the action button `name`, enabled only while a virtual
    // lottery is chosen (the picker's change handler runs under `changeCode`), and Cancel.
    QPushButton *addActionRow(const char *name, const QString &caption, const QString &tip,
                              const char *changeCode);
    // frmMain.PopulatePopUp: the main window lists the lotteries as they now are.
    void rebuildMainList();
    QString chosenName() const;

private:
    void bevHelp_Action();

    MainWindowHooks *m_main;
    QString m_helpPage;
};
