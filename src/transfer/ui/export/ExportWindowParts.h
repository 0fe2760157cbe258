#pragma once

#include "transfer/export/DrawingExport.h"

#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

// What the export windows share beyond the transfer windows' parts: controls at fixed
// places, the save dialog and the look-up of the chosen lottery.
namespace ExportWindowParts {

QLabel *label(QWidget *window, const char *name, const QString &text, int x, int y, int width);
QComboBox *popup(QWidget *window, const char *name, const QStringList &items, int current, int x, int y,
                 int width, const QString &tip);
QPushButton *pushButton(QWidget *window, const char *name, const QString &caption, const QString &tip, int x,
                        int y, int width);
QToolButton *helpButton(QWidget *window, int x, int y);

// The save dialog of an export: "Save Export File As" in the folder for "Export Files",
// offering `suggestedName`, filtered to plain text. Nothing when the user cancels.
std::optional<QString> askExportFile(const QString &suggestedName);

// The LOTTERIES row of the lottery `name`; when there is none the user is told why.
std::optional<DrawingExport::Lottery> lookUpLottery(const QString &name);

// The program's connection; throws the nil-object error when there is none.
Database &connection();

} // namespace ExportWindowParts
