/*
 * Checks which help text and picture the playslip wizard shows for a field, and the defaults and
 * help pages of its pages. forField takes a field name and a context made of the kind of lottery
 * and the two board selections, and returns nothing where a field has no help. The table test pins
 * single variants, and the loop test after it walks every field through a grid of contexts. The
 * last tests look for the named help pages and pictures in the application folder, so Help and
 * Icons must be in place there before they run.
 */
#include "playslips/PlayslipFieldHelp.h"

#include "platform/Locations.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QTest>

namespace {

// The kind travels through the test table as an int column and is cast back to Lottery in the
// test.
enum Lottery { Standard, Bonus, Pick };

// Standard sets neither flag, so bonus and pick cannot both be on. The rows are selections counted
// from zero: 1 and 4 mean two boards across and five down, and -1 means nothing is selected.
FieldHelpContext context(Lottery lottery, int acrossRow, int downRow)
{
    return {lottery == Bonus, lottery == Pick, acrossRow, downRow};
}

// Names the seven fields that have help for a bonus lottery alone. The list is built on the first
// call and then shared, so callers get a reference that stays valid.
const QStringList &bonusOnlyFields()
{
    static const QStringList names = {QStringLiteral("txt1BonMkHorMar"),  QStringLiteral("txt1BonMkVerMar"),
                                      QStringLiteral("txtBonMarkHorInt"), QStringLiteral("txtBonMarkVerInt"),
                                      QStringLiteral("popBonMarkOffset"), QStringLiteral("popBonMarkRows"),
                                      QStringLiteral("popBonMarkCols")};
    return names;
}

} // namespace

class tst_PlayslipFieldHelp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The variant follows the kind of lottery and, for the board fields, the board counts;
    // the play direction looks at boards across alone.
    void variantOfField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("lottery");
        QTest::addColumn<int>("acrossRow");
        QTest::addColumn<int>("downRow");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("textEnd");

        const QString one = QStringLiteral("the number would be '1'.");
        // Row 0 is one board across and row 4 is five down, which is the 1x5 of the row's name.
        // The standard picture changes to PSW_1_0 only when both counts are above one, as the next
        // rows show with 2x5 against 2x1.
        QTest::newRow("across, standard 1x5")
            << "popBoardsAcr" << int(Standard) << 0 << 4 << "PSW_1_0_SS" << one;
        QTest::newRow("across, standard 2x5") << "popBoardsAcr" << int(Standard) << 1 << 4 << "PSW_1_0"
                                              << "the number would be '2'.";
        QTest::newRow("across, standard 2x1")
            << "popBoardsAcr" << int(Standard) << 1 << 0 << "PSW_1_0_SS" << one;
        // With nothing selected in either list, the field gets the same help as a slip with a
        // single row or column.
        QTest::newRow("across, no selection")
            << "popBoardsAcr" << int(Standard) << -1 << -1 << "PSW_1_0_SS" << one;
        // The same 2x5 selection that gives a standard lottery PSW_1_0 gives a pick lottery its
        // own picture, and its text names '1' and not '2'.
        QTest::newRow("across, pick 2x5") << "popBoardsAcr" << int(Pick) << 1 << 4 << "PSW_1_0_P" << one;
        QTest::newRow("across, bonus")
            << "popBoardsAcr" << int(Bonus) << 1 << 4 << "PSW_1_0_B"
            << "\n\nIgnore the bonus number boards when considering how many boards are "
               "across.";
        // One board down makes no difference here: 2x1 gets the help for two columns, while the
        // boards-across field above treats 2x1 like 1x5.
        QTest::newRow("direction, standard 2x1") << "popBoardPlayDir" << int(Standard) << 1 << 0 << "PSW_1_3"
                                                 << "for playslips with two columns.";
        QTest::newRow("direction, standard 1x5") << "popBoardPlayDir" << int(Standard) << 0 << 4 << "PSW_1_3d"
                                                 << "('Top to bottom').";
        // A missing selection (-1) falls in with several columns and not with one, the reverse of
        // what the boards-across field does with it. A test for "one or fewer" across would break
        // this row.
        QTest::newRow("direction, no selection") << "popBoardPlayDir" << int(Standard) << -1 << 4 << "PSW_1_3"
                                                 << "for playslips with two columns.";
        QTest::newRow("direction, pick 2x5") << "popBoardPlayDir" << int(Pick) << 1 << 4 << "PSW_1_3c"
                                             << "('Top to bottom').";
        // The pair 2x1 and 2x2 shows that the count of boards down matters for this interval too:
        // one row gives PSW_1_4_SS, two rows give PSW_1_4 and a shorter closing sentence.
        QTest::newRow("board H, standard 2x1") << "txtBdHorInt" << int(Standard) << 1 << 0 << "PSW_1_4_SS"
                                               << "(as the above example shows).";
        QTest::newRow("board H, standard 2x2") << "txtBdHorInt" << int(Standard) << 1 << 1 << "PSW_1_4"
                                               << "only one column of boards.";
        QTest::newRow("board H, bonus")
            << "txtBdHorInt" << int(Bonus) << 0 << 4 << "PSW_1_4_B"
            << "(do not count the bonus ball board). This value may be zero if there "
               "is only one column of boards (as the above example shows).";
        // The blank at the end belongs to the expected text, as endsWith compares it too. Trimming
        // the help text would fail this row.
        QTest::newRow("board V, bonus ends in a blank")
            << "txtBdVerInt" << int(Bonus) << 0 << 4 << "PSW_1_4_B"
            << "to the next vertical board. ";
        QTest::newRow("board V, pick") << "txtBdVerInt" << int(Pick) << 0 << 4 << "PSW_1_4_P"
                                       << "board. This value may be zero if there is only one row of boards.";
        QTest::newRow("first mark V, standard") << "txt1MkVerMar" << int(Standard) << 0 << 4 << "PSW_1_7"
                                                << "(as if it were not indented).";
        QTest::newRow("first mark V, pick") << "txt1MkVerMar" << int(Pick) << 0 << 4 << "PSW_1_7p"
                                            << "first board to the top edge of the playslip.";
        QTest::newRow("first mark H, bonus") << "txt1MkHorMar" << int(Bonus) << 0 << 4 << "PSW_1_6b"
                                             << "first non-bonus board to the left edge of the playslip.";
        QTest::newRow("mark interval, pick") << "txtMarkHorInt" << int(Pick) << 0 << 0 << "PSW_2_4p"
                                             << "Enter the horizontal interval ('H') between marks.";
        // Bonus shares PSW_2_4 for the ordinary marks. The picture PSW_2_4b belongs to the bonus
        // marks' own fields, as in the last row.
        QTest::newRow("mark interval, bonus") << "txtMarkVerInt" << int(Bonus) << 0 << 0 << "PSW_2_4"
                                              << "Enter the vertical interval ('V') between marks.";
        QTest::newRow("mark rows, pick")
            << "popMarkRows" << int(Pick) << 0 << 0 << "PSW_2_6P"
            << "The above example shows three rows. Partial rows count as an entire row.";
        QTest::newRow("pen weight")
            << "popPenWeight" << int(Pick) << 0 << 0 << "PSW_2_2pw"
            << "thicker the lines.\n\nThis setting has no effect on blocks and ovals.";
        QTest::newRow("bonus marks, bonus") << "txtBonMarkHorInt" << int(Bonus) << 0 << 0 << "PSW_2_4b"
                                            << "between bonus marks.";
    }

    void variantOfField()
    {
        QFETCH(QString, field);
        QFETCH(int, lottery);
        QFETCH(int, acrossRow);
        QFETCH(int, downRow);
        QFETCH(QString, picture);
        QFETCH(QString, textEnd);

        const auto help = PlayslipFieldHelp::forField(field, context(Lottery(lottery), acrossRow, downRow));
        // QVERIFY leaves the test when there is no help, so the lines below never read through an
        // empty optional.
        QVERIFY(help);
        QCOMPARE(help->picture, picture);
        QVERIFY2(help->text.endsWith(textEnd), qPrintable(help->text));
        // Only the bonus text of the vertical board interval stops after its first sentence.
        if (field == QLatin1String("txtBdVerInt") && lottery != Bonus)
            QVERIFY(help->text.endsWith(QLatin1String("only one row of boards.")));
    }

    // Every field shows a picture and a text for every lottery and board count it serves;
    // bonus fields of a lottery without bonus numbers leave picture and text as they were.
    void everyFieldHasHelp()
    {
        const QStringList fields = PlayslipFieldHelp::fields();
        QCOMPARE(fields.size(), 29); // the 27 measuring fields and the two special-mark coordinates
        // The grid covers no selection, one board and several boards in both directions. That
        // makes 29 fields times 3 lotteries times 9 selections, or 783 contexts.
        for (const QString &field : fields)
            for (const Lottery lottery : {Standard, Bonus, Pick})
                for (const int across : {-1, 0, 3})
                    for (const int down : {-1, 0, 4}) {
                        const auto help = PlayslipFieldHelp::forField(field, context(lottery, across, down));
                        const QString where = field + QStringLiteral(" lottery %1").arg(int(lottery));
                        // Help may be absent only for a bonus field of a lottery that is not
                        // Bonus: 7 fields, 2 lotteries and 9 selections make 126 of the contexts.
                        // A new bonus field has to be added to bonusOnlyFields as well, or this
                        // comparison fails.
                        QCOMPARE(help.has_value(), lottery == Bonus || !bonusOnlyFields().contains(field));
                        if (!help)
                            continue;
                        QVERIFY2(!help->text.trimmed().isEmpty() && !help->picture.isEmpty(),
                                 qPrintable(where));
                        QCOMPARE(help->code.size(), 3);
                        // Fields have their help on pages 0 to 3, although pageDefault knows five
                        // pages and helpPage six.
                        QVERIFY2(help->page >= 0 && help->page <= 3, qPrintable(where));
                    }
        // A name outside the list gives no help at all, not some default text.
        QVERIFY(!PlayslipFieldHelp::forField(QStringLiteral("popSelLottery1"), {}));
    }

    void pageDefaults()
    {
        // Pages 0 to 4 have a default whose picture is named after the page number, such as
        // PSW_3_BASE for page 3. Numbers on either side, 5 and -1, give nothing.
        for (int page = 0; page < 5; ++page) {
            const auto help = PlayslipFieldHelp::pageDefault(page);
            QVERIFY(help);
            QCOMPARE(help->picture, QStringLiteral("PSW_%1_BASE").arg(page));
            QCOMPARE(help->code, QStringLiteral("150"));
        }
        QCOMPARE(
            PlayslipFieldHelp::pageDefault(0)->text,
            QStringLiteral("Hold the playslip so that both the narrow side and the first number of the first "
                           "game is facing up, shown above.\n\nAs you are entering the dimensions for the "
                           "different attributes, do not change this orientation."));
        QVERIFY(!PlayslipFieldHelp::pageDefault(5));
        QVERIFY(!PlayslipFieldHelp::pageDefault(-1));
    }

    void helpPagesOfTheSixPages()
    {
        // The paths from helpPage are relative to the Help folder and keep the blanks of the
        // folder and file names, so they must match the files on disk exactly.
        const QDir help(QDir(Locations::applicationFolder()).filePath(QStringLiteral("Help")));
        for (int page = 0; page < 6; ++page) {
            const QString path = PlayslipFieldHelp::helpPage(page);
            QVERIFY2(QFileInfo::exists(help.filePath(path)), qPrintable(path));
        }
        QCOMPARE(PlayslipFieldHelp::helpPage(5),
                 QStringLiteral(
                     "06-Utilities/06-Playslips/04-Playslip Setup Wizard/07-Page 6 - Test and Finish.html"));
        // Past the last page the answer is an empty path, which a caller has to check for before
        // opening anything.
        QVERIFY(PlayslipFieldHelp::helpPage(6).isEmpty());
    }

    // Every picture the wizard names is shipped and reads as an image; two live under the
    // file names of older releases.
    void everyPictureIsShipped()
    {
        // A name is mapped once and the result is not looked up again. PSW_2_4p becomes PSW_2_4b
        // and must stop there, since PSW_2_4b as a name leads on to PSW_2_4b1, another picture.
        // Other names keep their own file name, as PSW_1_0_SS does.
        QCOMPARE(PlayslipFieldHelp::pictureFile(QStringLiteral("PSW_2_4p")), QStringLiteral("PSW_2_4b"));
        QCOMPARE(PlayslipFieldHelp::pictureFile(QStringLiteral("PSW_2_4b")), QStringLiteral("PSW_2_4b1"));
        QCOMPARE(PlayslipFieldHelp::pictureFile(QStringLiteral("PSW_1_0_SS")), QStringLiteral("PSW_1_0_SS"));

        const QStringList names = PlayslipFieldHelp::pictureNames();
        // The sum of 37 has to be raised along with the list whenever a picture is added.
        QCOMPARE(names.size(),
                 33 + 2 + 2); // field help and page defaults, special-mark pair, banner and tools
        const QDir icons(QDir(Locations::applicationFolder()).filePath(QStringLiteral("Icons")));
        for (const QString &name : names) {
            const QString path =
                icons.filePath(PlayslipFieldHelp::pictureFile(name) + QStringLiteral(".svg"));
            // Qt reads SVG through an image format plugin, so canRead also fails when that plugin
            // is not there, even if the file is.
            QImageReader reader(path);
            QVERIFY2(reader.canRead(), qPrintable(path));
            // canRead only looks at whether the format is recognised. Reading the whole image is
            // what finds a damaged file.
            QVERIFY2(!reader.read().isNull(), qPrintable(path + QStringLiteral(": ") + reader.errorString()));
        }
    }
};

// Unlike the other two playslip tests this one does not use the guiless main, as it decodes
// images.
QTEST_MAIN(tst_PlayslipFieldHelp)
#include "tst_playslipfieldhelp.moc"
