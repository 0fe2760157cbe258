/*
 * Checks that a popCol starts with no selection and that refilling it restores the colour names,
 * clears the choice and emits no currentIndexChanged.
 */
#include "core/Colors.h"
#include "core/ui/popCol.h"

#include <QSignalSpy>
#include <QTest>

class tst_popCol : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsTheColourTableAndSelectsNothing();
};

void tst_popCol::listsTheColourTableAndSelectsNothing()
{
    popCol menu;
    QCOMPARE(menu.currentIndex(), -1);
    // A selection is made first, so the silent refill has something to clear.
    menu.setCurrentIndex(33);
    QCOMPARE(menu.currentText(), QStringLiteral("Red"));

    QSignalSpy changes(&menu, &QComboBox::currentIndexChanged);
    menu.refill();
    menu.refill();
    QCOMPARE(changes.count(), 0);
    QCOMPARE(menu.currentIndex(), -1);
    QCOMPARE(menu.count(), 46);
    for (int i = 0; i < menu.count(); ++i)
        QCOMPARE(menu.itemText(i), GlobalModule::ColorNames().at(i));
}

QTEST_MAIN(tst_popCol)
#include "tst_popcol.moc"
