/*
 * Drives the list of override marks through clicks, cell edits and direct calls, then checks the
 * marks, the written file, the clipboard and the signals. Computed marks replace the rows only
 * while the override box is unticked; ticking it makes the cells editable and keeps what the user
 * typed. Each test gets a new temporary environment and a new widget. Where files are involved, a
 * scripted prompter stands in for the dialogs, and its reply has to be queued before the click
 * that asks for it.
 */
#include "playslips/ui/OverrideMarkList.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Only the h of the first mark varies, so lists built with different values differ in one cell.
// The second mark's v is "5" without decimals, which shows whether a step keeps the text or
// formats it anew.
QList<OverrideMark> computed(const QString &h)
{
    return {{u"1-0-1"_s, u"Board 1, number 1"_s, h, u"88.50"_s}, {u"1-1-1"_s, u"Bonus board 1, number 1"_s, u"30.00"_s, u"5"_s}};
}

// What an in-place edit does to a cell once the user commits it.
void editCell(QTableWidget *table, int row, int column, const QString &text)
{
    // Checked first because setData() on the model does not look at the flags and would change a
    // read-only cell too. A failing QVERIFY leaves only this helper; the calling test runs on,
    // already marked as failed.
    QVERIFY(table->item(row, column)->flags() & Qt::ItemIsEditable);
    table->model()->setData(table->model()->index(row, column), text);
}

} // namespace

class tst_OverrideMarkList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void init()
    {
        env = std::make_unique<TempEnvironment>();
        list = std::make_unique<OverrideMarkList>();
        list->resize(500, 400);
        list->show();
        // The tests click on child widgets, so the window has to be on screen before they start.
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));
    }
    void cleanup()
    {
        // The reverse of the order in init(): the widget goes while its environment still exists.
        list.reset();
        env.reset();
    }

    void keptWhileOverrideIsAllowed();
    void saveLoadAndCopy();
    void importTakesEveryLine();
    void unitSwitchConvertsTheList();
    void listShowsItsPicture();

private:
    std::unique_ptr<TempEnvironment> env;
    std::unique_ptr<OverrideMarkList> list;
};

void tst_OverrideMarkList::keptWhileOverrideIsAllowed()
{
    QVERIFY(!list->chkAllowOverride->isChecked());
    QVERIFY(list->listMarkCoords->isColumnHidden(0));
    QVERIFY(list->replaceComputed(computed(u"24.00"_s)));
    QVERIFY(!(list->listMarkCoords->item(0, 2)->flags() & Qt::ItemIsEditable));

    QSignalSpy changed(list.get(), &OverrideMarkList::changed);
    QTest::mouseClick(list->chkAllowOverride, Qt::LeftButton);
    QCOMPARE(changed.size(), 1);
    // Column 2 is h. The text is no number in the US locale, yet it is kept exactly as typed.
    editCell(list->listMarkCoords, 0, 2, u"25,1x"_s);
    // The return value tells whether the computed marks were taken. With the box ticked they are
    // refused and the rows stay.
    QVERIFY(!list->replaceComputed(computed(u"99.00"_s)));
    QCOMPARE(list->marks().at(0).h, u"25,1x"_s);
    QCOMPARE(list->marks().size(), 2);

    // Unticked, the hand edit stays until the next computation replaces it.
    QTest::mouseClick(list->chkAllowOverride, Qt::LeftButton);
    QVERIFY(!(list->listMarkCoords->item(0, 2)->flags() & Qt::ItemIsEditable));
    QCOMPARE(list->marks().at(0).h, u"25,1x"_s);
    QVERIFY(list->replaceComputed(computed(u"99.00"_s)));
    QCOMPARE(list->marks(), computed(u"99.00"_s));
}

void tst_OverrideMarkList::saveLoadAndCopy()
{
    ScopedPrompter prompter;
    list->setLotteryName(u"Big Lotto"_s);
    QVERIFY(!list->btnExportOverrides->isEnabled());
    list->setMarks(computed(u"24.00"_s));
    QVERIFY(list->btnExportOverrides->isEnabled());

    const QString path = env->root() + u"/overrides.txt"_s;
    prompter->queueFile(path);
    QTest::mouseClick(list->btnExportOverrides, Qt::LeftButton);
    QCOMPARE(prompter->requestsOf(ScriptedPrompter::Kind::SaveFile).at(0).file.suggestedName,
             u"Big Lotto playslip data.txt"_s);
    QCOMPARE(prompter->messages().last(), u"Playslip data has been successfully exported."_s);
    QFile file(path);
    // Opened without the Text flag, so a carriage return in the file would show up in the
    // comparison.
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    QCOMPARE(
        written,
        QByteArray("1-0-1\tBoard 1, number 1\t24.00\t88.50\n1-1-1\tBonus board 1, number 1\t30.00\t5\n"));

    QTest::mouseClick(list->btnCopyOverride, Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text().toUtf8(), written);
    QCOMPARE(prompter->messages().last(),
             u"The Override Marks settings have been copied to the system clipboard."_s);

    // Emptied first, so the marks compared below can only come from the import.
    list->setMarks({});
    prompter->queueFile(path);
    QTest::mouseClick(list->btnImportOverrides, Qt::LeftButton);
    QCOMPARE(prompter->requestsOf(ScriptedPrompter::Kind::OpenFile).at(0).file.title,
             u"Import Playslip Mark Coordinates"_s);
    QCOMPARE(list->marks(), computed(u"24.00"_s));

    // A lottery name that reads as a path suggests a plain file name.
    list->setLotteryName(u"../Big/Lotto"_s);
    // The request is recorded with its suggested name even when the dialog is cancelled, so no
    // second file is needed.
    prompter->queueFileCancel();
    QTest::mouseClick(list->btnExportOverrides, Qt::LeftButton);
    QCOMPARE(prompter->requestsOf(ScriptedPrompter::Kind::SaveFile).at(1).file.suggestedName,
             u"__Big_Lotto playslip data.txt"_s);
}

void tst_OverrideMarkList::importTakesEveryLine()
{
    ScopedPrompter prompter;
    // Mixes CRLF and LF endings with a fifth field, a blank line and a short last line. The O000:
    // prefix is kept, the fifth field dropped, missing fields come out empty, and the final line
    // break adds no fourth mark.
    const QString path =
        env->makeFile(u"in/overrides.txt"_s,
                      "O000:1-0-1\tBoard 1, number 1\t24.00\t88.50\t// Override mark\r\n\r\n1-0-7\n");
    QSignalSpy changed(list.get(), &OverrideMarkList::changed);
    prompter->queueFile(path);
    QTest::mouseClick(list->btnImportOverrides, Qt::LeftButton);
    const QList<OverrideMark> expected{{u"O000:1-0-1"_s, u"Board 1, number 1"_s, u"24.00"_s, u"88.50"_s},
                                       {u""_s, u""_s, u""_s, u""_s},
                                       {u"1-0-7"_s, u""_s, u""_s, u""_s}};
    QCOMPARE(list->marks(), expected);
    QVERIFY(!changed.isEmpty());

    // A file that is gone leaves an empty list and says why.
    prompter->queueFile(env->root() + u"/in/gone.txt"_s);
    QTest::mouseClick(list->btnImportOverrides, Qt::LeftButton);
    // The three rows of the first import were still there before the click, so 0 means that they
    // were cleared.
    QCOMPARE(list->listMarkCoords->rowCount(), 0);
    QVERIFY(prompter->messages().last().contains(u"could not be opened"_s));
}

void tst_OverrideMarkList::unitSwitchConvertsTheList()
{
    list->setMarks(computed(u"24.00"_s));
    // editCell() further down requires an editable cell.
    list->setAllowOverride(true);
    list->setUnit(SlipUnit::Inches, true);
    // 24 / 25.4 = 0.9449 and 5 / 25.4 = 0.1969, written with three decimals in inches.
    QCOMPARE(list->marks().at(0).h, u"0.945"_s);
    QCOMPARE(list->marks().at(1).v, u"0.197"_s);
    // Switching back and forth must not drift. A v of 88.50 shows as 3.484 inches, and 3.484 *
    // 25.4 = 88.49, so converting from the shown text would lose a hundredth.
    for (int i = 0; i < 5; ++i) {
        list->setUnit(SlipUnit::Millimeters, true);
        list->setUnit(SlipUnit::Inches, true);
    }
    // A hand edit made in inches converts from what it says.
    editCell(list->listMarkCoords, 1, 2, u"1"_s);
    list->setUnit(SlipUnit::Millimeters, true);
    QCOMPARE(list->marks().at(0), computed(u"24.00"_s).at(0));
    // The edit overrules the earlier 30.00: 1 inch is 25.40.
    QCOMPARE(list->marks().at(1).h, u"25.40"_s);
    // Came in as "5"; a conversion to millimeters writes two decimals.
    QCOMPARE(list->marks().at(1).v, u"5.00"_s);
}

void tst_OverrideMarkList::listShowsItsPicture()
{
    QSignalSpy hint(list.get(), &OverrideMarkList::hint);
    // Sent straight to the list, so the test does not have to move the pointer. sendEvent()
    // returns after delivery, so both signals can be counted at once.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(list->listMarkCoords, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(list->listMarkCoords, &leave);
    QCOMPARE(hint.size(), 2);
    QCOMPARE(hint.at(0).at(0).toString(), u"PSW_1_7"_s);
    QVERIFY(hint.at(1).at(0).toString().isEmpty());
}

QTEST_MAIN(tst_OverrideMarkList)
#include "tst_overridemarklist.moc"
