#pragma once

#include <QObject>

class QCoreApplication;
class QKeyEvent;
class QPlainTextEdit;
class QWidget;

// Tab moves on in every window, as in a form: the arrows move within a list, a table or a
// grid, and Tab (Shift+Tab back) goes to the next control. Watching the whole application, it
// takes Qt's Tab navigation between cells from every list and grid as it is polished, lets Tab
// in a cell being edited keep what was typed and leave the grid, and makes every text area
// hand Tab on, except one that keeps Tab as text (keepTabAsText), which Ctrl+Tab leaves.
class TabKey : public QObject
{
    Q_OBJECT

public:
    explicit TabKey(QObject *parent = nullptr);

    // Watches every window of `application` from now until it ends; a second call leaves the
    // one watcher in place.
    static void watch(QCoreApplication *application);

    // `area` takes Tab as text (a script indents with it); Ctrl+Tab and Ctrl+Shift+Tab leave it.
    static void keepTabAsText(QPlainTextEdit *area);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static void polish(QObject *widget);
    static bool moveOn(QWidget *focused, const QKeyEvent &key);
};
