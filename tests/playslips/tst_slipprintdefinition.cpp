/*
 * Checks how a playslip definition file becomes the values used for printing, and which copy of
 * that file is used. Two tests parse a definition from text and convert it with fromDefinition:
 * millimetre lengths are multiplied by 0.03937, inch lengths are taken unchanged. The lookup test
 * puts a user copy and a program copy of the same lottery into a temporary environment and checks
 * which one find returns, whether it reports an error and whether it offers the program copy.
 */
#include "playslips/PlayslipDefinition.h"
#include "playslips/PlayslipFile.h"
#include "playslips/SlipPrintDefinition.h"
#include "support/TempEnvironment.h"

#include <QBuffer>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Puts the three header lines in front of the body, so that a test only spells out the settings it
// is about. A read error is logged, and the definition is returned in whatever state the reader
// left it.
PlayslipDefinition readSlipText(const QByteArray &body)
{
    QByteArray bytes = "// QUORVANE V8 PLAYSLIP DEFINITION FILE\n// Test Lotto\n// 2026-12-01\t10:00\n" + body;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    PlayslipDefinition definition;
    PlayslipFile file;
    if (!file.read(buffer, definition))
        qWarning() << file.errorString();
    return definition;
}

} // namespace

class tst_SlipPrintDefinition : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A millimetre definition prints in inches by the print window's factor 0.03937: every
    // length, special mark and override; counts and codes stay as they are.
    void millimetresBecomeInches()
    {
        const SlipPrintDefinition slip = SlipPrintDefinition::fromDefinition(readSlipText(
            "A0:0\t// UOM = mm\nA1:254\nA3:2\t// boards across\nA4:5\nA6:76.2\nA8:12.7\nA10:0\nA12:2.54\n"
            "A14:4\nA15:1\nA19:7\nA20:7\nA27:1\nA28:3\nS000:Quick Pick\t25.4\t50.8\t// Special mark 0\n"
            "O000:1-0-17\tBoard 1, number 17\t25.4\t12.7\t// Override mark\n"
            "O001:1-0-17\tBoard 1, number 17\t99\t99\t// Override mark\n"));
        // The unit comes from the value 0 after "A0:". The text behind the tab is a comment and
        // plays no part.
        QCOMPARE(slip.unit, SlipUnit::Millimeters);
        QCOMPARE(slip.grid.boardsAcross, 2);
        QCOMPARE(slip.grid.boardsDown, 5);
        QCOMPARE(slip.grid.boardHorInterval, 76.2 * 0.03937);
        QCOMPARE(slip.grid.firstMarkHor, 12.7 * 0.03937);
        QCOMPARE(slip.grid.firstBonusMarkHor, 0.0);
        QCOMPARE(slip.markWidth, 2.54 * 0.03937);
        // Shape, colour and pen weight are codes or counts, so a millimetre definition must not
        // scale them: the weight stays 3 and does not become 0.118.
        QCOMPARE(slip.shape, 4);
        QCOMPARE(slip.markColour(), QColor(0, 0, 255));
        QCOMPARE(slip.penWeight, 3);
        QCOMPARE(slip.specialMarks.size(), 1);
        QCOMPARE(slip.specialMarks[0].name, u"Quick Pick"_s);
        // 25.4 * 0.03937 is 0.999998, not 1. Dividing by 25.4 instead would give a round inch and
        // fail here, and printed positions would move slightly.
        QCOMPARE(slip.specialMarks[0].h, 0.999998);
        QCOMPARE(slip.specialMarks[0].v, 1.999996);
        QVERIFY(slip.useOverrides);
        QCOMPARE(slip.overrides.size(), 1); // a key given twice keeps its first place
        // The first O line for this key gives 25.4 and 12.7 mm. Had the second one replaced it,
        // both coordinates would be 99 * 0.03937 = 3.89763.
        QCOMPARE(slip.overrides.value(u"1-0-17"_s), QPointF(0.999998, 12.7 * 0.03937));
        QCOMPARE(SlipPrintDefinition::mm2Inch(254), 9.99998);
    }

    // An inch definition is taken as it stands; override lines count only after "A27:1".
    void inchesAndOverridesOff()
    {
        // A27 is 2 here, not 1, so the override line is ignored even though it is well formed.
        const SlipPrintDefinition slip = SlipPrintDefinition::fromDefinition(
            readSlipText("A0:1\nA8:0.5\nA12:0.08\nA15:0\nO000:1-0-1\tx\t1\t1\nA27:2\nS000:Extra\t6.5\t0.25\n"));
        QCOMPARE(slip.unit, SlipUnit::Inches);
        QCOMPARE(slip.grid.firstMarkHor, 0.5);
        QCOMPARE(slip.markWidth, 0.08);
        QCOMPARE(slip.markColour(), QColor(0, 0, 0));
        QVERIFY(!slip.useOverrides);
        QVERIFY(slip.overrides.isEmpty());
        // If the millimetre factor were applied to an inch definition by mistake, this would be
        // about 0.256.
        QCOMPARE(slip.specialMarks[0].h, 6.5);
    }

    // The user's copy comes first; one that cannot be read is reported, and the program's own
    // copy is offered when there is one.
    void lookup_data()
    {
        QTest::addColumn<QByteArray>("user");    // empty: no user copy
        QTest::addColumn<QByteArray>("program"); // empty: no program copy
        QTest::addColumn<bool>("found");
        QTest::addColumn<double>("firstMark");
        QTest::addColumn<bool>("reported");
        QTest::addColumn<bool>("offered");
        // The two readable copies differ only in A8, 0.5 against 0.75, so the first mark position
        // tells which file was used.
        const QByteArray good = "// QUORVANE V8 PLAYSLIP DEFINITION FILE\n// L001\n// 2026-12-01\nA0:1\nA8:0.5\n";
        const QByteArray programs = "// QUORVANE V8 PLAYSLIP DEFINITION FILE\n// L001\n// 2026-12-01\nA0:1\nA8:0.75\n";
        const QByteArray broken = "not a playslip definition\n";
        QTest::newRow("user copy") << good << programs << true << 0.5 << false << false;
        QTest::newRow("program copy only") << QByteArray() << programs << true << 0.75 << false << false;
        // The program copy is readable, but it is not used silently: nothing is found, the error
        // is reported, and the caller is left to decide on the offer.
        QTest::newRow("unreadable user copy, program copy offered")
            << broken << programs << false << 0.0 << true << true;
        QTest::newRow("unreadable user copy alone") << broken << QByteArray() << false << 0.0 << true << false;
        // With no user copy, a broken program copy is itself the error, and there is nothing left
        // to offer.
        QTest::newRow("unreadable program copy") << QByteArray() << broken << false << 0.0 << true << false;
        QTest::newRow("none") << QByteArray() << QByteArray() << false << 0.0 << false << false;
    }
    void lookup()
    {
        QFETCH(QByteArray, user);
        QFETCH(QByteArray, program);
        QFETCH(bool, found);
        QFETCH(double, firstMark);
        QFETCH(bool, reported);
        QFETCH(bool, offered);
        // A fresh environment for each row keeps a file made for one case from being found in the
        // next.
        TempEnvironment env;
        env.makeFolder(u"Documents/Quorvane v8 Files/Playslip Files"_s);
        // An empty array means that the file is not created at all, which is a different case from
        // a file that exists but cannot be read.
        if (!user.isEmpty())
            env.makeFile(u"Documents/Quorvane v8 Files/Playslip Files/L001.dat"_s, user);
        if (!program.isEmpty())
            env.makeFile(u"App/Lottery Playslip Files/L001.dat"_s, program);
        const SlipPrintDefinitions::Lookup lookup = SlipPrintDefinitions::find(u"L001"_s);
        QCOMPARE(lookup.definition.has_value(), found);
        // The definition is only looked into when there should be one. The check above has already
        // ended the test if the two disagree.
        if (found)
            QCOMPARE(lookup.definition->grid.firstMarkHor, firstMark);
        QCOMPARE(!lookup.error.isEmpty(), reported);
        QCOMPARE(lookup.offerProgramCopy, offered);
        // An offer has to hold good: reading the program copy on its own must succeed and give its
        // 0.75, although the user copy beside it is broken.
        if (offered) {
            QString error;
            const auto copy = SlipPrintDefinitions::readProgramCopy(u"L001"_s, error);
            QVERIFY2(copy, qPrintable(error));
            QCOMPARE(copy->grid.firstMarkHor, 0.75);
        }
        // A LOTID that could point out of the folder names no file at all.
        QVERIFY(!SlipPrintDefinitions::find(u"../L001"_s).definition);
    }
};

QTEST_GUILESS_MAIN(tst_SlipPrintDefinition)
#include "tst_slipprintdefinition.moc"
