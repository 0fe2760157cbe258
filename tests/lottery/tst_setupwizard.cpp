/*
 * Walks the lottery setup wizard through its pages and checks what it shows, what it refuses and
 * what it writes to the database. A test hands WizardFixture a small catalogue, opens the wizard
 * and takes one of two ways: Yes accepts a built-in lottery and jumps to the summary on page 9,
 * while No leads through the pages for a custom one. Both ways fill the same definition, which the
 * pages display and Finish turns into a row of LOTTERIES and a drawing table. Page numbers and
 * button numbers differ: btnNext and btnBack have their own indexes, so a test must know which
 * page it is on before it clicks. Rows that a test needs in the database are written before the
 * wizard is opened or before Finish is pressed.
 */
#include "WizardFixture.h"

#include "core/LotteryLookup.h"
#include "lottery/Catalogue.h"
#include "platform/Random.h"
#include "scripting/HeadlessHost.h"
#include "support/QueryRows.h"
#include "support/ScriptRun.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QTest>

namespace {

// Three locales, with three lotteries in Ontario, are enough to test sorting and filtering. Some
// entries have a special part: "Lottario" is drawn at 1905, which is no quarter hour, "Lotto 6/49"
// has a slash that a typed name may not contain, and "EuroMillions" has two bonus pools.
const QList<QByteArray> kOntario = {
    catalogueLine("CA_ON1", "D101", "Ontario 49", "Ontario"),
    catalogueLine("CA_ON2", "D102", "Lottario", "Ontario", 7, "1905", "1,45,0,0,0,0", 7, 6),
    catalogueLine("CA_ON3", "D103", "Lotto 6/49", "Ontario"),
    catalogueLine("EU_EM", "D104", "EuroMillions", "Europe", 2, "2100", "1,50,1,12,1,12", 7, 7),
    catalogueLine("CA_QC1", "D105", "Joe's Lotto", "Quebec"),
};

// The pages Next visits from the name page to the summary.
QList<int> walkForward(WizardFixture &f)
{
    // The list includes the page the walk starts on: from the name page, a standard lottery gives
    // 1, 2, 3, 5, 8, 9.
    return walkToSummary(*f.wizard);
}

// Back along the path to the catalogue page.
void backToStart(WizardFixture &f)
{
    // Gives the index in btnBack for each page number. The order breaks at page 4, whose button is
    // number 8, so pages 5 to 9 use 3 to 7. Page 0 has no Back button, and page 10 has no entry,
    // so the walk must start on page 9 or before.
    static const int member[10] = {-1, 0, 1, 2, 8, 3, 4, 5, 6, 7};
    // The guard ends the loop after ten clicks if a Back button does not lead towards page 0, so a
    // broken path fails a later check instead of hanging the test.
    for (int guard = 0; guard < 10 && f.page() != 0; ++guard)
        f.wizard->btnBack.at(std::size_t(member[f.page()]))->click();
}

int lotteryCount(Database &db, const QString &where = QString(), const QVariantList &values = {})
{
    // The fields of a result are counted from 1. A failed query gives -1, which cannot be confused
    // with an empty table.
    const auto rs = db.SQLSelect(QStringLiteral("select count(*) from LOTTERIES ") + where, values);
    return rs ? rs->IdxField(1).toInt() : -1;
}

} // namespace

// Qt Test calls the private slots one by one; a slot ending in _data fills the table from which
// the slot of the same name is run, once for each row.
class tst_SetupWizard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensOnThePreferredLocale();
    void randomLocaleIsTheSeededDraw();
    void pagePathOfEachType_data();
    void pagePathOfEachType();
    void presets_data();
    void presets();
    void numbersPlayedFollowNumbersDrawn_data();
    void numbersPlayedFollowNumbersDrawn();
    void daysPageNextNeedsADay();
    void summaryShowsTheDefinition();
    void yesLandsOnSummaryAndBackWalksThePath();
    void returnSetsUpTheChosenLottery();
    void returnGoesForwardOnEveryPage();
    void namePageNamesThePunctuationAllowed();
    void builtInLimit_data();
    void builtInLimit();
    void nameCheckedOnlyWhereTyped();
    void customLotteryCreated();
    void textsThatLookLikeNumbersAreKept_data();
    void textsThatLookLikeNumbersAreKept();
    void customAfterYesThenBack();
    void duplicatesRefused_data();
    void duplicatesRefused();
    void creationFailureLeavesNoLottery();
    void allTableNumbersTaken();
    void catalogueTimeKeptWhenNotAQuarterHour();
    void closingShowsTheMainWindow();
    void builtInFromTheShippedCatalogue();
    void damagedCatalogueEntryIsRefused();
};

void tst_SetupWizard::opensOnThePreferredLocale()
{
    WizardFixture f(kOntario, QStringLiteral("Ontario"), false); // the catalogue is rebuilt on opening
    frmSetupWizard &w = f.open();
    QCOMPARE(w.windowTitle(), QStringLiteral("Lottery Setup Wizard"));
    QCOMPARE(f.main.window.isVisible(), false);
    QCOMPARE(f.page(), 0);
    QCOMPARE(w.labStatus->text(), QStringLiteral("5 built-in lotteries in database."));
    QCOMPARE(w.popLocale->currentText(), QStringLiteral("Ontario"));
    QStringList locales;
    for (int i = 0; i < w.popLocale->count(); ++i)
        locales << w.popLocale->itemText(i);
    // The locales are sorted and stand between two fixed entries, though the catalogue lists
    // Ontario first. The lottery list below is built the same way, from the chosen locale only.
    QCOMPARE(locales, texts({"(Select your locale)", "Europe", "Ontario", "Quebec", "(My locale is not listed)"}));
    QStringList names;
    for (int i = 0; i < w.popLotteryName->count(); ++i)
        names << w.popLotteryName->itemText(i);
    QCOMPARE(names, texts({"(Select lottery)", "Lottario", "Lotto 6/49", "Ontario 49", "(My lottery is not listed)"}));
    QVERIFY(!w.btnYes->isEnabled());
    // Positions in the path count from 1, so the first page is position 1 while its page number is
    // 0. The path itself is a string with one digit for each page.
    QCOMPARE(w.currentPos(), 1);
    QCOMPARE(w.path(), QStringLiteral("0123589"));
    QVERIFY(f.chooseText(w.popLotteryName, QStringLiteral("Lottario")));
    QVERIFY(w.btnYes->isEnabled());
}

void tst_SetupWizard::randomLocaleIsTheSeededDraw()
{
    WizardFixture f(kOntario, QString());
    // The catalogue is current, so opening fills the locale list once and draws once.
    GlobalModule::settings.Locale.clear();
    for (const quint64 seed : {1ull, 2ull, 3ull, 4ull, 5ull}) {
        // The wizard draws from the global generator, so the seed is set just before opening. A
        // second generator with the same seed then predicts the draw; any other draw made in
        // between would shift the result.
        GlobalModule::Rand.setSeed(seed);
        Random expected(seed);
        const int drawn = expected.InRange(0, 4); // three locales and the two fixed entries
        frmSetupWizard &w = f.open();
        QCOMPARE(w.popLocale->currentIndex(), drawn);
        // The wizard is destroyed before the next round, and the stored locale is cleared, because
        // a known locale would be selected instead of a drawn one.
        f.wizard.reset();
        GlobalModule::settings.Locale.clear();
    }
}

void tst_SetupWizard::pagePathOfEachType_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QList<int>>("pages");

    // In these rows page 6 appears only with bonus balls and page 4 only with Keno, and the digit
    // game leaves out page 3.
    QTest::newRow("standard") << "Standard Lotto" << QList<int>{1, 2, 3, 5, 8, 9};
    QTest::newRow("bonus ball") << "Lotto with 1 bonus ball" << QList<int>{1, 2, 3, 5, 6, 8, 9};
    QTest::newRow("two bonus balls") << "Lotto with 2 bonus balls" << QList<int>{1, 2, 3, 5, 6, 8, 9};
    QTest::newRow("extra numbers") << "Lotto with 3 extra numbers" << QList<int>{1, 2, 3, 5, 8, 9};
    QTest::newRow("digit game") << "Pick 3 type" << QList<int>{1, 2, 5, 8, 9};
    QTest::newRow("keno alone asks numbers played") << "Keno" << QList<int>{1, 2, 3, 4, 5, 8, 9};
}

void tst_SetupWizard::pagePathOfEachType()
{
    QFETCH(QString, entry);
    QFETCH(QList<int>, pages);
    WizardFixture f(kOntario);
    frmSetupWizard &w = f.open();
    w.btnNo->click();
    QCOMPARE(f.page(), 1);
    QCOMPARE(w.currentPos(), 2);
    QCOMPARE(w.definition().LotTableType, QStringLiteral("L"));
    // Next on the name page stays disabled until there is a name, so the typing has to come first.
    QTest::keyClicks(w.txtLotteryName, QStringLiteral("My Game"));
    w.btnNext[0]->click();
    QCOMPARE(f.page(), 2);
    QVERIFY(f.chooseText(w.popLotteryType, entry));
    // Back to the name page and forward again along the chosen path.
    w.btnBack[1]->click();
    QCOMPARE(walkForward(f), pages);
}

void tst_SetupWizard::presets_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("drawn");
    QTest::addColumn<int>("played");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("summaryType");

    // The days are a bit mask with Sunday as bit 0: 72 is 8 + 64, Wednesday and Saturday; 32 is
    // Friday, 4 is Tuesday, and 127 is the whole week.
    QTest::newRow("standard") << "Standard Lotto" << 0 << 6 << 6 << 1 << 48 << 72 << "Standard Lotto";
    QTest::newRow("two bonus balls are type 5") << "Lotto with 2 bonus balls" << 5 << 7 << 7 << 1 << 50 << 32
                                                << "Lotto + 2 Bonus Balls, 1 Bonus Pool";
    QTest::newRow("four extra numbers") << "Lotto with 4 extra numbers" << 14 << 11 << 7 << 1 << 35 << 4
                                        << "Lotto + 4 Extra Numbers";
    // The digit games start their pool at 0 instead of 1. Their type numbers do not follow the
    // count of digits: Pick 1 is 16, while Pick 8 is 13.
    QTest::newRow("pick 1") << "Pick 1 type" << 16 << 1 << 1 << 0 << 9 << 127 << "Pick 1 Type";
    QTest::newRow("pick 8") << "Pick 8 type" << 13 << 8 << 8 << 0 << 9 << 127 << "Pick 8 Type";
    QTest::newRow("keno") << "Keno" << 6 << 20 << 10 << 1 << 80 << 8 << "Keno";
}

void tst_SetupWizard::presets()
{
    QFETCH(QString, entry);
    QFETCH(int, type);
    QFETCH(int, drawn);
    QFETCH(int, played);
    QFETCH(int, lowest);
    QFETCH(int, highest);
    QFETCH(int, days);
    QFETCH(QString, summaryType);
    WizardFixture f(kOntario);
    frmSetupWizard &w = f.open();
    w.btnNo->click();
    QTest::keyClicks(w.txtLotteryName, QStringLiteral("Preset"));
    w.btnNext[0]->click();
    // Another entry first, so that the chosen one is a change even for the first entry.
    QVERIFY(f.chooseText(w.popLotteryType, QStringLiteral("Pick 4 type")));
    QVERIFY(f.chooseText(w.popLotteryType, entry));

    const LotteryDefinition &d = w.definition();
    QCOMPARE(d.LotType, type);
    QCOMPARE(d.LotNumbersDrawn, drawn);
    QCOMPARE(d.LotNumbersPlayed, played);
    QCOMPARE(d.LotMinPool, lowest);
    QCOMPARE(d.LotMaxPool, highest);
    QCOMPARE(d.LotDays, days);
    QCOMPARE(d.LotTime, QStringLiteral("2200"));
    // The pages show the preset and the summary follows it.
    QCOMPARE(w.popNumbersDrawn->currentText(), QString::number(drawn));
    QCOMPARE(w.popNumbersPlayed->currentText(), QString::number(played));
    QCOMPARE(w.popMaxPool->currentText(), QString::number(highest));
    QCOMPARE(w.popTime->currentText(), QStringLiteral("2200 (10:00 pm)"));
    QCOMPARE(w.labLotteryType->text(), summaryType);
    QCOMPARE(w.labNumberPool->text(), QStringLiteral("%1 to %2").arg(lowest).arg(highest));
}

void tst_SetupWizard::numbersPlayedFollowNumbersDrawn_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("drawn");
    QTest::addColumn<QString>("played");

    // The numbers played are the numbers drawn less the extra ones: 7 - 1 = 6 and 11 - 4 = 7. With
    // 3 drawn and 4 extra nothing sensible would be left, so the preset 7 stays. Keno keeps its 10
    // because there the count is the user's own choice.
    QTest::newRow("standard") << "Standard Lotto" << 5 << "5";
    QTest::newRow("one extra number") << "Lotto with 1 extra number" << 7 << "6";
    QTest::newRow("four extra numbers") << "Lotto with 4 extra numbers" << 11 << "7";
    QTest::newRow("too few for the extra numbers keeps it") << "Lotto with 4 extra numbers" << 3 << "7";
    QTest::newRow("keno leaves it alone") << "Keno" << 22 << "10";
}

void tst_SetupWizard::numbersPlayedFollowNumbersDrawn()
{
    QFETCH(QString, entry);
    QFETCH(int, drawn);
    QFETCH(QString, played);
    WizardFixture f(kOntario);
    frmSetupWizard &w = f.open();
    w.btnNo->click();
    QTest::keyClicks(w.txtLotteryName, QStringLiteral("Counts"));
    w.btnNext[0]->click();
    QVERIFY(f.chooseText(w.popLotteryType, QStringLiteral("Pick 4 type")));
    QVERIFY(f.chooseText(w.popLotteryType, entry));
    // btnNext[1] leads from the type page to page 3, where the numbers drawn are chosen.
    w.btnNext[1]->click();
    QCOMPARE(f.page(), 3);
    QVERIFY(f.chooseText(w.popNumbersDrawn, QString::number(drawn)));
    QCOMPARE(w.popNumbersPlayed->currentText(), played);
    // The summary's label follows the choice at once, before the summary has been visited.
    QCOMPARE(w.labNumbersDrawn->text(), QString::number(drawn));
}

void tst_SetupWizard::daysPageNextNeedsADay()
{
    WizardFixture f(kOntario);
    frmSetupWizard &w = f.open();
    // Box n stands for bit n of the mask, so 72 = 8 + 64 ticks boxes 3 and 6.
    QVERIFY(w.chkDay[3]->isChecked() && w.chkDay[6]->isChecked()); // 72: Wednesday and Saturday
    w.btnClearAll->click();
    QVERIFY(!w.btnNext[6]->isEnabled());
    // Each click turns the box over, so the first one ticks the only day and the second leaves
    // none.
    w.chkDay[6]->click();
    QVERIFY(w.btnNext[6]->isEnabled());
    w.chkDay[6]->click();
    QVERIFY(!w.btnNext[6]->isEnabled());
    w.btnSelectAll->click();
    QVERIFY(w.btnNext[6]->isEnabled());
    QCOMPARE(w.labDrawDays->text(), QStringLiteral("Sun Mon Tue Wed Thu Fri Sat"));
}

void tst_SetupWizard::summaryShowsTheDefinition()
{
    WizardFixture f(kOntario);
    frmSetupWizard &w = f.open();
    w.btnNo->click();
    QTest::keyClicks(w.txtLotteryName, QStringLiteral("Bonus Game"));
    w.btnNext[0]->click();
    QVERIFY(f.chooseText(w.popLotteryType, QStringLiteral("Lotto with 1 bonus ball")));
    const QList<int> pages = walkForward(f);
    QCOMPARE(pages.last(), 9);
    QCOMPARE(w.labName->text(), QStringLiteral("Bonus Game"));
    QCOMPARE(w.labLotteryType->text(), QStringLiteral("Lotto + 1 Bonus Ball"));
    QCOMPARE(w.labNumberPool->text(), QStringLiteral("1 to 55"));
    // isHidden() tells whether the label itself was hidden, whatever the state of the page around
    // it. One bonus ball has one pool, so the second caption has to be hidden.
    QVERIFY(!w.labBonPoolCap->isHidden());
    QCOMPARE(w.labBonusPool->text(), QStringLiteral("1 to 42"));
    QVERIFY(w.labBonPoolCap2->isHidden());
    QCOMPARE(w.labDrawDays->text(), QStringLiteral("Wed Sat"));
    QCOMPARE(w.labDrawTimes->text(), QStringLiteral("2200 (10:00 pm)"));

    // A catalogue lottery of type 2 shows both bonus lines.
    backToStart(f);
    // The locale comes first, because the lottery list holds only the lotteries of the chosen
    // locale.
    QVERIFY(f.chooseText(w.popLocale, QStringLiteral("Europe")));
    QVERIFY(f.chooseText(w.popLotteryName, QStringLiteral("EuroMillions")));
    w.btnYes->click();
    QCOMPARE(f.page(), 9);
    QVERIFY(!w.labBonPoolCap->isHidden());
    QVERIFY(!w.labBonPoolCap2->isHidden());
    QCOMPARE(w.labBonusPool2->text(), QStringLiteral("1 to 12"));
    QCOMPARE(w.labLotteryType->text(), QStringLiteral("Lotto + 2 Bonus Balls, 2 Bonus Pools"));
    // The bonus page 6 is in the path even though Yes jumped over it, so Back from the summary can
    // still visit it.
    QCOMPARE(w.path(), QStringLiteral("01235689"));
}

void tst_SetupWizard::yesLandsOnSummaryAndBackWalksThePath()
{
    WizardFixture f(kOntario);
    frmSetupWizard &w = f.open();
    QVERIFY(f.chooseText(w.popLotteryName, QStringLiteral("Ontario 49")));
    w.btnYes->click();
    QCOMPARE(f.page(), 9);
    // The summary is the seventh page of the path 0, 1, 2, 3, 5, 8, 9; Yes moves the position
    // along with the page.
    QCOMPARE(w.currentPos(), 7);
    QCOMPARE(w.definition().LotTableType, QStringLiteral("D"));
    QCOMPARE(w.definition().LotTableName, QStringLiteral("D101"));
    QCOMPARE(GlobalModule::settings.Locale, QStringLiteral("Ontario"));
    // The numbers of a built-in lottery are fixed, so their controls are locked.
    QVERIFY(!w.popNumbersDrawn->isEnabled());
    static const int member[10] = {-1, 0, 1, 2, 8, 3, 4, 5, 6, 7};
    QList<int> pages;
    while (f.page() != 0) {
        w.btnBack[std::size_t(member[f.page()])]->click();
        // The page is noted after the click, so the list leaves out the summary and ends with page
        // 0.
        pages << f.page();
    }
    QCOMPARE(pages, QList<int>({8, 5, 3, 2, 1, 0}));
}

// Return on the first page refreshes the list until a lottery is chosen, then sets it up.
void tst_SetupWizard::returnSetsUpTheChosenLottery()
{
    WizardFixture f(kOntario);
    frmSetupWizard &w = f.open();
    // Return presses the window's default button, so what the key does here depends on which
    // button holds that role. Choosing a lottery takes it away from Refresh.
    QVERIFY(w.btnRefresh->isDefault());
    QVERIFY(f.chooseText(w.popLotteryName, QStringLiteral("Ontario 49")));
    QVERIFY(!w.btnRefresh->isDefault());
    QTest::keyClick(w.popLotteryName, Qt::Key_Return);
    QCOMPARE(f.page(), 9);
    QCOMPARE(w.definition().LotName, QStringLiteral("Ontario 49"));
}

// The keyboard alone: Return goes forward on every page, in a drop-down list as in a field,
// and creates the lottery on the summary.
void tst_SetupWizard::returnGoesForwardOnEveryPage()
{
    WizardFixture f(kOntario);
    frmSetupWizard &w = f.open();
    w.btnNo->click();
    QTest::keyClicks(w.txtLotteryName, QStringLiteral("Keyed Keno"));
    QTest::keyClick(w.txtLotteryName, Qt::Key_Return);
    QCOMPARE(f.page(), 2);
    QVERIFY(f.chooseText(w.popLotteryType, QStringLiteral("Keno")));
    QList<int> pages{f.page()};
    // The guard keeps a page that ignores Return from looping for ever; the list of pages then
    // shows where it got stuck.
    for (int guard = 0; guard < 10 && f.page() != 9; ++guard) {
        // The page's first drop-down list, else whatever Tab reaches first on it.
        QWidget *page = w.PagePanel1->currentWidget();
        const QList<QComboBox *> lists = page->findChildren<QComboBox *>();
        // Disabled lists are passed over, since they cannot take the focus.
        const auto shown =
            std::find_if(lists.begin(), lists.end(), [](QComboBox *list) { return list->isEnabled(); });
        QWidget *focus = shown != lists.end() ? *shown : page->nextInFocusChain();
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Return);
        pages << f.page();
    }
    QCOMPARE(pages, (QList<int>{2, 3, 4, 5, 8, 9}));
    // On the summary the key goes to the time list, not to a button, and must still finish the
    // wizard. A custom lottery raises no question about a download, so no answer is queued.
    QTest::keyClick(w.popTime, Qt::Key_Return);
    QVERIFY(!w.isVisible());
    QCOMPARE(lotteryCount(f.fx.db(), QStringLiteral("where LOTTERYNAME = ?"), {QStringLiteral("Keyed Keno")}),
             1);
}

// The name page names, quoted, each punctuation mark that the name check lets through, and
// no other.
void tst_SetupWizard::namePageNamesThePunctuationAllowed()
{
    WizardFixture f(kOntario);
    frmSetupWizard &w = f.open();
    const QString text = w.findChild<QLabel *>(QStringLiteral("labExample1"))->text();
    QString named;
    QString allowed;
    // Runs through the printable ASCII characters after the space. Both strings collect their
    // marks in code order, so they are equal exactly when the text and the check agree on each
    // mark.
    for (char16_t code = u'!'; code <= u'~'; ++code) {
        const QChar c(code);
        if (c.isLetterOrNumber())
            continue;
        // The mark follows a name that is valid by itself, so a refusal can only come from the
        // mark.
        if (GlobalModule::CheckLotteryName(QStringLiteral("Lotto ") + c))
            allowed += c;
        if (text.contains(u'"' + QString(c) + u'"'))
            named += c;
    }
    QCOMPARE(named, allowed);
}

void tst_SetupWizard::builtInLimit_data()
{
    QTest::addColumn<int>("builtIn");
    QTest::addColumn<bool>("refused");

    QTest::newRow("63 built-in lotteries") << 63 << false;
    QTest::newRow("64 built-in lotteries") << 64 << true;
}

void tst_SetupWizard::builtInLimit()
{
    QFETCH(int, builtIn);
    QFETCH(bool, refused);
    WizardFixture f(kOntario);
    // Each row gets its own table, LOTID and name (D900, X0, "Built 0" and so on), none of them
    // used by "Ontario 49". The limit is therefore the only ground for a refusal.
    for (int i = 0; i < builtIn; ++i)
        QVERIFY(f.fx.db().SQLExecute(
            QStringLiteral(
                "insert into LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME, TABLETYPE, NUMBERSDRAWN, "
                "MAXPOOLNUMBER) values (?, ?, ?, 'D', 6, 49)"),
            {QStringLiteral("D9%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("X%1").arg(i),
             QStringLiteral("Built %1").arg(i)}));
    QVERIFY(f.fx.db().Commit());
    frmSetupWizard &w = f.open();
    QVERIFY(f.chooseText(w.popLotteryName, QStringLiteral("Ontario 49")));
    w.btnYes->click();
    // The limit is checked as soon as Yes is pressed: at 64 the wizard stays on its first page,
    // and at 63 there is room for one more.
    QCOMPARE(f.page(), refused ? 0 : 9);
    QCOMPARE(f.prompter->messages().contains(QStringLiteral(
                 "Unable to setup any more built-in lotteries.\n\nThe maximum number of built-in lotteries (64) "
                 "has been reached.")),
             refused);
}

void tst_SetupWizard::nameCheckedOnlyWhereTyped()
{
    WizardFixture f(kOntario);
    frmSetupWizard &w = f.open();
    // A catalogue name the typed-name rule refuses does not lock the pages.
    QVERIFY(f.chooseText(w.popLotteryName, QStringLiteral("Lotto 6/49")));
    w.btnYes->click();
    // btnBack[7] leads from the summary to page 8, and btnNext[6] leads forward again, without
    // passing the name page.
    w.btnBack[7]->click();
    QCOMPARE(f.page(), 8);
    w.btnNext[6]->click();
    QCOMPARE(f.page(), 9);
    QVERIFY(f.prompter->messages().isEmpty());

    // On the name page it is refused.
    while (f.page() != 1) {
        static const int member[10] = {-1, 0, 1, 2, 8, 3, 4, 5, 6, 7};
        w.btnBack[std::size_t(member[f.page()])]->click();
    }
    // The field shows the catalogue name, and its slash is not allowed in a typed name. Next
    // therefore gives the message and the page does not change.
    w.btnNext[0]->click();
    QCOMPARE(f.page(), 1);
    QCOMPARE(f.prompter->messages(),
             texts({"The lottery name you entered is invalid.\n\nPlease ensure the lottery name consists only "
                          "of letters, numbers, spaces and dashes."}));
}

void tst_SetupWizard::customLotteryCreated()
{
    WizardFixture f(kOntario);
    frmSetupWizard &w = f.open();
    w.btnNo->click();
    QVERIFY(!w.btnNext[0]->isEnabled());
    // The apostrophe and the brackets are allowed in a name, and the apostrophe would end a quoted
    // SQL text. The name has to arrive in the row unchanged.
    QTest::keyClicks(w.txtLotteryName, QStringLiteral("Joe's (Evening) Lotto"));
    QVERIFY(w.btnNext[0]->isEnabled());
    // No type is chosen here, so the lottery is made from the standard preset: six numbers, drawn
    // on Wednesday and Saturday.
    walkForward(f);
    QCOMPARE(f.page(), 9);
    QVERIFY(f.chooseText(w.popTime, QStringLiteral("0700 (7:00 am)")));
    w.btnFinish->click();

    QCOMPARE(f.prompter->messages(),
             texts({"\"Joe's (Evening) Lotto\" successfully created. \n\nYou can now manually enter previous "
                          "drawings into the database, or import previous drawing numbers by using the menu item "
                          "Lottery Data > Import Lottery Data."}));
    QVERIFY(!w.isVisible());
    const auto rs = f.fx.db().SQLSelect(QStringLiteral("select * from LOTTERIES where LOTTERYNAME = ?"),
                                        {QStringLiteral("Joe's (Evening) Lotto")});
    QVERIFY(rs && !rs->atEnd());
    // L000 is the first number for a custom lottery in an empty database. Such a lottery uses its
    // table name as LOTID too.
    QCOMPARE(rs->Text(QStringLiteral("LOTTERYTABLE")), QStringLiteral("L000"));
    QCOMPARE(rs->Text(QStringLiteral("LOTID")), QStringLiteral("L000"));
    QCOMPARE(rs->Text(QStringLiteral("TABLETYPE")), QStringLiteral("L"));
    QCOMPARE(rs->Int(QStringLiteral("DRAWTIME")), 700);
    QCOMPARE(rs->Int(QStringLiteral("MAXBONUSPOOLNUMBER1")), 0);
    QCOMPARE(rs->Int(QStringLiteral("FIELDSIZE")), 2);
    QCOMPARE(rs->Int(QStringLiteral("DRAWINGDAYS")), 72);
    // The drawing table has one column for each number drawn, N1 to N6 for six.
    const auto columns = f.fx.db().SQLSelect(QStringLiteral("select * from L000"));
    QVERIFY(columns);
    QCOMPARE(columns->columns(), texts({"DRAWDATE", "DRAWTIME", "N1", "N2", "N3", "N4", "N5", "N6"}));
    // SQLite lists its indexes in sqlite_master, so the count shows that the index was made along
    // with the table.
    const auto index = f.fx.db().SQLSelect(
        QStringLiteral("select count(*) from sqlite_master where type = 'index' and name = 'L000_DRAWTIME'"));
    QCOMPARE(index->IdxField(1).toInt(), 1);
    QVERIFY(f.main.rebuilt >= 1);
}

// A name or a time that looks like a number is stored as typed and found by it.
void tst_SetupWizard::textsThatLookLikeNumbersAreKept_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("time");
    QTest::newRow("leading zeros") << QStringLiteral("007") << QStringLiteral("0930 (9:30 am)");
    QTest::newRow("exponent") << QStringLiteral("1E3") << QStringLiteral("0700 (7:00 am)");
}

void tst_SetupWizard::textsThatLookLikeNumbersAreKept()
{
    QFETCH(QString, name);
    QFETCH(QString, time);
    WizardFixture f(kOntario);
    frmSetupWizard &w = f.open();
    w.btnNo->click();
    QTest::keyClicks(w.txtLotteryName, name);
    walkForward(f);
    QVERIFY(f.chooseText(w.popTime, time));
    w.btnFinish->click();
    // typeof() shows how SQLite stored a value. Kept as numbers, "007" would come back as 7, "1E3"
    // as 1000 and "0930" as 930; the first row must read "007|text|0930|text".
    QCOMPARE(rowsOf(f.fx.db(),
                    QStringLiteral("select LOTTERYNAME, typeof(LOTTERYNAME), DRAWTIME, typeof(DRAWTIME) "
                                   "from LOTTERIES where LOTTERYNAME = ?"),
                    {name}),
             QStringList{name + QStringLiteral("|text|") + time.left(4) + QStringLiteral("|text")});
}

// Yes, Back to the start and No: the custom path works as on a fresh window, with nothing of
// the built-in lottery left in it.
void tst_SetupWizard::customAfterYesThenBack()
{
    WizardFixture f(kOntario);
    frmSetupWizard &w = f.open();
    QVERIFY(f.chooseText(w.popLotteryName, QStringLiteral("Ontario 49")));
    w.btnYes->click();
    // Yes has filled the definition and locked the number controls, and going back does not undo
    // that by itself. The checks after No look for both to be reset.
    backToStart(f);
    QCOMPARE(f.page(), 0);
    w.btnNo->click();
    QCOMPARE(f.page(), 1);
    QVERIFY(w.txtLotteryName->text().isEmpty());
    QTest::keyClicks(w.txtLotteryName, QStringLiteral("Mine"));
    w.btnNext[0]->click();
    // Keno differs from "Ontario 49" in type, numbers and pool, so values left from the built-in
    // lottery would show up here. The change to the standard type then does the same for Keno's
    // values.
    QVERIFY(f.chooseText(w.popLotteryType, QStringLiteral("Keno")));
    QCOMPARE(w.definition().LotType, 6);
    QCOMPARE(w.definition().LotNumbersDrawn, 20);
    QCOMPARE(w.definition().LotMaxPool, 80);
    QVERIFY(w.popNumbersDrawn->isEnabled());
    QCOMPARE(w.popNumbersDrawn->currentText(), QStringLiteral("20"));
    QVERIFY(f.chooseText(w.popLotteryType, QStringLiteral("Standard Lotto")));
    walkForward(f);
    QCOMPARE(f.page(), 9);
    w.btnFinish->click();
    const auto rs = f.fx.db().SQLSelect(QStringLiteral("select * from LOTTERIES where LOTTERYNAME = 'Mine'"));
    QVERIFY(rs && !rs->atEnd());
    // The saved row must be that of a custom lottery: table type L, a LOTID made from the table
    // name rather than the catalogue's, and no URL.
    QCOMPARE(rs->Text(QStringLiteral("TABLETYPE")), QStringLiteral("L"));
    QCOMPARE(rs->Text(QStringLiteral("LOTID")), QStringLiteral("L000"));
    QCOMPARE(rs->Int(QStringLiteral("LOTTERYTYPE")), 0);
    QCOMPARE(rs->Int(QStringLiteral("NUMBERSDRAWN")), 6);
    QCOMPARE(rs->Int(QStringLiteral("MAXPOOLNUMBER")), 48);
    QCOMPARE(rs->Text(QStringLiteral("URL")), QString());
}

// A table, a built-in lottery's LOTID or a name already in the database is refused at Finish,
// letter case aside, as the rows' relations and Backup hold them: nothing is written.
void tst_SetupWizard::duplicatesRefused_data()
{
    QTest::addColumn<QString>("builtInTable"); // of "My Ontario", in the database
    QTest::addColumn<QString>("builtInId");
    QTest::addColumn<QString>("typed"); // the custom lottery's name, beside "Taken"
    QTest::newRow("as stored") << "D101"
                               << "X1"
                               << "Taken";
    QTest::newRow("in other letter case") << "d101"
                                          << "X1"
                                          << "tAKEN";
    // The catalogue entry's LOTID under another table (a lottery an older backup brought).
    QTest::newRow("the entry's LOTID") << "D201"
                                       << "ca_on1"
                                       << "TAKEN";
}

void tst_SetupWizard::duplicatesRefused()
{
    QFETCH(QString, builtInTable);
    QFETCH(QString, builtInId);
    QFETCH(QString, typed);
    WizardFixture f(kOntario);
    // Two rows are prepared: "Taken" blocks a custom name, and "My Ontario" blocks the catalogue
    // lottery, by its table or by its LOTID depending on the data row.
    FixtureDatabase::Lottery taken;
    taken.name = QStringLiteral("Taken");
    taken.table = QStringLiteral("L000");
    QVERIFY(f.fx.addLottery(taken));
    FixtureDatabase::Lottery builtIn;
    builtIn.name = QStringLiteral("My Ontario");
    builtIn.table = builtInTable;
    builtIn.lotId = builtInId;
    builtIn.tableType = QStringLiteral("D");
    QVERIFY(f.fx.addLottery(builtIn));
    frmSetupWizard &w = f.open();

    // The catalogue lottery whose table is in use.
    QVERIFY(f.chooseText(w.popLotteryName, QStringLiteral("Ontario 49")));
    w.btnYes->click();
    w.btnFinish->click();
    // The message gives the name under which the user already has the lottery, which need not be
    // the catalogue's name for it.
    QCOMPARE(f.prompter->messages().last(),
             QStringLiteral("This lottery already exists in your database under the name \"My Ontario\"."));
    QCOMPARE(f.page(), 9);

    // A custom lottery under a name in use.
    backToStart(f);
    w.btnNo->click();
    w.txtLotteryName->clear(); // the field still shows the catalogue name
    QTest::keyClicks(w.txtLotteryName, typed);
    walkForward(f);
    w.btnFinish->click();
    QCOMPARE(
        f.prompter->messages().last(),
        QStringLiteral("\"%1\" already exists in your database. Please choose another name by clicking the "
                       "'Back' button until you reach the Lottery Name screen.")
            .arg(typed));
    // One beep for each of the two refusals, and the count below still shows only the two prepared
    // rows.
    QCOMPARE(f.prompter->beeps(), 2);
    QCOMPARE(lotteryCount(f.fx.db()), 2);
}

void tst_SetupWizard::creationFailureLeavesNoLottery()
{
    WizardFixture f(kOntario);
    frmSetupWizard &w = f.open();
    // An index of the name the drawing table's index needs makes the last step fail.
    QVERIFY(f.fx.db().SQLExecute(QStringLiteral("create table Other (X integer)")));
    // Index names are unique in a whole SQLite database, so this one blocks the index of L000
    // although it belongs to another table.
    QVERIFY(f.fx.db().SQLExecute(QStringLiteral("create index L000_DRAWTIME on Other(X)")));
    QVERIFY(f.fx.db().Commit());
    w.btnNo->click();
    QTest::keyClicks(w.txtLotteryName, QStringLiteral("Half"));
    walkForward(f);
    w.btnFinish->click();
    QCOMPARE(f.prompter->messages().size(), 1);
    QVERIFY(f.prompter->messages().first().contains(QLatin1String("L000_DRAWTIME")));
    QCOMPARE(f.page(), 9);
    // By the time the index fails, the row and the table have had their turn, so both must be
    // undone. The failed select shows that L000 does not exist.
    QCOMPARE(lotteryCount(f.fx.db()), 0);
    QVERIFY(!f.fx.db().SQLSelect(QStringLiteral("select * from L000")));
}

void tst_SetupWizard::allTableNumbersTaken()
{
    WizardFixture f(kOntario);
    // Takes L000 to L999, which is every number three digits can give. Only rows are written and
    // no drawing tables, so the wizard has to go by LOTTERIES to see that the numbers are in use.
    for (int i = 0; i < 1000; ++i)
        QVERIFY(f.fx.db().SQLExecute(
            QStringLiteral("insert into LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME, TABLETYPE) values (?, ?, ?, 'L')"),
            {QStringLiteral("L%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("T%1").arg(i),
             QStringLiteral("N%1").arg(i)}));
    QVERIFY(f.fx.db().Commit());
    frmSetupWizard &w = f.open();
    w.btnNo->click();
    QTest::keyClicks(w.txtLotteryName, QStringLiteral("One Too Many"));
    walkForward(f);
    w.btnFinish->click();
    QVERIFY(f.prompter->messages().last().contains(QLatin1String("all 1000 lottery table numbers are in use")));
    QCOMPARE(f.page(), 9);
    QCOMPARE(lotteryCount(f.fx.db()), 1000);
}

void tst_SetupWizard::catalogueTimeKeptWhenNotAQuarterHour()
{
    WizardFixture f(kOntario);
    frmSetupWizard &w = f.open();
    // Another time is chosen first, so that the list has to change. 1905 lies between the quarter
    // hours and must still be shown and saved as it is, not rounded or replaced by 0030.
    QVERIFY(f.chooseText(w.popTime, QStringLiteral("0030 (0:30 am)")));
    QVERIFY(f.chooseText(w.popLotteryName, QStringLiteral("Lottario")));
    w.btnYes->click();
    QCOMPARE(w.popTime->currentText(), QStringLiteral("1905 (7:05 pm)"));
    QCOMPARE(w.labDrawTimes->text(), QStringLiteral("1905 (7:05 pm)"));
    // Finishing a built-in lottery raises a question, and it is asked while the click is handled,
    // so the answer has to be waiting.
    f.prompter->queueAnswer(Answer::Alternate); // no download
    w.btnFinish->click();
    const auto rs = f.fx.db().SQLSelect(QStringLiteral("select DRAWTIME, NUMBERSPLAYED from LOTTERIES"));
    QVERIFY(rs && !rs->atEnd());
    QCOMPARE(rs->IdxField(1).toInt(), 1905);
    QCOMPARE(rs->IdxField(2).toInt(), 6);
}

void tst_SetupWizard::closingShowsTheMainWindow()
{
    WizardFixture f(kOntario);
    frmSetupWizard &w = f.open();
    QVERIFY(!f.main.window.isVisible());
    w.close();
    QCOMPARE(f.main.shown, 1);
    QCOMPARE(f.main.rebuilt, 1);
    // No override cursor may be left behind, because it would cover every window of the
    // application.
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

void tst_SetupWizard::builtInFromTheShippedCatalogue()
{
    WizardFixture f({}, QStringLiteral("United States"));
    QFile shipped(TempEnvironment::shippedFolder() +
                  QStringLiteral("/Lottery Definition Files/LOTTERYDATA.CSV"));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    // The real catalogue has to be in the application folder before open(), which reads it. Only
    // the end of the status text is compared, so the number of entries may change.
    f.env.makeFile(QStringLiteral("App/Lottery Definition Files/LOTTERYDATA.CSV"), shipped.readAll());
    frmSetupWizard &w = f.open();
    QVERIFY2(w.labStatus->text().endsWith(QLatin1String(" built-in lotteries in database.")),
             qPrintable(w.labStatus->text()));
    QVERIFY(f.chooseText(w.popLotteryName, QStringLiteral("Powerball")));
    w.btnYes->click();
    QCOMPARE(f.page(), 9);
    QCOMPARE(w.labLotteryType->text(), QStringLiteral("Lotto + 1 Bonus Ball"));
    f.prompter->queueAnswer(Answer::Alternate); // no download now
    w.btnFinish->click();
    // A built-in lottery ends on page 10 with Done!, unlike a custom one, for which Finish closes
    // the wizard at once.
    QCOMPARE(f.page(), 10);
    QVERIFY(w.btnDone->isEnabled());
    const auto rs = f.fx.db().SQLSelect(
        QStringLiteral("select LOTTERYTABLE, TABLETYPE, MAXPOOLNUMBER, MAXBONUSPOOLNUMBER1 from LOTTERIES where "
                       "LOTTERYNAME = 'Powerball'"));
    QVERIFY(rs && !rs->atEnd());
    QCOMPARE(rs->IdxField(1).toString(), QStringLiteral("D001"));
    QCOMPARE(rs->IdxField(2).toString(), QStringLiteral("D"));
    QCOMPARE(rs->IdxField(3).toInt(), 69);
    QCOMPARE(rs->IdxField(4).toInt(), 26);
    // The select succeeds only if the drawing table was created along with the row.
    QVERIFY(f.fx.db().SQLSelect(QStringLiteral("select * from D001")));
    // Done! is the last page's default: Return ends the wizard.
    QVERIFY(w.btnDone->isDefault());
    QTest::keyClick(&w, Qt::Key_Return);
    QVERIFY(!w.isVisible());
    QCOMPARE(f.main.shown, 1);
}

// A catalogue entry a script damaged is refused with its reason when it is chosen: nothing of it
// reaches the pages or a new lottery, and the other entries stay usable.
void tst_SetupWizard::damagedCatalogueEntryIsRefused()
{
    WizardFixture f(kOntario);
    scripting::HeadlessHost host;
    // The values are 2^32 plus 6, 49 and 127. Cut down to 32 bits they would turn into those
    // ordinary numbers and pass each range check, so the entry is refused only if they are tested
    // at full width.
    const ScriptRun run = RunScript(
        host, QStringLiteral("Print SQLExecute(\"update LOTDEF set NUMBERSDRAWN = 4294967302, MAXPOOLNUMBER = "
                             "4294967345, DRAWINGDAYS = 4294967423 where LOTTERYNAME = 'Ontario 49'\")"));
    QCOMPARE(run.output(), QStringLiteral("OK"));
    frmSetupWizard &w = f.open();
    QVERIFY(f.chooseText(w.popLotteryName, QStringLiteral("Ontario 49"))); // listed, by its name
    w.btnYes->click();
    QCOMPARE(f.prompter->messages(),
             QStringList{QStringLiteral(
                 "The lottery \"Ontario 49\" cannot be set up: its entry in the list of built-in lotteries is "
                 "damaged (DRAWINGDAYS is 4294967423, but the drawing days' mask lies between 0 and 127).\n\n"
                 "Rebuild Lottery Definitions, in the Database Repair Tools, puts the list back as the program "
                 "ships it.")});
    QCOMPARE(f.page(), 0);
    // Other lotteries have six numbers too, so that number alone proves nothing; it is the two
    // together that would mean the damaged entry was taken over.
    QVERIFY(w.definition().LotNumbersDrawn != 6 || w.definition().LotName != QStringLiteral("Ontario 49"));
    QVERIFY(f.chooseText(w.popLotteryName, QStringLiteral("Lottario")));
    w.btnYes->click();
    QCOMPARE(f.page(), 9);
    QCOMPARE(w.definition().LotNumbersDrawn, 7);
    // Still one message, the refusal: "Lottario" was accepted without any complaint.
    QCOMPARE(f.prompter->messages().size(), 1);
}

QTEST_MAIN(tst_SetupWizard)
#include "tst_setupwizard.moc"
