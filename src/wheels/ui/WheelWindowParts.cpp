/*
 * Builds the small controls the wheel windows share and converts between what those controls show
 * and the values behind them. Each control gets its object name here and belongs to the parent
 * passed in, so callers need not delete it. fillWheels and chosenWheel are a pair: the first puts
 * the placeholder at row 0 and file names in the entry data, and the second relies on both.
 */
#include "wheels/ui/WheelWindowParts.h"

#include "core/Folders.h"
#include "core/GlobalModule.h"
#include "core/RuntimeErrors.h"
#include "core/ui/Picture.h"
#include "platform/NumberFormat.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace WheelWindowParts {

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QString &tip)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    // Keeps Enter in a dialog from pressing whichever button has the focus.
    b->setAutoDefault(false);
    return b;
}

QComboBox *popup(QWidget *parent, const char *name, const QStringList &items, const QString &tip)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(items);
    box->setToolTip(tip);
    return box;
}

QToolButton *helpButton(QWidget *window, const QString &page)
{
    auto *b = new QToolButton(window);
    b->setObjectName(QStringLiteral("bevHelp"));
    b->setIcon(HelpPicture());
    b->setToolTip(QStringLiteral("Invoke help system"));
    b->setFixedSize(28, 28);
    // The window is the connection's context, so the connection ends with it; the page is captured
    // by value because the argument is gone by the time of a click.
    QObject::connect(b, &QToolButton::clicked, window, [page] { GlobalModule::InvokeHelp(page); });
    return b;
}

void fillWheels(QComboBox *popup, const QList<WheelChoices::Entry> &wheels)
{
    // Clearing and refilling would otherwise send index changes to the window's handlers while the
    // list is half built.
    const QSignalBlocker quiet(popup);
    popup->clear();
    popup->addItem(WheelChoices::Placeholder());
    for (const WheelChoices::Entry &wheel : wheels)
        popup->addItem(wheel.text(), wheel.name);
    popup->setCurrentIndex(0);
}

QString chosenWheel(const QComboBox *popup)
{
    // Row 0 is the placeholder and -1 means no row at all; both give an empty name.
    return popup->currentIndex() > 0 ? popup->currentData().toString() : QString();
}

QStringList numberRows(int from, int to)
{
    QStringList items;
    // Both ends are included, and a `from` above `to` gives an empty list.
    for (int n = from; n <= to; ++n)
        items << QString::number(n);
    return items;
}

int wholeNumber(const QString &text)
{
    return SaturatedInt(Val(text));
}

Database &connection()
{
    Database *db = GlobalModule::db();
    if (!db)
        throw NilObjectException("no database connection");
    return *db;
}

} // namespace WheelWindowParts
