/*
 * Checks the application's menu bar: its structure, item names, shortcuts, platform roles, icons
 * and access keys, and what the edit commands do to the control that has the focus. The tests
 * share the one bar that Menu::instance returns and look items up in it by object name. One test
 * deletes that bar and has it built again, so a pointer to the bar or its items must not be kept
 * from one test to the next. The counts in different tests depend on each other, and adding a menu
 * item or a shortcut means changing several of them.
 */
#include "core/ui/Menu.h"
#include "platform/Locations.h"
#include "support/TestLocale.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSet>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <functional>

namespace {

// Every action below a menu, submenu heads and separators included.
int countItems(const QMenu *menu)
{
    int count = 0;
    for (const QAction *action : menu->actions()) {
        ++count;
        // A submenu's head counts as one and then adds its contents. The menu mnuLottery has 4
        // direct entries and 7 in all, so 3 of them lie in submenus.
        if (action->menu())
            count += countItems(action->menu());
    }
    return count;
}

// Lists each action before those of its submenu. It starts at the bar, so the heads of the top
// menus are included, which countItems leaves out when called on a single menu.
QList<QAction *> allActions(const QMenuBar *bar)
{
    QList<QAction *> found;
    // The function calls itself, so it needs a declared type: a lambda held by auto could not name
    // itself. It captures by reference, which is fine because it does not outlive this call.
    std::function<void(const QList<QAction *> &)> walk = [&](const QList<QAction *> &actions) {
        for (QAction *action : actions) {
            found.append(action);
            if (action->menu())
                walk(action->menu()->actions());
        }
    };
    walk(bar->actions());
    return found;
}

// Selects "beta" in "alpha beta".
QTextCursor selectBeta(QTextCursor cursor)
{
    // "alpha " takes positions 0 to 5, so "beta" begins at 6 and ends before 10. The first call
    // moves the anchor as well, the second leaves it behind. The cursor is a copy, so the caller
    // has to set it on the editor again.
    cursor.setPosition(6);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    return cursor;
}

} // namespace

// Qt Test runs the slots in the order of their declaration and calls a _data slot before the test
// of the same name.
class tst_Menu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests, because they compare captions as English text.
    void initTestCase() { useEnglishLocale(); }
    void barHoldsTheEightMenusInOrder();
    void namesAreUniqueAndFoundAtAnyDepth();
    void shortcuts_data();
    void shortcuts();
    void noOtherItemHasAShortcut();
    void windowMenuAndSpecialItems();
    void missingPicturesLeaveItemsWithoutIcons();
    void accessKeysStandForOneItemEach();
    void editCommandsActOnTheFocusedControl_data();
    void editCommandsActOnTheFocusedControl();
};

void tst_Menu::barHoldsTheEightMenusInOrder()
{
    struct Expected
    {
        const char *name;
        const char *caption;
        int directChildren;
        int allItems;
    };
    // The entries stand in the order of the bar, since the loop pairs them with the top menus by
    // index. The first number counts direct entries with separators, the second everything below
    // the menu.
    const Expected menus[] = {
        {"UntitledMenu3", "&File", 3, 3},     {"mnuLottery", "&Lottery Structure", 4, 7},
        {"UntitledMenu1", "&Edit", 4, 4},     {"mnuLotteryData", "Lottery &Data", 9, 25},
        {"mnuAnalysisTools", "&Tools", 7, 7}, {"mnuUtilities", "&Utilities", 16, 70},
        {"mnuWindows", "&Window", 1, 1},      {"mnuProjectHelp", "&Help", 25, 34},
    };
    Menu *bar = Menu::instance();
    // Asking twice must give the same bar and not build a second one.
    QCOMPARE(Menu::instance(), bar);
    const QList<QAction *> tops = bar->actions();
    // Checked before the loop, which reads eight positions without looking at the length again.
    QCOMPARE(tops.size(), 8);
    for (int i = 0; i < 8; ++i) {
        QMenu *menu = tops.at(i)->menu();
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QLatin1String(menus[i].name));
        QCOMPARE(tops.at(i)->text(), QLatin1String(menus[i].caption));
        QCOMPARE(menu->actions().size(), menus[i].directChildren);
        QCOMPARE(countItems(menu), menus[i].allItems);
    }
    // The Help menu's three submenus and its separators.
    QCOMPARE(bar->menu(QStringLiteral("mnuOnlineTutorial"))->actions().size(), 7);
    QCOMPARE(bar->menu(QStringLiteral("mnuTroubleshooters"))->actions().size(), 1);
    QCOMPARE(bar->menu(QStringLiteral("mnuV6Upgrade"))->actions().size(), 1);
    const QList<QAction *> help = bar->menu(QStringLiteral("mnuProjectHelp"))->actions();
    QCOMPARE(std::count_if(help.begin(), help.end(), [](QAction *a) { return a->isSeparator(); }), 6);
}

void tst_Menu::namesAreUniqueAndFoundAtAnyDepth()
{
    Menu *bar = Menu::instance();
    const QStringList names = bar->itemNames();
    QCOMPARE(names.size(), 159);
    // A set drops duplicates, so it is only as large as the list when no name occurs twice.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    for (const QString &name : names) {
        QAction *action = bar->item(name);
        QVERIFY2(action, qPrintable(name));
        QCOMPARE(action->objectName(), name);
    }
    // The walk over the real menus has to reach as many actions as there are names, so no action
    // goes unnamed. The menu table adds up to the same: 151 entries below the top menus and 8
    // heads make 159.
    QCOMPARE(allActions(bar).size(), names.size());
    // An unknown name gives a null pointer, so callers have to be sure of the name or check the
    // result.
    QVERIFY(!bar->item(QStringLiteral("mnuNoSuchItem")));

    // Three levels down: Lottery Data, Import Lottery Data, Import File Utilities.
    QMenu *utilities = bar->menu(QStringLiteral("mnuImportFileUtilities"));
    QVERIFY(utilities->actions().contains(bar->item(QStringLiteral("mnuSpaceRemover"))));
    // A submenu stands in its parent's list as its menuAction, not as the menu itself, so that
    // action is what to look for.
    QVERIFY(bar->menu(QStringLiteral("mnuImportLottery"))->actions().contains(utilities->menuAction()));
    QVERIFY(bar->menu(QStringLiteral("mnuLotteryData"))
                ->actions()
                .contains(bar->item(QStringLiteral("mnuImportLottery"))));
    QVERIFY(bar->menu(QStringLiteral("LotteryStructureVirtualLotteries"))
                ->actions()
                .contains(bar->item(QStringLiteral("mnuDeleteVL"))));
    // One name serves both lookups: item gives the head action, menu the submenu that opens from
    // it.
    QCOMPARE(bar->item(QStringLiteral("mnuExport"))->menu(), bar->menu(QStringLiteral("mnuExport")));
}

void tst_Menu::shortcuts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("keys");
    // These are 23 pairs, the number noOtherItemHasAShortcut expects. A new shortcut has to be
    // added here and counted there.
    const std::pair<const char *, const char *> rows[] = {
        {"mnuClose", "Ctrl+W"},         {"mnuPreferences", "Ctrl+,"},    {"FileQuit", "Ctrl+Q"},
        {"mnuDeleteLottery", "Ctrl+D"}, {"mnuEditLottery", "Ctrl+E"},    {"EditCut", "Ctrl+X"},
        {"EditCopy", "Ctrl+C"},         {"EditPaste", "Ctrl+V"},         {"mnuPrintLottery", "Ctrl+P"},
        {"mnuVistrel", "Ctrl+I"},       {"mnuCheckNumbers", "Ctrl+K"},   {"mnuBackup", "Ctrl+B"},
        {"mnuSQL", "Ctrl+L"},           {"mnuOpen", "Ctrl+O"},           {"mnuScriptLab", "Ctrl+S"},
        {"mnuImpLaJolla", "Ctrl+J"},    {"mnuShowMainWindow", "Ctrl+0"}, {"mnuMainHelp", "Ctrl+?"},
        {"mnuQuickTutorial", "Ctrl+T"}, {"mnuCheckUpdates", "Ctrl+U"},   {"mnuGamblingHelp", "Ctrl+!"},
        {"mnuFAQ", "Ctrl+Y"},           {"mnuAbout", "Ctrl+A"},
    };
    for (const auto &[name, keys] : rows)
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(keys);
}

void tst_Menu::shortcuts()
{
    QFETCH(QString, name);
    QFETCH(QString, keys);
    QAction *action = Menu::instance()->item(name);
    QVERIFY(action);
    // The portable format reads "Ctrl" the same way on each platform, whatever the native notation
    // is. The check after it keeps an empty key text from matching an item that has no shortcut.
    const QKeySequence expected(keys, QKeySequence::PortableText);
    QVERIFY(!expected.isEmpty());
    QCOMPARE(action->shortcut(), expected);
    // With this context the keys work whichever of the application's windows is active.
    QCOMPARE(action->shortcutContext(), Qt::ApplicationShortcut);
}

void tst_Menu::noOtherItemHasAShortcut()
{
    QSet<QKeySequence> used;
    int withShortcut = 0;
    for (const QAction *action : allActions(Menu::instance())) {
        if (action->shortcut().isEmpty())
            continue;
        ++withShortcut;
        // Qt runs neither action when two enabled ones claim the same keys in the same context, so
        // a duplicate would disable both.
        QVERIFY2(!used.contains(action->shortcut()), qPrintable(action->objectName()));
        used.insert(action->shortcut());
    }
    // The shortcuts test proves that 23 named items have their keys. If the total is 23 as well,
    // no other item can have any.
    QCOMPARE(withShortcut, 23);
}

void tst_Menu::windowMenuAndSpecialItems()
{
    Menu *bar = Menu::instance();
    // The menu is searched by its caption here, so that windowMenu is compared with something
    // found without it.
    QMenu *byText = nullptr;
    for (QAction *top : bar->actions()) {
        if (top->text() == QLatin1String("&Window"))
            byText = top->menu();
    }
    QVERIFY(byText);
    QCOMPARE(bar->windowMenu(), byText);
    QCOMPARE(byText->objectName(), QStringLiteral("mnuWindows"));
    const QList<QAction *> entries = byText->actions();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first()->objectName(), QStringLiteral("mnuShowMainWindow"));
    QCOMPARE(entries.first()->text(), QStringLiteral("&Main Window"));
    QCOMPARE(entries.first()->shortcut(), QKeySequence(QStringLiteral("Ctrl+0")));

    QCOMPARE(bar->item(QStringLiteral("mnuNotePad"))->text(), QStringLiteral("&Note Pad"));

    // Platform roles, and no role guessed from a caption such as "Setup".
    QCOMPARE(bar->item(QStringLiteral("mnuPreferences"))->menuRole(), QAction::PreferencesRole);
    QCOMPARE(bar->item(QStringLiteral("FileQuit"))->menuRole(), QAction::QuitRole);
    QCOMPARE(bar->item(QStringLiteral("mnuAbout"))->menuRole(), QAction::AboutRole);
    // Qt's default role lets macOS move an item into the application menu because of its caption.
    // An item that should stay in place needs NoRole set on it.
    QCOMPARE(bar->item(QStringLiteral("mnuSetupNewLottery"))->menuRole(), QAction::NoRole);

    // The auto-enable flag as the enabling pass reads it.
    const auto autoEnables = [bar](const char *name) {
        return bar->item(QString::fromLatin1(name))->property(Menu::AutoEnableProperty);
    };
    QCOMPARE(autoEnables("mnuClose"), QVariant(true));
    QCOMPARE(autoEnables("mnuPreferences"), QVariant(false));
    QCOMPARE(autoEnables("mnuImportFileUtilities"), QVariant(true));
    // This item and the one before it are both heads of submenus, yet their flags differ: the flag
    // belongs to the item and does not follow from its being a submenu.
    QCOMPARE(autoEnables("mnuImportLottery"), QVariant(false));
    QCOMPARE(autoEnables("mnuDivider2"), QVariant(false));
    QCOMPARE(autoEnables("mnuUtilities"), QVariant(false));

    // Icons come from the shipped pictures; the clipboard item's picture is "clipboard".
    QVERIFY(!bar->item(QStringLiteral("mnuShowMainWindow"))->icon().isNull());
    QVERIFY(!bar->item(QStringLiteral("mnuClipboard"))->icon().isNull());
    QVERIFY(!bar->item(QStringLiteral("UtilitiesWheels"))->icon().isNull());
    QVERIFY(bar->item(QStringLiteral("mnuClose"))->icon().isNull());
}

void tst_Menu::missingPicturesLeaveItemsWithoutIcons()
{
    QTemporaryDir empty;
    // All three roots point to the empty directory, so no picture can be found while the bar is
    // built.
    Locations::setTestRoots(empty.path(), empty.path(), empty.path());
    // The existing bar already has its icons. It has to be deleted so that the next call to
    // instance builds a new one under the changed roots.
    delete Menu::instance();
    Menu *bar = Menu::instance();
    // The roots are restored before the first check, because a failing check leaves the function
    // at once and would otherwise keep them changed for later tests. The icons must be settled by
    // then, since the checks come after this call.
    Locations::clearTestRoots();

    QCOMPARE(bar->itemNames().size(), 159);
    QVERIFY(bar->item(QStringLiteral("mnuShowMainWindow"))->icon().isNull());
    QCOMPARE(bar->item(QStringLiteral("mnuShowMainWindow"))->text(), QStringLiteral("&Main Window"));
    // Without this the bar without pictures would stay in use for the tests that follow. The next
    // line builds the normal one again and shows that its icon is back.
    delete bar;
    QVERIFY(!Menu::instance()->item(QStringLiteral("mnuShowMainWindow"))->icon().isNull());
}

// Within each menu, the bar's own included, no access key stands for two items, and every item
// of the Tools, Utilities and Window menus has one, at any depth.
void tst_Menu::accessKeysStandForOneItemEach()
{
    Menu *bar = Menu::instance();
    // Problems are collected and reported together at the end, so one run shows all of them.
    QStringList found;
    const auto look = [&](const QString &where, const QList<QAction *> &items, bool everyOne) {
        // The table of keys is new for each menu, because the same letter may be used again in
        // another menu.
        QHash<QKeySequence, QString> keys;
        for (const QAction *item : items) {
            if (item->isSeparator())
                continue;
            // The key comes from the letter after the ampersand, so "&File" gives Alt+F. A caption
            // without one gives an empty sequence.
            const QKeySequence key = QKeySequence::mnemonic(item->text());
            if (key.isEmpty()) {
                if (everyOne)
                    found << where + QStringLiteral(": \"") + item->text() +
                                 QStringLiteral("\" has no access key");
                continue;
            }
            if (keys.contains(key))
                found << where + QStringLiteral(": \"%1\" and \"%2\" share %3")
                                     .arg(keys.value(key), item->text(), key.toString());
            // Inserting replaces an earlier entry with the same key. If three items share a key,
            // the third is reported as clashing with the second.
            keys.insert(key, item->text());
        }
    };
    look(QStringLiteral("menu bar"), bar->actions(), true);
    const QStringList keyed{QStringLiteral("mnuAnalysisTools"), QStringLiteral("mnuUtilities"),
                            QStringLiteral("mnuWindows")};
    for (const QMenu *menu : bar->findChildren<QMenu *>()) {
        // Climbs from the menu to its parents and asks whether one of them is in keyed. A head's
        // first associated object is taken as its parent; at the bar the cast gives null and ends
        // the loop. From mnuImportFileUtilities it passes mnuImportLottery and mnuLotteryData,
        // none of them keyed, so there only shared keys are reported.
        bool everyOne = false;
        for (const QMenu *m = menu; m;
             m = qobject_cast<const QMenu *>(m->menuAction()->associatedObjects().value(0)))
            everyOne = everyOne || keyed.contains(m->objectName());
        look(menu->objectName(), menu->actions(), everyOne);
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
}

void tst_Menu::editCommandsActOnTheFocusedControl_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<QString>("clipboardAfter");

    // clang-format off
    QTest::newRow("copy from a line edit") << "line" << "EditCopy" << false << "alpha beta" << "beta";
    // Only the four letters go, so the space before them stays. The clipboard held "zeta" before
    // the command, so "beta" proves that the cut wrote to it.
    QTest::newRow("cut from a line edit") << "line" << "EditCut" << false << "alpha " << "beta";
    // On a read-only control a cut does nothing at all: the text stays, and the selection is not
    // copied either.
    QTest::newRow("cut from a read-only line") << "line" << "EditCut" << true << "alpha beta" << "zeta";
    // The pasted text takes the place of the selected "beta".
    QTest::newRow("paste into a plain text") << "plain" << "EditPaste" << false << "alpha zeta" << "zeta";
    // Clear removes the selection and not the whole text, and unlike a cut it leaves the clipboard
    // alone.
    QTest::newRow("clear in a text edit") << "rich" << "EditClear" << false << "alpha " << "zeta";
    QTest::newRow("copy from a spin box") << "spin" << "EditCopy" << false << "1234" << "1234";
    // With the focus on a widget that holds no text, the command has to pass without effect.
    QTest::newRow("no text control") << "none" << "EditCut" << false << "" << "zeta";
    // clang-format on
}

void tst_Menu::editCommandsActOnTheFocusedControl()
{
    QFETCH(QString, control);
    QFETCH(QString, command);
    QFETCH(bool, readOnly);
    QFETCH(QString, textAfter);
    QFETCH(QString, clipboardAfter);

    // Adding the control to the layout makes it a child of this window, so it is deleted together
    // with it at the end of the test.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    const QString text = QStringLiteral("alpha beta");
    QWidget *focus = nullptr;
    // The plain widget has no text to read, so it keeps this default and matches the empty text in
    // its row.
    std::function<QString()> read = [] { return QString(); };
    if (control == QLatin1String("line")) {
        auto *line = new QLineEdit(text);
        line->setReadOnly(readOnly);
        // This call takes a start and a length, while selectBeta works with two positions. Both
        // select "beta".
        line->setSelection(6, 4);
        focus = line;
        read = [line] { return line->text(); };
    } else if (control == QLatin1String("plain")) {
        auto *edit = new QPlainTextEdit(text);
        edit->setTextCursor(selectBeta(edit->textCursor()));
        focus = edit;
        read = [edit] { return edit->toPlainText(); };
    } else if (control == QLatin1String("rich")) {
        auto *edit = new QTextEdit;
        edit->setPlainText(text);
        edit->setTextCursor(selectBeta(edit->textCursor()));
        focus = edit;
        read = [edit] { return edit->toPlainText(); };
    } else if (control == QLatin1String("spin")) {
        auto *spin = new QSpinBox;
        // The range has to come before the value: a spin box goes up to 99 by default and would
        // cut 1234 down to that.
        spin->setRange(0, 99999);
        spin->setValue(1234);
        spin->selectAll();
        focus = spin;
        read = [spin] { return spin->text(); };
    } else {
        focus = new QWidget;
        focus->setFocusPolicy(Qt::StrongFocus);
    }
    layout->addWidget(focus);
    window.show();
    QApplication::setActiveWindow(&window);
    // A widget only becomes the application's focus widget in an active window, so the window is
    // awaited before the focus is set. The focus itself may also arrive late, hence the comparison
    // that retries.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    focus->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), focus);
    // The change of focus can alter the selection in a spin box, so the whole text is selected
    // again once the focus has settled.
    if (control == QLatin1String("spin"))
        qobject_cast<QSpinBox *>(focus)->selectAll();

    // Set just before the command, so the clipboard afterwards shows what this command did and not
    // what an earlier row left.
    QApplication::clipboard()->setText(QStringLiteral("zeta"));
    // The command is not told which control to act on; it has to find the one with the focus.
    // Triggering a disabled action does nothing, so the item must be enabled at this point.
    Menu::instance()->item(command)->trigger();

    QCOMPARE(read(), textAfter);
    QCOMPARE(QApplication::clipboard()->text(), clipboardAfter);
}

QTEST_MAIN(tst_Menu)
#include "tst_menu.moc"
