/*
 * Runs the v6 and v7 import windows through shared tests, as both are handled as a
 * PlayslipImportWindow with the same control names. Each test starts with two lotteries in a
 * fixture database, queues a file, clicks Select, chooses a lottery and checks which controls are
 * enabled. Where an import goes ahead, the file written under the lottery's id is read back; where
 * a wrong id could be used, that file's absence is checked. Files and answers are queued before
 * the click that uses them.
 */
#include "platform/Database.h"
#include "playslips/PlayslipFile.h"
#include "playslips/ui/frmImportPlayslip.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "support/TestLocale.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The height less the first mark's vertical position, 190.5 - 12.5 = 178, equals the number the v6
// row expects on its A8 line.
const QByteArray kV6 = "<?xml version=\"1.0\"?>\n<playslip><settings>"
                       "<lottery_name>Old Lotto</lottery_name><playslip_date>2004-05-06</playslip_date>"
                       "<playslip_height>190.5</playslip_height><first_mark_vertical>12.5</first_mark_vertical>"
                       "<columns_per_board_value>10</columns_per_board_value></settings></playslip>\n";
// Only the two slashes are dropped from the title line for the label, so the v7 row expects " Old
// Lotto" with its leading blank. The title, date and A3 lines must turn up unchanged in the
// written file, but under a V8 header.
const QByteArray kV7 = "// QUORVANE V7 PLAYSLIP DEFINITION FILE\n// Old Lotto\n// 2019-03-04\t10:15\nA3:2\t// boards across\n";

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestFrmImportPlayslip : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempEnvironment> env;
    std::unique_ptr<FixtureDatabase> fixture;

    std::unique_ptr<PlayslipImportWindow> open(bool v6)
    {
        std::unique_ptr<PlayslipImportWindow> w;
        if (v6)
            w = std::make_unique<frmImportV6Playslip>();
        else
            w = std::make_unique<frmImportV7Playslip>();
        // An import closes the window, and the unique_ptr must stay its one owner: with delete on
        // close, Qt would destroy the object as well, and the isVisible check after the import
        // could touch freed memory.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        return w;
    }
    template<typename T> static T *find(QWidget *w, const char *name)
    {
        return w->findChild<T *>(QLatin1String(name));
    }
    static void choose(QWidget *w, const QString &lottery)
    {
        auto *pop = find<QComboBox>(w, "popSelLottery1");
        // findText gives -1 for an unknown name, which clears the selection rather than failing
        // here. The index change is what makes the window look up the lottery.
        pop->setCurrentIndex(pop->findText(lottery));
    }

private Q_SLOTS:
    void initTestCase() { useEnglishLocale(); }
    // Qt Test calls this before every test function and data row, so each starts from a new
    // environment and database. The playslip folder is created up front because importing writes
    // into it.
    void init()
    {
        env = std::make_unique<TempEnvironment>();
        env->makeFolder(u"Documents/Quorvane v8 Files/Playslip Files"_s);
        fixture = std::make_unique<FixtureDatabase>();
        FixtureDatabase::Lottery l001(u"Jack's Lotto"_s, u"L001"_s);
        l001.maxPool = 49;
        QVERIFY(fixture->addLottery(l001));
        FixtureDatabase::Lottery l002(u"Second"_s, u"L002"_s);
        l002.maxPool = 51;
        QVERIFY(fixture->addLottery(l002));
    }
    void cleanup()
    {
        fixture.reset();
        env.reset();
    }

    // Select, choose, Import: the file is written for the lottery chosen, the question names
    // it, and the window closes after No as after Yes.
    void importsForTheChosenLottery_data()
    {
        QTest::addColumn<bool>("v6");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("lotteryLabel");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("v6") << true << kV6 << u"Old Lotto"_s << QByteArray("\nA8:178\t// 1st Mark Horizontal Margin\n");
        QTest::newRow("v7") << false << kV7 << u" Old Lotto"_s << QByteArray("// Old Lotto\n// 2019-03-04\t10:15\nA3:2\t");
    }
    void importsForTheChosenLottery()
    {
        QFETCH(bool, v6);
        QFETCH(QByteArray, file);
        ScopedPrompter prompter;
        auto w = open(v6);
        auto *import = find<QPushButton>(w.get(), "btnImport");
        QVERIFY(!find<QComboBox>(w.get(), "popSelLottery1")->isEnabled());
        QVERIFY(!import->isEnabled());

        prompter->queueFile(env->makeFile(u"in/setup.xml"_s, file));
        QTest::mouseClick(find<QPushButton>(w.get(), "btnSelect"), Qt::LeftButton);
        QVERIFY(find<QGroupBox>(w.get(), "grpDescription")->isEnabled());
        QFETCH(QString, lotteryLabel);
        QCOMPARE(find<QLabel>(w.get(), "labLottery")->text(), lotteryLabel);
        QVERIFY(!import->isEnabled());

        // Two choices in a row, so that the final check on L002 shows the id of the earlier one
        // was not used.
        choose(w.get(), u"Second"_s);
        choose(w.get(), u"Jack's Lotto"_s);
        QVERIFY(import->isEnabled());
        prompter->queueAnswer(Answer::Alternate);
        QTest::mouseClick(import, Qt::LeftButton);
        // Exactly one question is asked; this also guards the first() calls below, which need a
        // list that isn't empty.
        QCOMPARE(prompter->requestsOf(ScriptedPrompter::Kind::Ask).size(), 1);
        QVERIFY(prompter->requestsOf(ScriptedPrompter::Kind::Ask)
                    .first()
                    .question.message.startsWith(u"Your Quorvane %1 playslip settings for \"Jack's Lotto\" has been "
                                                 u"successfully imported. \n\nWould you like"_s.arg(v6 ? u"v6"_s : u"v7"_s)));
        QCOMPARE(prompter->requestsOf(ScriptedPrompter::Kind::Ask).first().question.icon, PromptIcon::Question);
        QVERIFY(!w->isVisible());
        const QByteArray written = readAll(PlayslipFiles::userPath(u"L001"_s));
        QVERIFY(written.startsWith("// QUORVANE V8 PLAYSLIP DEFINITION FILE\n"));
        QFETCH(QByteArray, expected);
        QVERIFY2(written.contains(expected), written.constData());
        QVERIFY(!QFile::exists(PlayslipFiles::userPath(u"L002"_s)));
    }

    // A refused file disables the choice and Import; the labels keep the last good file.
    void refusedFile_data()
    {
        QTest::addColumn<bool>("v6");
        QTest::addColumn<QByteArray>("bad");
        QTest::addColumn<QString>("message");
        // Well-formed XML with a height but no columns_per_board_value, so the refusal comes from
        // the missing value, not from parsing.
        QTest::newRow("v6 without columns") << true << QByteArray("<a><b><playslip_height>1</playslip_height></b></a>")
                                            << u"This playslip setup file gives no number of columns per board"_s;
        QTest::newRow("v7 current header") << false << QByteArray("// QUORVANE V8 PLAYSLIP DEFINITION FILE\n")
                                           << u"This does not appear to be a valid Quorvane V7 Playslip definition file."_s;
    }
    void refusedFile()
    {
        QFETCH(bool, v6);
        QFETCH(QByteArray, bad);
        QFETCH(QString, message);
        ScopedPrompter prompter;
        auto w = open(v6);
        // The good file comes first so that Import is enabled and the label filled; only then does
        // the refusal have something to switch off and something to keep.
        prompter->queueFile(env->makeFile(u"in/good"_s, v6 ? kV6 : kV7));
        QTest::mouseClick(find<QPushButton>(w.get(), "btnSelect"), Qt::LeftButton);
        choose(w.get(), u"Second"_s);
        QVERIFY(find<QPushButton>(w.get(), "btnImport")->isEnabled());

        prompter->queueFile(env->makeFile(u"in/bad"_s, bad));
        QTest::mouseClick(find<QPushButton>(w.get(), "btnSelect"), Qt::LeftButton);
        QVERIFY(prompter->messages().value(0).startsWith(message));
        QVERIFY(!find<QPushButton>(w.get(), "btnImport")->isEnabled());
        QVERIFY(!find<QComboBox>(w.get(), "popSelLottery1")->isEnabled());
        QVERIFY(find<QLabel>(w.get(), "labLottery")->text().contains(u"Old Lotto"_s));

        // Cancelling the dialog changes nothing.
        prompter->queueFileCancel();
        QTest::mouseClick(find<QPushButton>(w.get(), "btnSelect"), Qt::LeftButton);
        // Still off from the refused file: a cancelled dialog doesn't bring the earlier good file
        // back.
        QVERIFY(!find<QGroupBox>(w.get(), "grpDescription")->isEnabled());
    }

    // Back to the placeholder disables Import; a v6 file that is not XML is reported.
    void placeholderAndBrokenXml()
    {
        ScopedPrompter prompter;
        auto w = open(true);
        prompter->queueFile(env->makeFile(u"in/a.xml"_s, kV6));
        QTest::mouseClick(find<QPushButton>(w.get(), "btnSelect"), Qt::LeftButton);
        choose(w.get(), u"Second"_s);
        find<QComboBox>(w.get(), "popSelLottery1")->setCurrentIndex(0);
        QVERIFY(!find<QPushButton>(w.get(), "btnImport")->isEnabled());

        // Both elements are left open, so the input ends before the XML is complete. The group was
        // enabled by a.xml and must go off again.
        prompter->queueFile(env->makeFile(u"in/b.xml"_s, "<a><b>"));
        QTest::mouseClick(find<QPushButton>(w.get(), "btnSelect"), Qt::LeftButton);
        QVERIFY(prompter->messages().value(0).contains(u"3C4"_s));
        QVERIFY(!find<QGroupBox>(w.get(), "grpDescription")->isEnabled());
    }

    // A lottery removed after the picker was filled: nothing is written, not even under the
    // id of the lottery chosen before it.
    void lotteryGoneWritesNothing()
    {
        ScopedPrompter prompter;
        auto w = open(false);
        prompter->queueFile(env->makeFile(u"in/a.dat"_s, kV7));
        QTest::mouseClick(find<QPushButton>(w.get(), "btnSelect"), Qt::LeftButton);
        choose(w.get(), u"Second"_s);
        // The picker still lists the name while its row is gone. The name is bound as a parameter
        // because its apostrophe would end a quoted SQL literal.
        QVERIFY(fixture->db().SQLExecute(u"DELETE FROM LOTTERIES WHERE LOTTERYNAME = ?"_s, {u"Jack's Lotto"_s}));
        QVERIFY(fixture->db().Commit());
        choose(w.get(), u"Jack's Lotto"_s);
        QCOMPARE(prompter->messages(), QStringList{u"The lottery \"Jack's Lotto\" could not be found."_s});
        QVERIFY(!find<QPushButton>(w.get(), "btnImport")->isEnabled());
        // The button is disabled, so this click must do nothing. L002 is checked because it was
        // the last lottery found, L001 because it was the one asked for.
        QTest::mouseClick(find<QPushButton>(w.get(), "btnImport"), Qt::LeftButton);
        QVERIFY(!QFile::exists(PlayslipFiles::userPath(u"L002"_s)));
        QVERIFY(!QFile::exists(PlayslipFiles::userPath(u"L001"_s)));
    }
};

QTEST_MAIN(TestFrmImportPlayslip)
#include "tst_frmimportplayslip.moc"
