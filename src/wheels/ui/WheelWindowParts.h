#pragma once

#include "wheels/WheelChoices.h"

#include <QList>
#include <QString>

class Database;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

// What the wheel windows share: named controls, the help button, the Escape key and File >
// Close, the wheel pop-up menu and the program's connection.
namespace WheelWindowParts {

QLabel *label(QWidget *parent, const char *name, const QString &text);
QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QString &tip);
QComboBox *popup(QWidget *parent, const char *name, const QStringList &items, const QString &tip = {});
// The help picture button "bevHelp"; a click opens `page` of the help.
QToolButton *helpButton(QWidget *window, const QString &page);

// Fills `popup` with WheelChoices::Placeholder() and one entry per wheel (its text shown, its
// file name kept as the entry's data) and chooses the placeholder.
void fillWheels(QComboBox *popup, const QList<WheelChoices::Entry> &wheels);
// The file name of the chosen wheel; empty for the placeholder.
QString chosenWheel(const QComboBox *popup);

// "3", "4", … up to `to`: the rows of a number pop-up menu.
QStringList numberRows(int from, int to);
// The whole number a text begins with (0 when it begins with none), as the windows read boxes,
// labels and pop-up rows.
int wholeNumber(const QString &text);

// The program's connection; throws the nil-object error when there is none.
Database &connection();

} // namespace WheelWindowParts
