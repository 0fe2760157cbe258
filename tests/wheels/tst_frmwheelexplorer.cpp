/*
 * Feeds wheel files to the explorer window by drag and drop, by the file dialog and by the
 * description controls, then compares the labels it fills. The three ways end in the same labels,
 * which helpers read back in a fixed order. Values from the file's name and values counted in its
 * contents are made to differ in places, so a test can tell which source a label uses. The
 * scripted prompter in the fixture supplies the dialog's answer and records messages; an answer
 * has to be queued before the click that asks for it.
 */
#include "WheelWindowFixture.h"
#include "support/TestLocale.h"
#include "wheels/ExploredWheel.h"
#include "wheels/ui/frmWheelExplorer.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QUrl>

namespace {

// Wraps the window with lookups by object name and a simulated drag, so the tests deal in texts
// and paths.
struct Explorer
{
    frmWheelExplorer window;

    // Gives null when no child has both this name and type T; callers use the result without
    // checking.
    template <typename T> T *child(const char *name) const
    {
        return window.findChild<T *>(QLatin1String(name));
    }
    QString text(const char *name) const { return child<QLabel>(name)->text(); }
    // v, k, t, rows and columns as the window shows them.
    QStringList numbers() const
    {
        // The order matters: expected lists throughout the tests follow it, with v before k
        // although the file name puts k first.
        return {text("labV"), text("labK"), text("labT"), text("labRows"), text("labCols")};
    }
    // Drags `paths` over the text area and drops them there; true when the drag was accepted.
    bool drop(const QStringList &paths)
    {
        // The events only point at this object, so it has to outlive them. sendEvent() returns
        // after the event is handled, which makes a local enough.
        QMimeData data;
        QList<QUrl> urls;
        for (const QString &path : paths)
            urls << QUrl::fromLocalFile(path);
        data.setUrls(urls);
        // A text edit is a scroll area and receives its drag events on the viewport, not on the
        // outer widget.
        QWidget *target = child<QTextEdit>("txtData")->viewport();
        const QPointF at(10, 10);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        // As in a real drag, no drop follows a refused entry. A result of true says the drag was
        // accepted, not that the file was shown: the oversized file below is accepted here and
        // refused on reading.
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        return true;
    }
};

// Lets expected values be written as plain literals; they are read as Latin-1.
QStringList texts(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *item : items)
        out << QString::fromLatin1(item);
    return out;
}

} // namespace

class TestFrmWheelExplorer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before the other slots. Expected texts such as "1,235" depend on English digit
    // grouping.
    void initTestCase() { useEnglishLocale(); }
    void droppedWheelIsShown();
    void fileDialogTakesOnlyWheelNames_data();
    void fileDialogTakesOnlyWheelNames();
    void descriptionPageLooksInTheChosenFolder();
};

// Follows one window through a good drop, a refused drag and an oversized file, to see that the
// last two leave the first wheel on show.
void TestFrmWheelExplorer::droppedWheelIsShown()
{
    WheelWindowFixture f;
    Explorer e;
    e.window.show();
    QCOMPARE(e.numbers(), texts({"-", "-", "-", "-", "-"}));
    QByteArray lines;
    for (int i = 0; i < 1234; ++i)
        lines += "1\t2\t3\t4\t5\t6\n";
    // Adds a line to the 1234 above, so the file has 1235 lines while its name says 1234. The last
    // line has four numbers where the name promises six, and the ending is in capitals to show
    // that the displayed name is lower-cased.
    const QString wheel = f.env.makeFile(QStringLiteral("drop/6-10-1234-3-6.DAT"), lines + "7\t8\t9\t10\n");
    const QString other = f.env.makeFile(QStringLiteral("drop/3-4-3-2-2.dat"), "1\t2\t3\n");

    // Only the first file of a drag is read.
    QVERIFY(e.drop({wheel, other}));
    QCOMPARE(e.text("labFilename"), QStringLiteral("6-10-1234-3-6.dat"));
    // The tip keeps the path as it was dropped, capitals included.
    QCOMPARE(e.child<QLabel>("labFilename")->toolTip(), QDir::toNativeSeparators(wheel));
    // Built from the name, hence 1234 here against the 1,235 rows counted in the file.
    QCOMPARE(e.text("labDesc"),
             QStringLiteral("\"1234 wheeled suggestions (3 numbers match if 6/10 numbers drawn)\""));
    // The rows are grouped; the columns are those of the last line.
    QCOMPARE(e.numbers(), texts({"10", "6", "3", "1,235", "4"}));
    auto *data = e.child<QTextEdit>("txtData");
    QVERIFY(data->toPlainText().startsWith(QStringLiteral("1\t2\t3\t4\t5\t6\n1\t2")));
    // Each ticket stays on one line of the window at its opening size.
    QVERIFY(QTest::qWaitForWindowExposed(&e.window));
    data->document()->documentLayout()->blockBoundingRect(data->document()->firstBlock()); // lays it out
    QCOMPARE(data->document()->firstBlock().layout()->lineCount(), 1);

    // A file of another kind is refused while it is dragged; the window keeps what it shows.
    QVERIFY(!e.drop({f.env.makeFile(QStringLiteral("drop/notes.txt"), "1\n")}));
    QCOMPARE(e.text("labFilename"), QStringLiteral("6-10-1234-3-6.dat"));
    QVERIFY(f.prompter->messages().isEmpty());

    // A file past the size limit is refused with a message; the window keeps what it shows.
    QByteArray huge(ExploredWheel::SizeLimit + 1, '1');
    // Makes every second byte a line end, so the content is short lines of a single digit. The
    // size stays one byte over the limit.
    for (qsizetype i = 1; i < huge.size(); i += 2)
        huge[i] = '\n';
    // The name is in order and the drag is accepted, so the size alone causes the refusal.
    QVERIFY(e.drop({f.env.makeFile(QStringLiteral("drop/6-10-9-3-6.dat"), huge)}));
    QCOMPARE(
        f.prompter->messages(),
        QStringList{QStringLiteral("This wheel file is too large to show (more than 8,000,000 bytes).")});
    QCOMPARE(e.text("labFilename"), QStringLiteral("6-10-1234-3-6.dat"));
    QCOMPARE(e.numbers(), texts({"10", "6", "3", "1,235", "4"}));
}

// Covers which names pass and what the labels show when a name does not hold the five numbers.
void TestFrmWheelExplorer::fileDialogTakesOnlyWheelNames_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QStringList>("shown"); // file name, v, k, t, rows, columns; empty: refused
    // The name says 20 tickets but the file has one line, and the row count shows 1.
    QTest::newRow("worked example") << QStringLiteral("6-10-20-3-6.dat") << QByteArray("1\t2\t3\t4\t5\t6\n")
                                    << texts({"6-10-20-3-6.dat", "10", "6", "3", "1", "6"});
    // Without dashes the whole lower-cased name lands in k, while v and t stay empty. The blank
    // second line counts as a row, and as the last line it sets the columns to 1.
    QTest::newRow("any name ending in dat") << QStringLiteral("MyWheel.dat") << QByteArray("1\t2\n\n")
                                            << texts({"mywheel.dat", "", "mywheel.dat", "", "2", "1"});
    // Ends in "dat" with no dot before it, which is enough. An empty file gives 0 rows and 0
    // columns.
    QTest::newRow("no dot needed") << QStringLiteral("notadat") << QByteArray()
                                   << texts({"notadat", "", "notadat", "", "0", "0"});
    QTest::newRow("readme.txt") << QStringLiteral("readme.txt") << QByteArray("1\t2\n") << QStringList();
    // Contains "dat" but does not end in it, so it is refused.
    QTest::newRow("update") << QStringLiteral("update") << QByteArray("1\t2\n") << QStringList();
}

void TestFrmWheelExplorer::fileDialogTakesOnlyWheelNames()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, contents);
    QFETCH(QStringList, shown);
    WheelWindowFixture f;
    Explorer e;
    e.window.show();
    // Queued before the click because the window asks for the file while handling it.
    f.prompter->queueFile(f.env.makeFile(QStringLiteral("picked/") + file, contents));
    QTest::mouseClick(e.child<QPushButton>("btnSelect"), Qt::LeftButton);
    const FileRequest request = f.prompter->requestsOf(ScriptedPrompter::Kind::OpenFile).value(0).file;
    QCOMPARE(request.title, QStringLiteral("Choose Wheel"));
    QCOMPARE(request.prompt, QStringLiteral("Choose Wheel to Explore"));
    QCOMPARE(request.initialFolder, GlobalModule::ProgramWheelFolder());
    // A refused file leaves the labels at their opening dashes, so there are no numbers to
    // compare.
    if (shown.isEmpty()) {
        QCOMPARE(f.prompter->messages(),
                 QStringList{QStringLiteral("That does not appear to be a wheel file.")});
        QCOMPARE(e.text("labFilename"), QStringLiteral("-"));
        return;
    }
    // takeFirst() also removes the file name, leaving the five values that numbers() returns; the
    // next comparison relies on that.
    QCOMPARE(e.text("labFilename"), shown.takeFirst());
    QCOMPARE(e.numbers(), shown);
}

// Presses the same button while files, folder choice and ticket count change in turn, and counts
// the messages to see which presses failed.
void TestFrmWheelExplorer::descriptionPageLooksInTheChosenFolder()
{
    WheelWindowFixture f;
    Explorer e;
    e.window.show();
    auto *count = e.child<QComboBox>("comN");
    // The list runs from 3 to 100, which makes 98 entries and puts 100 at index 97.
    QCOMPARE(count->count(), 98);
    QCOMPARE(count->currentText(), QStringLiteral("3"));
    QCOMPARE(count->itemText(97), QStringLiteral("100"));
    auto *select = e.child<QPushButton>("btnSel");

    // "Program" is chosen: k 3, v 4, b 3, t 2, m 2 in its t2/k3 folder.
    QTest::mouseClick(select, Qt::LeftButton);
    QCOMPARE(f.prompter->messages(), QStringList{QStringLiteral("This wheel does not exist.")});
    QVERIFY(
        f.addWheel(QStringLiteral("3-4-3-2-2.dat"), "1\t2\t3\n1\t2\t4\n1\t3\t4\n", QStringLiteral("PROG")));
    // The same press now succeeds, so the file is looked for anew each time the button is used.
    QTest::mouseClick(select, Qt::LeftButton);
    QCOMPARE(e.text("labFilename"), QStringLiteral("3-4-3-2-2.dat"));
    QCOMPARE(e.numbers(), texts({"4", "3", "2", "3", "3"}));

    // "Documents" looks only in the user's folder; a typed count outside the list is used.
    e.window.findChildren<QRadioButton *>(QStringLiteral("radLoc")).at(0)->setChecked(true);
    QTest::mouseClick(select, Qt::LeftButton);
    // The wheel exists only in the program's folder, so this press adds a second message.
    QCOMPARE(f.prompter->messages().size(), 2);
    QVERIFY(f.addWheel(QStringLiteral("3-4-120-2-2.dat"), QByteArray("1\t2\t3\n").repeated(120),
                       QStringLiteral("DOCS")));
    // 120 is not in the list, so it can be set only because the box accepts typed text; a fixed
    // list would ignore it.
    count->setCurrentText(QStringLiteral("120"));
    QTest::mouseClick(select, Qt::LeftButton);
    QCOMPARE(e.text("labFilename"), QStringLiteral("3-4-120-2-2.dat"));
    QCOMPARE(e.text("labRows"), QStringLiteral("120"));
    // Still two, so the last press raised no message.
    QCOMPARE(f.prompter->messages().size(), 2);
}

QTEST_MAIN(TestFrmWheelExplorer)
#include "tst_frmwheelexplorer.moc"
