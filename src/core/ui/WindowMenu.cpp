#include "core/ui/WindowMenu.h"

#include "core/ErrorReporting.h"
#include "core/RuntimeErrors.h"
#include "core/ui/App.h"
#include "core/ui/Menu.h"
#include "core/ui/WindowRegistry.h"

#include <QKeySequence>
#include <QMenu>
#include <QWidget>

namespace {

constexpr int kDigits = 9;
constexpr int kDigitMask = (1 << kDigits) - 1;

// `title` as a caption of `menu`, an "&" in it marking no access key, with its access key on
// the first letter or digit that no other item of the menu holds: the entries of windows opened
// later take the letters left, so that no key stands for two entries. A title whose every
// letter is taken gets no key.
QString captionIn(const QMenu *menu, const QString &title)
{
    QList<QKeySequence> taken;
    for (const QAction *action : menu->actions())
        taken << QKeySequence::mnemonic(action->text());
    QString caption;
    bool keyed = false;
    for (const QChar c : title) {
        if (!keyed && c.isLetterOrNumber() &&
            !taken.contains(QKeySequence::mnemonic(QStringLiteral("&") + c))) {
            caption += u'&';
            keyed = true;
        }
        caption += c == u'&' ? QStringLiteral("&&") : QString(c);
    }
    return caption;
}

App &application()
{
    App *a = app();
    if (!a)
        throw NilObjectException("no application object");
    return *a;
}

} // namespace

WindowMenuItem::WindowMenuItem(QWidget *window, QObject *parent) : QAction(parent), mWnd(window)
{
    connect(this, &QAction::triggered, this, &WindowMenuItem::Event_Action);
}

bool WindowMenuItem::IsWindow(const QWidget *window) const
{
    return window && window == mWnd;
}

int WindowMenuItem::digit() const
{
    return m_digit;
}

void WindowMenuItem::setDigit(int digit)
{
    m_digit = digit;
    setShortcut(digit > 0 ? QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + digit)) : QKeySequence());
    setShortcutContext(Qt::ApplicationShortcut);
}

void WindowMenuItem::Event_Action()
{
    if (mWnd)
        WindowRegistry::bringToFront(mWnd);
}

namespace GlobalModule {

void AddToMenu(QWidget *window)
{
    Trap("096", [&] {
        QMenu *menu = Menu::instance()->windowMenu();
        if (!window || !menu)
            throw NilObjectException("no window or no Window menu");
        auto *entry = new WindowMenuItem(window, menu);
        entry->setText(captionIn(menu, window->windowTitle()));
        const int digit = FreeWindow(0);
        if (digit > 0)
            entry->setDigit(digit);
        menu->addAction(entry);
        // A window that is destroyed without closing must not leave its entry behind.
        QObject::connect(window, &QObject::destroyed, entry, [entry] {
            if (entry->digit() > 0 && app())
                FreeWindow(entry->digit());
            delete entry;
        });
    });
}

int FreeWindow(int digit)
{
    return Trap("147", [&] {
        int &map = application().WindowMap;
        if (digit == 0) {
            for (int i = 0; i < kDigits; ++i) {
                if (!(map & (1 << i))) {
                    map |= 1 << i;
                    return i + 1;
                }
            }
            return 0;
        }
        if (digit < 1 || digit > kDigits)
            throw OutOfBoundsException("shortcut digit out of range");
        map &= kDigitMask & ~(1 << (digit - 1));
        return 0;
    });
}

} // namespace GlobalModule
