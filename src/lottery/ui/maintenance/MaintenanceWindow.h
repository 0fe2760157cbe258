#pragma once

#include "core/ui/ToolWindow.h"

class QLabel;
class QPushButton;
class QToolButton;

// The frame of the lottery maintenance windows: a fixed-size window (unless it says
// otherwise) with a help button, a Cancel button that Escape presses and that closes the
// window, and File > Close.
class MaintenanceWindow : public ToolWindow
{
public:
    // Has the registered main window list the lotteries as they now are; with none
    // registered, as in the windows' own tests, nothing is rebuilt.
    static void PopulateMain();

    QPushButton *btnCancel;
    QToolButton *bevHelp;

protected:
    MaintenanceWindow(const QString &name, const QString &title, const QSize &size, const QString &helpPage,
                      QWidget *parent);

    QLabel *label(const char *name, const QString &text, const QRect &geometry);
    QPushButton *button(const char *name, const QString &caption, const QString &tip, const QRect &geometry);
    // Places Cancel and the help button at the bottom right, Cancel `cancelWidth` wide.
    void placeBottomRow(int y, int cancelX);
    // Cancel (and Escape): closes the window.
    virtual void btnCancel_Action();

private:
    QString m_helpPage;
};
