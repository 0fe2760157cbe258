/*
 * Creates the help button, push buttons and number lists of the random utility windows, and gives
 * such a window its name, title, frame and close command. The window or parent passed in becomes
 * the Qt parent of the new widget and so deletes it; callers keep plain pointers.
 */
#include "tools/ui/random/RandomWindowParts.h"

#include "core/Folders.h"
#include "core/ui/CloseItem.h"
#include "core/ui/Picture.h"

#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

namespace RandomWindowParts {

QToolButton *helpButton(QWidget *window, const QString &page)
{
    auto *help = new QToolButton(window);
    help->setObjectName(QStringLiteral("bevHelp"));
    help->setIcon(HelpPicture());
    help->setIconSize(QSize(20, 20));
    help->setToolTip(QStringLiteral("Invoke help system"));
    help->setFocusPolicy(Qt::NoFocus);
    // The page is captured by value because the click comes long after this call has returned.
    QObject::connect(help, &QToolButton::clicked, window, [page] { GlobalModule::InvokeHelp(page); });
    return help;
}

QPushButton *button(QWidget *window, const QString &name, const QString &caption, const QString &tip)
{
    auto *b = new QPushButton(caption, window);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

QComboBox *numberList(QWidget *parent, const char *name, int first, int last, int chosen)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    for (int n = first; n <= last; ++n)
        list->addItem(QString::number(n));
    // The row is the distance from the first number: with first 5 and chosen 7 the index is 2,
    // which shows 7. A chosen number outside the range matches no row and leaves nothing selected.
    list->setCurrentIndex(chosen - first);
    return list;
}

int chosenNumber(const QComboBox *list)
{
    return list->currentIndex() < 0 ? 0 : list->currentText().toInt();
}

void setUpWindow(QWidget *window, const QString &name, const QString &title)
{
    window->setObjectName(name);
    window->setWindowTitle(title);
    window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    BindCloseItem(window);
}

} // namespace RandomWindowParts
