/*
 * Drives the frmCreateWheel window through its controls. Text typed, loaded or pasted into the
 * text area is read by Process, which shows v, k and b; the two guarantee fields then complete the
 * file name and description, and Save writes the wheel file and its database row. The order
 * matters: Process must accept the text before Save is enabled, and text edited after Process
 * makes Save refuse. Messages and file choices go through the fixture's prompter, where the tests
 * read or queue them.
 */
#include "WheelWindowFixture.h"
#include "wheels/ui/frmCreateWheel.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Wraps the window and reaches its controls by object name. findChild gives null for an unknown
// name, so the names used here must match the window's. Tests declare the fixture before the
// Creator, so the window is destroyed first, while the fixture still exists.
struct Creator
{
    frmCreateWheel window;

    template <typename T> T *child(const char *name) const { return window.findChild<T *>(QLatin1String(name)); }
    QString text(const char *name) const { return child<QLabel>(name)->text(); }
    void click(const char *name) const { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    // Enters the lines as a paste into the text area would.
    void type(const QString &data) const { child<QPlainTextEdit>("txtData")->setPlainText(data); }
    void guarantee(const QString &t, const QString &m) const
    {
        // Typed keys add to what a field holds, so it is cleared first. Key events reach the field
        // as a user's typing does, which setText would bypass.
        child<QLineEdit>("txtNumbersMatch")->clear();
        QTest::keyClicks(child<QLineEdit>("txtNumbersMatch"), t);
        child<QLineEdit>("txtNumbersCorrect")->clear();
        QTest::keyClicks(child<QLineEdit>("txtNumbersCorrect"), m);
    }
    // v, k and b as the three result lines show them.
    QStringList results() const
    {
        return {text("labNumbersPerTicket"), text("labNumbersInWheel"), text("labNumberOfTickets")};
    }
};

QStringList strings(std::initializer_list<const char *> texts)
{
    QStringList out;
    for (const char *text : texts)
        out << QString::fromLatin1(text);
    return out;
}

const QString kInvalid = QStringLiteral("This does not seem to be a valid wheel.\n\n"
                                        "Wheel must be multiple lines, with a dash between each number.");
// Each pair of the numbers 1 to 7 stands on exactly one of these seven lines, so 3 drawn numbers
// always have 2 together on some line. That makes the guarantee used below, 2 if 3 are drawn, a
// true one.
const QString kFano = QStringLiteral("1-2-3\n1-4-5\n1-6-7\n2-4-6\n2-5-7\n3-4-7\n3-5-6\n");

} // namespace

class TestFrmCreateWheel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void processShowsTheShape_data();
    void processShowsTheShape();
    void savesTheWheelUnderItsName();
    void refusesAWheelThatContradictsItsName_data();
    void refusesAWheelThatContradictsItsName();
    void loadAndPasteReplaceTheText();
};

void TestFrmCreateWheel::processShowsTheShape_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QStringList>("results"); // v, k, b
    QTest::newRow("one line") << QStringLiteral("1-2-3-4-5-6") << strings({"6", "6", "1"});
    // v is the largest number, 12, and k the number of fields in the first line, 3. The shorter
    // second line still counts towards b, because Process does not compare line lengths; Save
    // does.
    QTest::newRow("k from the first line") << QStringLiteral("3-7-12\n1-2") << strings({"12", "3", "2"});
    // The dash at the end opens an empty fourth field, so k is 4 although v is 3.
    QTest::newRow("trailing dash") << QStringLiteral("1-2-3-") << strings({"3", "4", "1"});
    QTest::newRow("only empty lines") << QStringLiteral("\n\n") << QStringList();
    QTest::newRow("letters") << QStringLiteral("a-b\nc-d") << QStringList();
}

void TestFrmCreateWheel::processShowsTheShape()
{
    QFETCH(QString, data);
    QFETCH(QStringList, results);
    WheelWindowFixture f;
    Creator c;
    c.window.show();
    QVERIFY(!c.child<QPushButton>("btnProcess")->isEnabled());
    c.type(data);
    QVERIFY(c.child<QPushButton>("btnProcess")->isEnabled());
    c.click("btnProcess");
    // An empty list in the row stands for refused text: the results stay dashes, one message
    // appears, and the guarantee group and Save remain disabled.
    const bool valid = !results.isEmpty();
    QCOMPARE(c.results(), valid ? results : strings({"-", "-", "-"}));
    QCOMPARE(f.prompter->messages(), valid ? QStringList() : QStringList{kInvalid});
    QCOMPARE(c.child<QGroupBox>("groupGuarantee")->isEnabled(), valid);
    QCOMPARE(c.child<QPushButton>("btnSave")->isEnabled(), valid);
}

void TestFrmCreateWheel::savesTheWheelUnderItsName()
{
    WheelWindowFixture f;
    QVERIFY(f.fx.isValid());
    Creator c;
    c.window.show();
    c.type(kFano);
    c.click("btnProcess");
    QCOMPARE(c.results(), (strings({"7", "3", "7"})));
    // With one of the two guarantee numbers missing there is no name yet, just the dash.
    c.guarantee(QStringLiteral("2"), QString());
    QCOMPARE(c.text("labFilename"), QStringLiteral("-"));
    c.guarantee(QStringLiteral("2"), QStringLiteral("3"));
    // The name reads k-v-b-t-m: 3 per ticket, 7 numbers, 7 tickets, 2 matching if 3 are drawn.
    QCOMPARE(c.text("labFilename"), QStringLiteral("3-7-7-2-3.dat"));
    QCOMPARE(c.text("labDescription"), QStringLiteral("7 wheeled suggestions (2 numbers match if 3/7 numbers drawn)"));
    c.click("btnSave");
    QCOMPARE(f.prompter->messages(), QStringList{QStringLiteral("Wheel saved.")});
    // The file has TABs where the text area has dashes, and a line end after each ticket.
    QCOMPARE(WheelWindowFixture::contents(WheelWindowFixture::userWheel(QStringLiteral("3-7-7-2-3.dat"))),
             QByteArray("1\t2\t3\n1\t4\t5\n1\t6\t7\n2\t4\t6\n2\t5\t7\n3\t4\t7\n3\t5\t6\n"));
    QCOMPARE(f.rows(), QStringList{QStringLiteral("3-7-7-2-3.dat|DOCS")});

    // Processed again after an edit, the name follows the new lines at once.
    c.type(QStringLiteral("1-2-3\n4-5-6\n"));
    c.click("btnProcess");
    c.guarantee(QStringLiteral("2"), QStringLiteral("3"));
    // The new lines give k = 3, v = 6 and b = 2; the old 7 and 7 must be gone.
    QCOMPARE(c.text("labFilename"), QStringLiteral("3-6-2-2-3.dat"));
}

void TestFrmCreateWheel::refusesAWheelThatContradictsItsName_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("t");
    QTest::addColumn<QString>("m");
    QTest::addColumn<QString>("edited"); // replaces the text after the name was formed
    QTest::addColumn<QString>("reason");
    const QString incomplete = QStringLiteral("The guarantee is incomplete: give both how many numbers match and how "
                                              "many are drawn.");
    QTest::newRow("t not given") << kFano << QString() << QStringLiteral("3") << QString() << incomplete;
    QTest::newRow("m not a number") << kFano << QStringLiteral("2") << QStringLiteral("x") << QString() << incomplete;
    QTest::newRow("t above m") << kFano << QStringLiteral("9") << QStringLiteral("2") << QString()
                               << QStringLiteral("9 numbers cannot match when only 2 are drawn.");
    // Process accepts this text and Save refuses it. Lines are counted from 1, the empty one
    // included.
    QTest::newRow("blank line inside") << QStringLiteral("1-2\n\n3-4") << QStringLiteral("2") << QStringLiteral("2")
                                       << QString() << QStringLiteral("Line 2 is empty.");
    QTest::newRow("a longer line") << QStringLiteral("1-2\n3-4-5") << QStringLiteral("2") << QStringLiteral("2")
                                   << QString()
                                   << QStringLiteral("Line 2 holds \"5\", which is not a number from 1 to 4.");
    QTest::newRow("a shorter line") << QStringLiteral("1-2-3\n3-1") << QStringLiteral("2") << QStringLiteral("2")
                                    << QString()
                                    << QStringLiteral("This wheel has at least one line with missing values.");
    // The name was formed from kFano, so saving the two new lines under it would store a file that
    // contradicts its own name.
    QTest::newRow("lines changed after processing")
        << kFano << QStringLiteral("2") << QStringLiteral("3") << QStringLiteral("1-2-3\n4-5-6")
        << QStringLiteral("The wheel data has changed since it was processed: click Process again before saving.");
}

void TestFrmCreateWheel::refusesAWheelThatContradictsItsName()
{
    QFETCH(QString, data);
    QFETCH(QString, t);
    QFETCH(QString, m);
    QFETCH(QString, edited);
    QFETCH(QString, reason);
    WheelWindowFixture f;
    QVERIFY(f.fx.isValid());
    Creator c;
    c.window.show();
    c.type(data);
    c.click("btnProcess");
    c.guarantee(t, m);
    // The edit must come after Process and the guarantee, otherwise there would be no older name
    // for it to contradict.
    if (!edited.isEmpty())
        c.type(edited);
    // Save stays enabled for these wheels: the refusal comes as a message on the click, not
    // through a disabled button.
    QVERIFY(c.child<QPushButton>("btnSave")->isEnabled());
    c.click("btnSave");
    QCOMPARE(f.prompter->messages(), QStringList{QStringLiteral("The wheel was not saved.\n\n") + reason});
    // A refusal has to come before anything is stored, so neither a row nor a file may be left
    // behind.
    QCOMPARE(f.rows(), QStringList());
    QVERIFY(QDir(GlobalModule::UserWheelFolder()).entryList(QDir::Files).isEmpty());
}

void TestFrmCreateWheel::loadAndPasteReplaceTheText()
{
    WheelWindowFixture f;
    Creator c;
    c.window.show();
    c.type(kFano);
    c.click("btnProcess");
    c.guarantee(QStringLiteral("2"), QStringLiteral("3"));

    // Loading blanks the results and turns TABs and blanks into dashes.
    f.prompter->queueFile(f.env.makeFile(QStringLiteral("wheel.txt"), "1\t2 3\r\n4  5\n"));
    // The file was queued before this click because the prompter answers the window's request from
    // its queue.
    c.click("btnLoad");
    // value(0) gives an empty request when none was made, so the title comparison fails instead of
    // reading past the end of the list.
    const FileRequest request = f.prompter->requestsOf(ScriptedPrompter::Kind::OpenFile).value(0).file;
    QCOMPARE(request.title, QStringLiteral("Load Wheel Data File"));
    // Each blank becomes its own dash, so the two blanks between 4 and 5 give 4--5 with an empty
    // field between them. The carriage return is gone.
    QCOMPARE(c.child<QPlainTextEdit>("txtData")->toPlainText(), QStringLiteral("1-2-3\n4--5\n"));
    QCOMPARE(c.results(), (strings({"-", "-", "-"})));
    QCOMPARE(c.text("labFilename"), QStringLiteral("-"));
    QVERIFY(c.child<QLineEdit>("txtNumbersMatch")->text().isEmpty());
    QVERIFY(!c.child<QPushButton>("btnSave")->isEnabled());

    // Pasted text stays as it is: a TAB line is one field.
    QGuiApplication::clipboard()->setText(QStringLiteral("7\t8\t9"));
    c.click("btnPaste");
    QCOMPARE(c.child<QPlainTextEdit>("txtData")->toPlainText(), QStringLiteral("7\t8\t9"));
    c.click("btnProcess");
    // Only dashes part the fields, so k is 1, and the number read from that one field is its
    // leading 7.
    QCOMPARE(c.results(), (strings({"7", "1", "1"})));

    // With the text gone, Process and Clear itself have nothing to work on, so both are disabled
    // again.
    c.click("btnClear");
    QVERIFY(c.child<QPlainTextEdit>("txtData")->toPlainText().isEmpty());
    QVERIFY(!c.child<QPushButton>("btnProcess")->isEnabled());
    QVERIFY(!c.child<QPushButton>("btnClear")->isEnabled());
}

QTEST_MAIN(TestFrmCreateWheel)
#include "tst_frmcreatewheel.moc"
