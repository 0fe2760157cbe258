#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QComboBox;
class QLayout;
class QPlainTextEdit;
class QVBoxLayout;
class QPushButton;
class QToolButton;
class QWidget;

// Small pieces every transfer window is built from: named pop-up menus, the help button,
// the Escape key and the File menu's Close item, and the file preview.
namespace WindowParts {

QComboBox *combo(QWidget *parent, const QString &name, const QStringList &items, int current,
                 const QString &tip = {});
QPushButton *button(QWidget *parent, const QString &name, const QString &caption, const QString &tip = {});
QToolButton *helpButton(QWidget *parent, const QString &tip = QStringLiteral("Invoke help system"));

// Escape presses `cancel` (when given); the File menu's Close item closes `window` while it
// is in front.
void wireClose(QWidget *window, QPushButton *cancel);

// The separator pop-up labels: 17 with "[nothing]", 16 without.
QStringList separatorItems(bool withNothing);

// The first lines of `path` as FilePreview::Lines gives them. Nothing, after telling the user
// why, when `path` is no file that can be read (OpenUserFileOrTell); throws when a read fails.
std::optional<QString> preview(const QString &path, bool ignoreFirst, int maxLines,
                               const std::function<QString(const QString &, int)> &clean);

// The upper half of the import and inspector windows, top to bottom: the settings, the
// expected-format group, the Select button centred, the file preview group (which takes the
// height the window gains). Returns the window's layout for the rows below.
QVBoxLayout *sampleAndPreview(QWidget *window, QLayout *settings, QWidget *sample, QWidget *select,
                              QWidget *preview);

// A text pane that asks its layout for `lines` lines of height (a plain one asks for a fixed
// 192 pixels): a log that waits for messages stays short, so the window fits a laptop's screen.
QPlainTextEdit *textPane(QWidget *parent, const QString &name, int lines);

// The text/plain filter of file dialogs.
QString textFilter();

// True when the two paths name the same file (canonical paths where the files exist,
// letter case ignored, as the user's file system may).
bool samePath(const QString &a, const QString &b);

} // namespace WindowParts
