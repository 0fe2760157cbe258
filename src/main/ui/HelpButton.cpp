/*
 * Builds the help button of a main window page and ties its click to the help page that the given
 * index picks from a table.
 */
#include "main/ui/HelpButton.h"

#include "core/ErrorReporting.h"
#include "core/Folders.h"
#include "core/ui/Picture.h"

#include <QIcon>
#include <QToolButton>

namespace {

// Opens the help page of help button `index`: 0 Drawing History, 1 Projection Parameters,
// 2 Projection Results, 3 Notes, 4 Analysis; any other index opens nothing.
void bevHelp_Action(int index)
{
    // The order follows the button index, not the number in the file name: index 3 gives
    // 05-Notes.html, index 4 gives 04-Analysis.html.
    static const char *const pages[] = {"01-Drawing History.html", "02-Projection Parameters.html",
                                        "03-Projection Results.html", "05-Notes.html", "04-Analysis.html"};
    if (index < 0 || index > 4)
        return;
    GlobalModule::Trap("108", [&] {
        GlobalModule::InvokeHelp(QStringLiteral("02-Main Window/") + QLatin1String(pages[index]));
    });
}

} // namespace

QToolButton *CreateHelpButton(QWidget *page, int index)
{
    auto *button = new QToolButton(page);
    button->setObjectName(QStringLiteral("bevHelp"));
    if (index != 4)
        button->setToolTip(QStringLiteral("Invoke help system"));
    button->setIcon(HelpPicture());
    button->setFixedSize(26, 26);
    button->setFocusPolicy(Qt::NoFocus);
    // The index is captured by value because clicks come after this call has returned. With the
    // page as context, the connection ends with the page.
    QObject::connect(button, &QToolButton::clicked, page, [index] { bevHelp_Action(index); });
    return button;
}
