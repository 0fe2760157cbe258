#include "analysis/ui/frmOmenwick.h"
#include "analysis/ui/frmTarrowind.h"
#include "analysis/ui/frmVistrel.h"
#include "core/VirtualLottery.h"
#include "database/ui/frmSQL.h"
#include "lottery/LotteryMaintenance.h"
#include "lottery/VirtualLotteries.h"
#include "lottery/ui/maintenance/frmEditLottery.h"
#include "lottery/ui/maintenance/frmPrint.h"
#include "platform/Database.h"
#include "playslips/PlayslipImportTarget.h"
#include "playslips/PlayslipWizardLottery.h"
#include "playslips/PrintLottery.h"
#include "scripting/HeadlessHost.h"
#include "scripting/ScriptDatabase.h"
#include "spreadsheet/DrawingsWorkbook.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptRun.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "tools/CheckLottery.h"
#include "tools/RandomLottery.h"
#include "tools/ui/frmCheckNumbers.h"
#include "transfer/export/DrawingExport.h"
#include "transfer/import/ImportTarget.h"

#include <QComboBox>
#include <QDate>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <map>
#include <tuple>

using namespace Qt::Literals::StringLiterals;

// A LOTTERIES row is checked where it is read: after a script has written values no lottery
// can have into one, every window and command that reads it says so in the main window's
// words and goes no further. Before, the checker's line reader crashed on a negative count,
// the history printout on a count of 2^31 - 1, the history and Vistrel readers ran for ever,
// Tarrowind and the checker filled their lists up to the count, and Purge judged the drawings
// by an inverted pool.
class TestLotteryRowReaders : public QObject
{
    Q_OBJECT

    static inline const QString kName = u"Broken"_s;
    static inline const QString kTable = u"L001"_s;
    static inline const QString kDamaged =
        u"The lottery \"Broken\" cannot be used: its definition is damaged ("_s;

    // Opens `Window`, chooses the lottery in its picker and sees that the window says only that
    // the row is damaged.
    template <typename Window>
    static void choose(ScopedPrompter &prompter, const QString &picker = u"popSelectLottery"_s)
    {
        Window window;
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.show();
        auto *box = window.template findChild<QComboBox *>(picker);
        QVERIFY(box);
        const int row = box->findText(kName);
        QVERIFY(row > 0);
        box->setCurrentIndex(row);
        QTRY_VERIFY_WITH_TIMEOUT(!prompter->messages().isEmpty(), 20000);
        QCOMPARE(prompter->messages().size(), 1);
        QVERIFY2(prompter->messages().constFirst().startsWith(kDamaged),
                 qPrintable(prompter->messages().constFirst()));
    }

    // A script's statement writes `assignment` into L001's row, as the laboratory runs it.
    static void damage(const QString &assignment)
    {
        scripting::HeadlessHost host;
        const ScriptRun run = RunScript(
            host,
            u"Print SQLExecute(\"update LOTTERIES set %1 where LOTTERYTABLE = 'L001'\")"_s.arg(assignment));
        QCOMPARE(run.runtimeNumber, 0);
        QVERIFY2(run.unsaved.isEmpty(), qPrintable(run.unsaved));
        QCOMPARE(run.output(), u"OK"_s);
    }

    static void refused(bool read, const QString &error)
    {
        QVERIFY(!read);
        QVERIFY2(error.contains(u"its definition is damaged ("), qPrintable(error));
    }

private Q_SLOTS:
    void damagedRowRefusedByEachReader_data()
    {
        QTest::addColumn<QString>("assignment");
        QTest::addColumn<QString>("reader");
        const char *const damages[][2] = {
            {"drawn -3", "NUMBERSDRAWN = -3"},
            {"drawn 2147483647", "NUMBERSDRAWN = 2147483647"},
            {"widest pool", "MINPOOLNUMBER = -2147483648, MAXPOOLNUMBER = 2147483647"},
            {"inverted pool", "MINPOOLNUMBER = 49, MAXPOOLNUMBER = 1"},
            {"type 99999", "LOTTERYTYPE = 99999"},
        };
        for (const auto &[damage, assignment] : damages) {
            for (const char *reader :
                 {"check numbers", "history printout", "vistrel", "tarrowind", "omenwick", "edit lottery",
                  "sql window", "checker's load", "import", "export", "workbook", "random sets",
                  "playslip wizard", "playslip import", "print queue", "script's game parameters", "purge",
                  "virtual members"}) {
                // Omenwick's picker lists the lotto types only: a type no kind knows is never offered.
                if (qstrcmp(damage, "type 99999") == 0 && qstrcmp(reader, "omenwick") == 0)
                    continue;
                QTest::addRow("%s, %s", damage, reader)
                    << QString::fromLatin1(assignment) << QString::fromLatin1(reader);
            }
        }
    }
    void damagedRowRefusedByEachReader()
    {
        QFETCH(QString, assignment);
        QFETCH(QString, reader);
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase fx;
        QVERIFY(fx.addLottery(FixtureDatabase::Lottery(kName, kTable)));
        for (int day = 0; day < 10; ++day)
            QVERIFY(fx.addDrawing(kTable, QDate(2020, 1, 1).addDays(day).toString(Qt::ISODate), u"2100"_s,
                                  {1, 2, 3, 4, 5, 6}));
        damage(assignment);
        if (QTest::currentTestFailed())
            return;

        Database &db = fx.db();
        QString error;
        const std::map<QString, std::function<void()>> readers = {
            {u"check numbers"_s, [&] { choose<frmCheckNumbers>(prompter); }},
            {u"history printout"_s, [&] { choose<frmPrint>(prompter); }},
            {u"vistrel"_s, [&] { choose<frmVistrel>(prompter); }},
            {u"tarrowind"_s, [&] { choose<frmTarrowind>(prompter); }},
            {u"omenwick"_s, [&] { choose<frmOmenwick>(prompter, u"popSelectLotto"_s); }},
            {u"edit lottery"_s, [&] { choose<frmEditLottery>(prompter); }},
            {u"sql window"_s, [&] { choose<frmSQL>(prompter); }},
            {u"checker's load"_s, [&] { refused(bool(CheckLottery::Load(db, kName, &error)), error); }},
            {u"import"_s, [&] { refused(bool(ImportTarget::load(db, kName, &error)), error); }},
            {u"export"_s, [&] { refused(bool(DrawingExport::Lookup(db, kName, &error)), error); }},
            {u"workbook"_s, [&] { refused(bool(DrawingsWorkbook::GetTableInfo(db, kName, &error)), error); }},
            {u"random sets"_s, [&] { refused(bool(RandomLottery::Load(db, kName, &error)), error); }},
            {u"playslip wizard"_s,
             [&] { refused(bool(PlayslipWizardLottery::lookup(kName, &error)), error); }},
            {u"playslip import"_s,
             [&] { refused(bool(PlayslipImportTarget::lookup(kName, &error)), error); }},
            {u"print queue"_s,
             [&] {
                 PrintLottery lottery;
                 refused(PrintLotteries::read(db, kTable, lottery, error), error);
             }},
            {u"script's game parameters"_s,
             [&] { QCOMPARE(scripting::ScriptDatabase::GameParams(&db, kTable), QString()); }},
            {u"purge"_s,
             [&] {
                 int deleted = -1;
                 const LotteryMaintenance::Outcome outcome = LotteryMaintenance::Purge(kName, &deleted);
                 refused(outcome.ok, outcome.error);
                 QCOMPARE(deleted, 0);
                 const auto rows = db.SQLSelect(u"select count(*) from L001"_s);
                 QVERIFY(rows && !rows->atEnd());
                 QCOMPARE(rows->IdxField(1).toInt(), 10);
             }},
            {u"virtual members"_s,
             [&] {
                 const auto candidates = VirtualLotteries::Candidates(db);
                 QVERIFY(candidates);
                 QVERIFY(candidates->isEmpty());
             }},
        };
        readers.at(reader)();
        QVERIFY(!db.InTransaction());
    }

    // A virtual lottery's refill copies its members' drawings with each member's time: a
    // member whose row is damaged adds none (a time of a megabyte went into every drawing
    // copied), while the sound member's drawings are all copied.
    void damagedMemberAddsNoDrawings_data()
    {
        QTest::addColumn<QString>("assignment");
        QTest::newRow("time of a megabyte") << "DRAWTIME = printf('%.1000000c', '1')";
        QTest::newRow("type 99999") << "LOTTERYTYPE = 99999";
        QTest::newRow("widest pool") << "MINPOOLNUMBER = -2147483648, MAXPOOLNUMBER = 2147483647";
    }
    void damagedMemberAddsNoDrawings()
    {
        QFETCH(QString, assignment);
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase fx;
        FixtureDatabase::Lottery evening(u"Evening (VL)"_s, u"V003"_s);
        evening.tableType = u"V"_s;
        QVERIFY(fx.addLottery(evening));
        // Each member draws on days of its own, so that every drawing copied is a row.
        for (const auto &[name, table, first] :
             {std::tuple{"Broken", "L001", 0}, std::tuple{"Sound", "L002", 100}}) {
            FixtureDatabase::Lottery member(QString::fromLatin1(name), QString::fromLatin1(table));
            member.virtualMember = evening.table;
            QVERIFY(fx.addLottery(member));
            for (int day = first; day < first + 10; ++day)
                QVERIFY(fx.addDrawing(member.table, QDate(2020, 1, 1).addDays(day).toString(Qt::ISODate),
                                      u"2100"_s, {1, 2, 3, 4, 5, 6}));
        }
        damage(assignment);
        if (QTest::currentTestFailed())
            return;

        QVERIFY(GlobalModule::PopulateVLTable(fx.db(), evening.table, QString()));
        const auto rows = fx.db().SQLSelect(u"select count(*), max(length(DRAWDATE)) from V003"_s);
        QVERIFY(rows && !rows->atEnd());
        QCOMPARE(rows->IdxField(1).toInt(), 10);
        QCOMPARE(rows->IdxField(2).toInt(), 15); // "2020-01-01 2100"
    }
};

QTEST_MAIN(TestLotteryRowReaders)
#include "tst_lotteryrowreaders.moc"
