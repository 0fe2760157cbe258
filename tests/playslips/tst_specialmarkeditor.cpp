/*
 * Drives the special mark editor as a user would, with real clicks and keys, and checks its table,
 * fields, buttons and signals. New opens the fields, Add puts a formatted row in the table, and a
 * click on a row loads it so that the same button changes it. Marks also arrive through setMarks
 * or a loaded file, and their text is then kept as given until a unit switch converts it. File
 * choices are queued on a scripted prompter, which also collects the messages.
 */
#include "playslips/ui/SpecialMarkEditor.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QList<SpecialMark> twoMarks()
{
    return {{u"Quick Pick"_s, u"12.00"_s, u"0"_s}, {u"Void"_s, u"30.5"_s, u"40"_s}};
}

// The cell's rectangle is in viewport coordinates and the viewport takes the mouse events, so the
// click goes there and not to the table itself. The cell must hold an item.
void clickCell(QTableWidget *table, int row, int column)
{
    const QRect rect = table->visualItemRect(table->item(row, column));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center());
}

// Selecting the old text first makes the typed text replace it; an empty string types nothing and
// leaves the old text. The fields must already be enabled, by New or by a click on a row, because
// a disabled widget ignores keys.
void typeMark(SpecialMarkEditor &editor, const QString &name, const QString &h, const QString &v)
{
    for (auto [field, text] : {std::pair{editor.txtMarkName, name}, {editor.txtSMH, h}, {editor.txtSMV, v}}) {
        field->selectAll();
        QTest::keyClicks(field, text);
    }
}

} // namespace

class tst_SpecialMarkEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Each test gets a fresh editor inside its own environment, which is created first and removed
    // last so that it outlasts the editor. The window has to be exposed before a test clicks into
    // the table, as cell rectangles depend on its layout.
    void init()
    {
        env = std::make_unique<TempEnvironment>();
        editor = std::make_unique<SpecialMarkEditor>();
        editor->resize(500, 400);
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    }
    void cleanup()
    {
        editor.reset();
        env.reset();
    }

    void opensIdle();
    void addFormatsInTheUnit_data();
    void addFormatsInTheUnit();
    void clickChangeAndDelete();
    void changeOfAVanishedRowIsReported();
    void saveLoadAndCopy();
    void unitSwitchConvertsCellsNotFields();
    void coordinateFieldsShowTheirHelp();

private:
    std::unique_ptr<TempEnvironment> env;
    std::unique_ptr<SpecialMarkEditor> editor;
};

void tst_SpecialMarkEditor::opensIdle()
{
    QCOMPARE(editor->listSpecialMarks->horizontalHeaderItem(0)->text(), u"Mark Name"_s);
    QVERIFY(!editor->txtMarkName->isEnabled());
    QVERIFY(!editor->labUOM15->isEnabled());
    QCOMPARE(editor->txtSMH->text(), u"0"_s);
    QCOMPARE(editor->labUOM14->text(), u"mm"_s);
    QVERIFY(!editor->btnAdd->isEnabled());
    QVERIFY(!editor->btnDelete->isEnabled());
    QVERIFY(editor->btnNew->isEnabled());
    QCOMPARE(editor->UOMFormat(), u"-##0.00"_s);
}

void tst_SpecialMarkEditor::addFormatsInTheUnit_data()
{
    QTest::addColumn<bool>("inches");
    QTest::addColumn<QString>("h");
    QTest::addColumn<QString>("shownH");

    // The format holds from the start, before any unit switch.
    QTest::newRow("mm before any switch") << false << u".5"_s << u"0.50"_s;
    QTest::newRow("inches") << true << u".5"_s << u"0.500"_s;
    QTest::newRow("rounded") << false << u"123.456"_s << u"123.46"_s;
}

void tst_SpecialMarkEditor::addFormatsInTheUnit()
{
    QFETCH(bool, inches);
    QFETCH(QString, h);
    QFETCH(QString, shownH);
    if (inches)
        editor->setUnit(SlipUnit::Inches, false);
    QSignalSpy changed(editor.get(), &SpecialMarkEditor::changed);

    QTest::mouseClick(editor->btnNew, Qt::LeftButton);
    QVERIFY(editor->txtMarkName->isEnabled());
    typeMark(*editor, u"Quick Pick"_s, h, u"0"_s);
    // A name and an H are not enough while V is 0; the same entry with V 2 enables Add.
    QVERIFY(!editor->btnAdd->isEnabled());
    typeMark(*editor, u"Quick Pick"_s, h, u"2"_s);
    QVERIFY(editor->btnAdd->isEnabled());
    QTest::mouseClick(editor->btnAdd, Qt::LeftButton);

    // A second mark of the same name is kept too.
    QTest::mouseClick(editor->btnNew, Qt::LeftButton);
    typeMark(*editor, u"Quick Pick"_s, u"1"_s, u"1"_s);
    QTest::mouseClick(editor->btnAdd, Qt::LeftButton);

    QCOMPARE(editor->listSpecialMarks->rowCount(), 2);
    QCOMPARE(editor->marks().at(0),
             (SpecialMark{u"Quick Pick"_s, shownH, inches ? u"2.000"_s : u"2.00"_s}));
    QCOMPARE(editor->marks().at(1).name, u"Quick Pick"_s);
    QVERIFY(!editor->txtMarkName->isEnabled());
    QVERIFY(editor->txtMarkName->text().isEmpty());
    QVERIFY(!editor->btnAdd->isEnabled());
    QVERIFY(!changed.isEmpty());
}

void tst_SpecialMarkEditor::clickChangeAndDelete()
{
    editor->setMarks(twoMarks());
    // A row read from a file with H "0" still opens for a change.
    clickCell(editor->listSpecialMarks, 0, 2);
    // This row has V 0, which would keep Add disabled for a newly typed mark. Loading an existing
    // row enables the button all the same, now as Change.
    QCOMPARE(editor->CurrentRow, 0);
    QCOMPARE(editor->txtSMV->text(), u"0"_s);
    QCOMPARE(editor->btnAdd->text(), u"Change"_s);
    QVERIFY(editor->btnAdd->isEnabled());
    QVERIFY(editor->btnDelete->isEnabled());

    editor->txtSMV->selectAll();
    QTest::keyClicks(editor->txtSMV, u"7.5"_s);
    QTest::mouseClick(editor->btnAdd, Qt::LeftButton);
    QCOMPARE(editor->marks().at(0), (SpecialMark{u"Quick Pick"_s, u"12.00"_s, u"7.50"_s}));
    QCOMPARE(editor->btnAdd->text(), u"Add"_s);
    QVERIFY(editor->btnDelete->isEnabled());

    // Delete right after a change removes the changed row.
    QTest::mouseClick(editor->btnDelete, Qt::LeftButton);
    // The remaining row still reads 30.5 and 40, so changing and deleting its neighbour did not
    // reformat it.
    QCOMPARE(editor->marks(), QList<SpecialMark>{twoMarks().at(1)});
    QVERIFY(!editor->btnDelete->isEnabled());
    QVERIFY(!editor->txtMarkName->isEnabled());
}

void tst_SpecialMarkEditor::changeOfAVanishedRowIsReported()
{
    ScopedPrompter prompter;
    editor->setMarks(twoMarks());
    clickCell(editor->listSpecialMarks, 1, 0);
    QTest::mouseClick(editor->btnClear, Qt::LeftButton);
    QCOMPARE(editor->listSpecialMarks->rowCount(), 0);
    // Clear emptied the table but left the loaded mark in the fields, so Change now aims at row 1
    // of an empty table. The editor must report this without adding a row, and keep the typed
    // values and the Change state so that nothing the user entered is lost.
    QTest::mouseClick(editor->btnAdd, Qt::LeftButton);
    QCOMPARE(editor->listSpecialMarks->rowCount(), 0);
    QVERIFY(prompter->messages().join(u' ').contains(u"2E8"_s));
    QCOMPARE(editor->btnAdd->text(), u"Change"_s);
    QCOMPARE(editor->txtMarkName->text(), u"Void"_s);
}

void tst_SpecialMarkEditor::saveLoadAndCopy()
{
    ScopedPrompter prompter;
    editor->setLotteryName(u"Pick Lotto"_s);
    // The texts are irregular on purpose: no leading zero, a leading space with a comma, a value
    // that is no number, and empty strings. Saving and loading must return them unchanged, not
    // formatted.
    const QList<SpecialMark> marks{{u"Quick Pick"_s, u".50"_s, u" 1,5"_s}, {u""_s, u"x"_s, u""_s}};
    editor->setMarks(marks);
    const QString path = env->root() + u"/marks.txt"_s;
    // The answer has to be queued before the click, since the file request is made while the click
    // is handled.
    prompter->queueFile(path);
    QTest::mouseClick(editor->btnExportSpecial, Qt::LeftButton);
    QCOMPARE(prompter->requestsOf(ScriptedPrompter::Kind::SaveFile).at(0).file.suggestedName,
             u"Pick Lotto special marks data.txt"_s);
    QCOMPARE(prompter->messages().last(), u"Special mark data has been successfully exported."_s);

    QTest::mouseClick(editor->btnClear, Qt::LeftButton);
    QSignalSpy changed(editor.get(), &SpecialMarkEditor::changed);
    prompter->queueFile(path);
    QTest::mouseClick(editor->btnImport, Qt::LeftButton);
    QCOMPARE(editor->marks(), marks);
    QCOMPARE(prompter->requestsOf(ScriptedPrompter::Kind::OpenFile).at(0).file.title, u"Import Special Marks"_s);

    // A cancelled Load keeps the rows and still counts as a change.
    changed.clear();
    prompter->queueFileCancel();
    QTest::mouseClick(editor->btnImport, Qt::LeftButton);
    QCOMPARE(editor->marks(), marks);
    QCOMPARE(changed.size(), 1);

    QTest::mouseClick(editor->btnCopySpecial, Qt::LeftButton);
    // The file is opened without text mode, so line endings are not translated and the clipboard
    // must match the saved bytes exactly.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QApplication::clipboard()->text(), QString::fromUtf8(file.readAll()));
    QCOMPARE(prompter->messages().last(), u"The Special Marks settings have been copied to the system clipboard."_s);

    // A file that cannot be written is reported, not called exported.
    prompter->queueFile(env->root() + u"/missing/marks.txt"_s);
    // Nothing in this test creates the folder in that path, so opening the file for writing fails.
    QTest::mouseClick(editor->btnExportSpecial, Qt::LeftButton);
    QVERIFY(prompter->messages().last().contains(u"could not be written"_s));
}

void tst_SpecialMarkEditor::unitSwitchConvertsCellsNotFields()
{
    QTest::mouseClick(editor->btnNew, Qt::LeftButton);
    typeMark(*editor, u"Quick Pick"_s, u"24"_s, u"88.5"_s);
    QTest::mouseClick(editor->btnAdd, Qt::LeftButton);
    editor->setMarks(editor->marks() + QList<SpecialMark>{{u"Void"_s, u"1"_s, u"2"_s}});
    QTest::mouseClick(editor->btnNew, Qt::LeftButton);
    typeMark(*editor, u"Typed"_s, u"10"_s, u"10"_s);

    editor->setUnit(SlipUnit::Inches, true);
    QCOMPARE(editor->marks().at(0), (SpecialMark{u"Quick Pick"_s, u"0.945"_s, u"3.484"_s}));
    QCOMPARE(editor->marks().at(1), (SpecialMark{u"Void"_s, u"0.039"_s, u"0.079"_s}));
    // A value still being typed is left alone by the switch: 10 stays 10 although its label now
    // says Inches.
    QCOMPARE(editor->txtSMH->text(), u"10"_s);
    QCOMPARE(editor->labUOM14->text(), u"Inches"_s);
    // Repeated switches show that the editor does not convert from the shown text. 88.5 mm shows
    // as 3.484 in, and 3.484 × 25.4 would come back as 88.49; likewise 1 mm shows as 0.039 in and
    // would return as 0.99. The loop ends in inches, so the switch after it is a real conversion.
    for (int i = 0; i < 5; ++i) {
        editor->setUnit(SlipUnit::Millimeters, true);
        editor->setUnit(SlipUnit::Inches, true);
    }
    editor->setUnit(SlipUnit::Millimeters, true);
    QCOMPARE(editor->marks().at(0), (SpecialMark{u"Quick Pick"_s, u"24.00"_s, u"88.50"_s}));
    QCOMPARE(editor->marks().at(1), (SpecialMark{u"Void"_s, u"1.00"_s, u"2.00"_s}));

    // Reading a definition sets the unit without converting.
    editor->setUnit(SlipUnit::Inches, false);
    QCOMPARE(editor->marks().at(0).h, u"24.00"_s);
}

void tst_SpecialMarkEditor::coordinateFieldsShowTheirHelp()
{
    QSignalSpy hint(editor.get(), &SpecialMarkEditor::hint);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(editor->txtSMV, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(editor->txtSMV, &leave);
    // The name field gives no hint, so the count stays at two: the help on entering V and the
    // empty hint on leaving it.
    QApplication::sendEvent(editor->txtMarkName, &enter);
    QCOMPARE(hint.size(), 2);
    QCOMPARE(hint.at(0).at(0).toString(), u"PSW_3_2v"_s);
    QVERIFY(hint.at(0).at(1).toString().startsWith(u"Enter the vertical ('V') coordinate"_s));
    QVERIFY(hint.at(1).at(0).toString().isEmpty());
}

// Widgets and the clipboard need a full QApplication, so the variant without a GUI would not do
// here.
QTEST_MAIN(tst_SpecialMarkEditor)
#include "tst_specialmarkeditor.moc"
