#include "core/Dates.h"
#include "core/Features.h"
#include "core/GlobalModule.h"
#include "core/WebSites.h"
#include "platform/Database.h"
#include "playslips/PlayslipFile.h"
#include "playslips/ui/OverrideMarkList.h"
#include "playslips/ui/frmPlaySlipWizard.h"
#include "support/FixtureDatabase.h"
#include "support/PdfText.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "support/TestLocale.h"
#include "support/WrittenWorkbook.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

// The first page of a PDF as pixels, one per point.
QImage pdfPicture(const QString &path)
{
    QProcess process;
    process.start(u"pdftoppm"_s, {u"-r"_s, u"72"_s, u"-singlefile"_s, u"-png"_s, path, path});
    if (!process.waitForFinished() || process.exitCode() != 0)
        return {};
    return QImage(path + u".png"_s);
}

class TestFrmPlaySlipWizard : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempEnvironment> env;
    std::unique_ptr<FixtureDatabase> fixture;

    static std::unique_ptr<frmPlaySlipWizard> open()
    {
        auto w = std::make_unique<frmPlaySlipWizard>();
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        return w;
    }
    // The wizard on the overrides page of Jack's Lotto, whose stored definition is `stored`.
    static std::unique_ptr<frmPlaySlipWizard> openOnOverrides(const PlayslipDefinition &stored)
    {
        QString error;
        if (PlayslipFiles::saveUserCopy(u"L001"_s, stored, error).isEmpty())
            qWarning() << "definition not stored:" << error;
        auto w = open();
        choose(w.get(), u"Jack's Lotto"_s);
        for (int i = 0; i < 4; ++i)
            next(w.get());
        return w;
    }
    template<typename T> static T *find(QWidget *w, const QString &name)
    {
        auto *child = w->findChild<T *>(name);
        if (!child)
            qWarning() << "no control" << name;
        return child;
    }
    static void choose(QWidget *w, const QString &lottery)
    {
        auto *pop = find<QComboBox>(w, u"popSelLottery1"_s);
        pop->setCurrentIndex(pop->findText(lottery));
    }
    static void type(QWidget *w, const QString &field, const QString &text)
    {
        auto *edit = find<QLineEdit>(w, field);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // A slip `width` mm wide and 190 mm high, then on page 1 the first mark 10 mm across and
    // 20 mm down and the boards 35 mm apart.
    static void typeSlipAndBoards(QWidget *w, const QString &width)
    {
        type(w, u"txtPSHSize"_s, width);
        type(w, u"txtPSVSize"_s, u"190"_s);
        next(w);
        type(w, u"txt1MkHorMar"_s, u"10"_s);
        type(w, u"txt1MkVerMar"_s, u"20"_s);
        type(w, u"txtBdVerInt"_s, u"35"_s);
    }
    static int page(QWidget *w) { return find<QStackedWidget>(w, u"pagPan"_s)->currentIndex(); }
    static void next(QWidget *w)
    {
        QTest::mouseClick(find<QPushButton>(w, u"btnNext%1"_s.arg(page(w))), Qt::LeftButton);
    }
    static void goTo(QWidget *w, int target)
    {
        while (page(w) < target)
            next(w);
    }
    static void click(QWidget *w, const QString &button)
    {
        QTest::mouseClick(find<QPushButton>(w, button), Qt::LeftButton);
    }
    // The pages of a printed PDF, each as its trimmed lines.
    static QList<QStringList> pdfPages(const QString &path)
    {
        QStringList pages = pdfText(path).split(u'\f');
        pages.removeLast(); // pdftotext ends every page with a form feed
        QList<QStringList> out;
        for (const QString &page : std::as_const(pages)) {
            QStringList lines;
            for (const QString &line : page.split(u'\n'))
                if (!line.trimmed().isEmpty())
                    lines << line.simplified();
            out << lines;
        }
        return out;
    }
    // A stored definition of Jack's Lotto with one special mark and one override kept by
    // "Allow Override".
    static void storeMarkedDefinition()
    {
        PlayslipDefinition stored;
        stored.setSetting(PlayslipDefinition::UseOverride, u"1"_s);
        stored.specialMarks = {{u"Quick Pick"_s, u"12.50"_s, u"25.4"_s}};
        stored.overrides = {{u"1-0-7"_s, u"Board 1, number 7"_s, u"12.50"_s, u"30"_s}};
        QString error;
        QVERIFY(!PlayslipFiles::saveUserCopy(u"L001"_s, stored, error).isEmpty());
    }

private Q_SLOTS:
    // The cases type and compare lengths in the English form; the marks' case of every
    // language sets its own.
    void initTestCase() { useEnglishLocale(); }

    void init()
    {
        env = std::make_unique<TempEnvironment>();
        env->makeFolder(u"Documents/Quorvane v8 Files/Playslip Files"_s);
        fixture = std::make_unique<FixtureDatabase>();
        FixtureDatabase::Lottery l001(u"Jack's Lotto"_s, u"L001"_s);
        l001.maxPool = 49;
        QVERIFY(fixture->addLottery(l001));
        FixtureDatabase::Lottery l002(u"Bonus Ball"_s, u"L002"_s);
        l002.lotteryType = 1;
        l002.maxPool = 49;
        l002.minBonus1 = 1;
        l002.maxBonus1 = 10;
        QVERIFY(fixture->addLottery(l002));
        FixtureDatabase::Lottery l003(u"Pick 3"_s, u"L003"_s);
        l003.lotteryType = 3;
        l003.numbersDrawn = 3;
        l003.minPool = 0;
        l003.maxPool = 9;
        QVERIFY(fixture->addLottery(l003));
    }
    void cleanup()
    {
        fixture.reset();
        env.reset();
    }

    // A lottery walked from the first page to Save: a new definition is announced, the
    // coordinates of page 4 cover every board of the lottery's kind, the preview is drawn
    // and Save writes a definition that reads back with what was typed.
    void walkAndSave_data()
    {
        QTest::addColumn<QString>("lottery");
        QTest::addColumn<QString>("lotId");
        QTest::addColumn<bool>("bonus");
        QTest::addColumn<int>("marks");
        QTest::newRow("standard") << u"Jack's Lotto"_s << u"L001"_s << false << 5 * 49;
        QTest::newRow("bonus") << u"Bonus Ball"_s << u"L002"_s << true << 5 * (49 + 10);
        QTest::newRow("pick") << u"Pick 3"_s << u"L003"_s << false << 5 * 3 * 10;
    }
    void walkAndSave()
    {
        QFETCH(QString, lottery);
        QFETCH(QString, lotId);
        QFETCH(bool, bonus);
        QFETCH(int, marks);
        ScopedPrompter prompter;
        auto w = open();
        auto *next0 = find<QPushButton>(w.get(), u"btnNext0"_s);
        QVERIFY(!next0->isEnabled());
        QVERIFY(!find<QLineEdit>(w.get(), u"txtPSHSize"_s)->isEnabled());

        choose(w.get(), lottery);
        QCOMPARE(prompter->messages(), QStringList{u"Starting a new playslip definition for "_s + lottery + u"."_s});
        QCOMPARE(w->windowTitle(), u"Playslip Setup Wizard : "_s + lottery + u" ["_s + lotId + u"*]"_s);
        QVERIFY(next0->isEnabled());
        QCOMPARE(find<QGroupBox>(w.get(), u"groupBonusBoard"_s)->isEnabled(), bonus);
        QCOMPARE(find<QGroupBox>(w.get(), u"groupBonusMark"_s)->isEnabled(), bonus);

        typeSlipAndBoards(w.get(), u"82.5"_s);
        QCOMPARE(page(w.get()), 1);
        next(w.get());
        type(w.get(), u"txtMarkHorSize"_s, u"3"_s);
        type(w.get(), u"txtMarkVerSize"_s, u"2"_s);
        type(w.get(), u"txtMarkHorInt"_s, u"6"_s);
        type(w.get(), u"txtMarkVerInt"_s, u"3"_s);
        next(w.get());
        next(w.get());
        QCOMPARE(page(w.get()), 4);
        QCOMPARE(w->markCoordinates().size(), marks);
        QCOMPARE(find<QLabel>(w.get(), u"labPage4"_s)->text(), u"Override Mark Coordinates"_s);
        next(w.get());
        QCOMPARE(page(w.get()), 5);

        auto *save = find<QPushButton>(w.get(), u"btnSave"_s);
        QVERIFY(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY(!save->isEnabled());
        QVERIFY(find<QPushButton>(w.get(), u"btnDeletePS"_s)->isEnabled());
        PlayslipDefinition read;
        PlayslipFile file;
        QVERIFY2(file.load(PlayslipFiles::userPath(lotId), read), qPrintable(file.errorString()));
        QCOMPARE(read.setting(PlayslipDefinition::SlipWidth), u"82.5"_s);
        QCOMPARE(read.setting(PlayslipDefinition::BoardVerInterval), u"35"_s);
        QCOMPARE(read.setting(PlayslipDefinition::BoardHorInterval), u"0"_s);
        QCOMPARE(read.setting(PlayslipDefinition::BoardsDown), u"5"_s);
        QCOMPARE(read.setting(PlayslipDefinition::MarkDirection), u"4"_s);
        QCOMPARE(read.lotteryName, lottery);

        // Restart keeps what was entered.
        QTest::mouseClick(find<QPushButton>(w.get(), u"btnRestart"_s), Qt::LeftButton);
        QCOMPARE(page(w.get()), 0);
        QCOMPARE(find<QLineEdit>(w.get(), u"txtPSHSize"_s)->text(), u"82.5"_s);
    }

    // The keyboard alone: Return goes to the next page from a drop-down list as from a field,
    // and on a button with the focus presses that button.
    void returnGoesForwardOnEveryPage()
    {
        ScopedPrompter prompter;
        auto w = open();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        auto *lotteries = find<QComboBox>(w.get(), u"popSelLottery1"_s);
        lotteries->setFocus();
        QTest::keyClick(lotteries, Qt::Key_Return);
        QCOMPARE(page(w.get()), 0); // no lottery yet: Next is off
        choose(w.get(), u"Jack's Lotto"_s);
        type(w.get(), u"txtPSHSize"_s, u"82.5"_s);
        type(w.get(), u"txtPSVSize"_s, u"190"_s);
        QTest::keyClick(lotteries, Qt::Key_Return);
        QCOMPARE(page(w.get()), 1);
        for (int next = 2; next <= 5; ++next) {
            QWidget *shown = find<QStackedWidget>(w.get(), u"pagPan"_s)->currentWidget();
            // The page's first drop-down list, else its first field that is no button.
            QList<QWidget *> fields = shown->findChildren<QWidget *>();
            fields.removeIf([](const QWidget *f) {
                return !f->isVisible() || !f->isEnabled() || !(f->focusPolicy() & Qt::TabFocus) ||
                       qobject_cast<const QAbstractButton *>(f);
            });
            std::stable_partition(fields.begin(), fields.end(),
                                  [](const QWidget *f) { return qobject_cast<const QComboBox *>(f); });
            QVERIFY(!fields.isEmpty());
            QWidget *focus = fields.first();
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key_Return);
            QCOMPARE(page(w.get()), next);
        }
        auto *back = find<QPushButton>(w.get(), u"btnBack5"_s);
        back->setFocus();
        QTest::keyClick(back, Qt::Key_Return);
        QCOMPARE(page(w.get()), 4);
    }

    // Pointing at a field shows its picture and text; leaving brings the page's default back.
    // A bonus field of a lottery without bonus numbers changes nothing.
    void fieldHelpOnHover()
    {
        ScopedPrompter prompter;
        auto w = open();
        choose(w.get(), u"Jack's Lotto"_s);
        auto *well = find<QLabel>(find<QStackedWidget>(w.get(), u"pagPan"_s)->widget(1), u"imgWell"_s);
        auto *help = find<QLabel>(w.get(), u"labHelp1"_s);
        QCOMPARE(well->property("picture").toString(), u"PSW_1_BASE"_s);
        const QString before = help->text();

        QEvent enter(QEvent::Enter);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(find<QWidget>(w.get(), u"txt1MkHorMar"_s), &enter);
        QVERIFY(well->property("picture").toString() != u"PSW_1_BASE"_s);
        QVERIFY(help->text() != before);
        QCoreApplication::sendEvent(find<QWidget>(w.get(), u"txt1MkHorMar"_s), &leave);
        QCOMPARE(well->property("picture").toString(), u"PSW_1_BASE"_s);
        const QString base = help->text();

        QCoreApplication::sendEvent(find<QWidget>(w.get(), u"txt1BonMkHorMar"_s), &enter);
        QCOMPARE(well->property("picture").toString(), u"PSW_1_BASE"_s);
        QCOMPARE(help->text(), base);
    }

    // A board count of 1 leaves no interval: it is zeroed, written as every length is, and
    // disabled, and enabled again for more boards. Line shapes enable the pen weight, filled
    // shapes disable it.
    void countsAndShapeSetDependentFields_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("zero");
        QTest::newRow("English") << u"en_US"_s << u"0.00"_s;
        QTest::newRow("German") << u"de_DE"_s << u"0,00"_s;
    }
    void countsAndShapeSetDependentFields()
    {
        QFETCH(QString, language);
        QFETCH(QString, zero);
        const ScopedLocale scoped{QLocale(language)};
        ScopedPrompter prompter;
        auto w = open();
        choose(w.get(), u"Jack's Lotto"_s);
        auto *across = find<QComboBox>(w.get(), u"popBoardsAcr"_s);
        auto *down = find<QComboBox>(w.get(), u"popBoardsDwn"_s);
        auto *hor = find<QLineEdit>(w.get(), u"txtBdHorInt"_s);
        auto *ver = find<QLineEdit>(w.get(), u"txtBdVerInt"_s);
        QVERIFY(!hor->isEnabled());
        QVERIFY(ver->isEnabled());
        across->setCurrentIndex(2);
        QVERIFY(hor->isEnabled());
        type(w.get(), u"txtBdVerInt"_s, u"12"_s);
        down->setCurrentIndex(0);
        QVERIFY(!ver->isEnabled());
        QVERIFY(!find<QLabel>(w.get(), u"labUOM3"_s)->isEnabled());
        QCOMPARE(ver->text(), zero);
        QCOMPARE(hor->text(), zero);
        QCOMPARE(find<QComboBox>(w.get(), u"popBoardPlayDir"_s)->currentText(), u"Left to right"_s);

        auto *shape = find<QComboBox>(w.get(), u"popShape"_s);
        auto *pen = find<QComboBox>(w.get(), u"popPenWeight"_s);
        for (int row = 0; row < 6; ++row) {
            shape->setCurrentIndex(row);
            QCOMPARE(pen->isEnabled(), row >= 2);
            QCOMPARE(find<QLabel>(w.get(), u"labPixel"_s)->isEnabled(), row >= 2);
        }
    }

    // The unit switch converts from the values as entered: there and back gives the same
    // text, and every unit label follows.
    void unitSwitchDoesNotDrift()
    {
        ScopedPrompter prompter;
        auto w = open();
        choose(w.get(), u"Jack's Lotto"_s);
        type(w.get(), u"txtPSHSize"_s, u"10"_s);
        type(w.get(), u"txtMarkHorInt"_s, u"-3.5"_s);
        auto *mm = find<QRadioButton>(w.get(), u"radUOM0"_s);
        auto *inches = find<QRadioButton>(w.get(), u"radUOM1"_s);
        for (int round = 0; round < 3; ++round) {
            inches->click();
            QCOMPARE(find<QLineEdit>(w.get(), u"txtPSHSize"_s)->text(), u"0.394"_s);
            QCOMPARE(find<QLabel>(w.get(), u"labUOM13"_s)->text(), u"Inches"_s);
            mm->click();
            QCOMPARE(find<QLineEdit>(w.get(), u"txtPSHSize"_s)->text(), u"10.00"_s);
            QCOMPARE(find<QLineEdit>(w.get(), u"txtMarkHorInt"_s)->text(), u"-3.50"_s);
        }
        QCOMPARE(find<QLabel>(w.get(), u"labUOM0"_s)->text(), u"mm"_s);
    }

    // A stored definition is loaded (title with "*]", Delete enabled, Save disabled); the next
    // lottery without one starts from the defaults, not from these measurements.
    void loadThenNewStartsFromDefaults()
    {
        ScopedPrompter prompter;
        PlayslipDefinition stored;
        stored.setSetting(PlayslipDefinition::Unit, u"1"_s);
        stored.setSetting(PlayslipDefinition::SlipWidth, u"7.5"_s);
        stored.setSetting(PlayslipDefinition::BoardsAcross, u"3"_s);
        stored.setSetting(PlayslipDefinition::MarkDirection, u"9"_s);
        QString error;
        QVERIFY(!PlayslipFiles::saveUserCopy(u"L001"_s, stored, error).isEmpty());

        auto w = open();
        choose(w.get(), u"Jack's Lotto"_s);
        QVERIFY(prompter->messages().isEmpty());
        QVERIFY(w->windowTitle().endsWith(u"[L001*]"_s));
        QVERIFY(find<QRadioButton>(w.get(), u"radUOM1"_s)->isChecked());
        QCOMPARE(find<QLineEdit>(w.get(), u"txtPSHSize"_s)->text(), u"7.500"_s);
        QCOMPARE(find<QComboBox>(w.get(), u"popBoardsAcr"_s)->currentText(), u"3"_s);
        QCOMPARE(find<QComboBox>(w.get(), u"popMarkDir"_s)->count(), 2);
        QCOMPARE(find<QComboBox>(w.get(), u"popMarkDir"_s)->currentText(), u"Bottom to top"_s);
        QVERIFY(!find<QPushButton>(w.get(), u"btnSave"_s)->isEnabled());
        QVERIFY(find<QPushButton>(w.get(), u"btnDeletePS"_s)->isEnabled());

        choose(w.get(), u"Bonus Ball"_s);
        QCOMPARE(prompter->messages(), QStringList{u"Starting a new playslip definition for Bonus Ball."_s});
        QVERIFY(find<QRadioButton>(w.get(), u"radUOM0"_s)->isChecked());
        QCOMPARE(find<QLineEdit>(w.get(), u"txtPSHSize"_s)->text(), u"0"_s);
        QCOMPARE(find<QComboBox>(w.get(), u"popBoardsAcr"_s)->currentText(), u"1"_s);
        QCOMPARE(find<QComboBox>(w.get(), u"popMarkDir"_s)->count(), 8);
        QVERIFY(!find<QPushButton>(w.get(), u"btnDeletePS"_s)->isEnabled());
    }

    // The shipped definition is read when the user has none: no asterisk and nothing to
    // delete. Delete removes the user's copy only after Yes.
    void shippedDefinitionAndDelete()
    {
        ScopedPrompter prompter;
        PlayslipDefinition shipped;
        shipped.setSetting(PlayslipDefinition::SlipWidth, u"82.5"_s);
        env->makeFolder(u"App/Lottery Playslip Files"_s);
        QVERIFY(PlayslipFile().save(PlayslipFiles::applicationPath(u"L001"_s), shipped));

        auto w = open();
        choose(w.get(), u"Jack's Lotto"_s);
        QVERIFY(w->windowTitle().endsWith(u"[L001]"_s));
        QCOMPARE(find<QLineEdit>(w.get(), u"txtPSHSize"_s)->text(), u"82.50"_s);
        auto *remove = find<QPushButton>(w.get(), u"btnDeletePS"_s);
        QVERIFY(!remove->isEnabled());

        type(w.get(), u"txtPSVSize"_s, u"190"_s);
        QTest::mouseClick(find<QPushButton>(w.get(), u"btnSave"_s), Qt::LeftButton);
        QVERIFY(w->windowTitle().endsWith(u"[L001*]"_s));
        QVERIFY(remove->isEnabled());
        prompter->queueAnswer(Answer::Alternate);
        remove->click();
        QVERIFY(QFile::exists(PlayslipFiles::userPath(u"L001"_s)));
        prompter->queueAnswer(Answer::Action);
        remove->click();
        QVERIFY(!QFile::exists(PlayslipFiles::userPath(u"L001"_s)));
        QVERIFY(QFile::exists(PlayslipFiles::applicationPath(u"L001"_s)));
    }

    // The troubleshooter is the maker's web page, opened in the user's browser when the maker's
    // site has a real host; without one it is our own help page.
    void troubleshooterOpensTheMakersPage()
    {
        ScopedPrompter prompter;
        auto previous = SystemLauncher::install(std::make_unique<RecordingLauncher>());
        env->makeFile(u"App/Help/06-Utilities/06-Playslips/06-Playslip Troubleshooter.html"_s, "<html></html>");
        QStringList shown;
        Features::registerOpener(u"frmHelp"_s, [&] { shown << GlobalModule::HelpFile; });
        auto w = open();
        auto *troubleshooter = find<QPushButton>(w.get(), u"btnTroubleshooter"_s);
        troubleshooter->click();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().endsWith(u"/06-Playslips/06-Playslip Troubleshooter.html"_s), qPrintable(shown.first()));

        const QString placeholder = GlobalModule::MakerWebSite;
        GlobalModule::MakerWebSite = u"https://quorvane.example.org"_s;
        troubleshooter->click();
        GlobalModule::MakerWebSite = placeholder;
        Features::registerOpener(u"frmHelp"_s, [] {});
        const auto recorder = SystemLauncher::install(std::move(previous));
        const auto *pages = static_cast<const RecordingLauncher *>(recorder.get());
        QCOMPARE(pages->urls, QList<QUrl>{QUrl(u"https://quorvane.example.org/QV/playslip_troubleshooter/"_s)});
        QCOMPARE(prompter->messages(), QStringList());
    }

    // A larger window keeps the page buttons in its bottom-right corner and grows the preview.
    void resizeKeepsCornerButtons()
    {
        ScopedPrompter prompter;
        auto w = open();
        auto *next0 = find<QPushButton>(w.get(), u"btnNext0"_s);
        auto *canvas = find<QWidget>(w.get(), u"canMain"_s);
        const QPoint corner = next0->pos();
        const QSize preview = canvas->size();
        w->resize(1000, 687);
        QTRY_COMPARE(next0->pos(), corner + QPoint(200, 100));
        // A page lays itself out for the larger window as it is shown.
        find<QStackedWidget>(w.get(), u"pagPan"_s)->setCurrentIndex(5);
        QTRY_COMPARE(canvas->size(), preview + QSize(200, 100));
    }

    // With "Allow Override" ticked the coordinates are kept when page 4 is entered again and
    // saved with the definition; the unit switch converts them and the special marks.
    void overridesKeptAndConverted()
    {
        ScopedPrompter prompter;
        PlayslipDefinition stored;
        stored.setSetting(PlayslipDefinition::UseOverride, u"1"_s);
        stored.specialMarks = {{u"Extra"_s, u"12.7"_s, u"25.4"_s}};
        stored.overrides = {{u"1-0-1"_s, u"Board 1, number 1"_s, u"50.8"_s, u"10"_s}};
        auto w = openOnOverrides(stored);
        QCOMPARE(page(w.get()), 4);
        QCOMPARE(w->markCoordinates(), stored.overrides);

        find<QRadioButton>(w.get(), u"radUOM1"_s)->click();
        QCOMPARE(w->markCoordinates().first().h, u"2.000"_s);
        QCOMPARE(w->specialMarks().first().h, u"0.500"_s);
        QCOMPARE(w->specialMarks().first().v, u"1.000"_s);
        find<QRadioButton>(w.get(), u"radUOM0"_s)->click();
        QCOMPARE(w->markCoordinates().first().v, u"10.00"_s);
        QCOMPARE(w->specialMarks().first().h, u"12.70"_s);

        QTest::mouseClick(find<QPushButton>(w.get(), u"btnBack4"_s), Qt::LeftButton);
        next(w.get());
        QCOMPARE(w->markCoordinates().size(), 1);
        next(w.get());
        QTest::mouseClick(find<QPushButton>(w.get(), u"btnSave"_s), Qt::LeftButton);
        PlayslipDefinition read;
        QVERIFY(PlayslipFile().load(PlayslipFiles::userPath(u"L001"_s), read));
        QCOMPARE(read.overrides.size(), 1);
        QCOMPARE(read.overrides.first().h, u"50.8"_s);
        QCOMPARE(read.specialMarks.first().name, u"Extra"_s);
    }

    // The mark lists show the definition's coordinates in the user's number form and save
    // them back as the file held them, also after a unit switch there and back; a cell edited
    // in place is read in the user's form as well.
    void marksKeepTheirNumbersInEveryLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");
        QTest::newRow("German") << u"de_DE"_s << u"1,125"_s << u"0,75"_s;
        QTest::newRow("French") << u"fr_FR"_s << u"1,125"_s << u"0,75"_s;
        QTest::newRow("Arabic") << u"ar_EG"_s << u"\u0661\u066B\u0661\u0662\u0665"_s
                                << u"\u0660\u066B\u0667\u0665"_s;
        QTest::newRow("English") << u"en_US"_s << u"1.125"_s << u"0.75"_s;
    }
    void marksKeepTheirNumbersInEveryLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        const ScopedLocale scoped{QLocale(language)};
        ScopedPrompter prompter;
        PlayslipDefinition stored;
        stored.setSetting(PlayslipDefinition::Unit, u"1"_s);
        stored.setSetting(PlayslipDefinition::UseOverride, u"1"_s);
        stored.specialMarks = {{u"Extra"_s, u"1.125"_s, u"12.5"_s}};
        stored.overrides = {{u"1-0-1"_s, u"Board 1, number 1"_s, u"1.125"_s, u"0.5"_s},
                            {u"1-0-2"_s, u"Board 1, number 2"_s, u"2"_s, u"0.5"_s}};
        auto w = openOnOverrides(stored);
        auto *list = find<QTableWidget>(w.get(), u"listMarkCoords"_s);
        QCOMPARE(list->item(0, 2)->text(), shown);
        QCOMPARE(find<QTableWidget>(w.get(), u"listSpecialMarks"_s)->item(0, 1)->text(), shown);

        find<QRadioButton>(w.get(), u"radUOM0"_s)->click();
        QCOMPARE(w->specialMarks().first().h, u"28.58"_s);
        find<QRadioButton>(w.get(), u"radUOM1"_s)->click();
        QCOMPARE(w->specialMarks().first().h, u"1.125"_s);
        QCOMPARE(w->specialMarks().first().v, u"12.500"_s);
        list->item(1, 3)->setText(typed);
        next(w.get());
        QTest::mouseClick(find<QPushButton>(w.get(), u"btnSave"_s), Qt::LeftButton);

        PlayslipDefinition read;
        QVERIFY(PlayslipFile().load(PlayslipFiles::userPath(u"L001"_s), read));
        QCOMPARE(read.specialMarks, (QList<SpecialMark>{{u"Extra"_s, u"1.125"_s, u"12.5"_s}}));
        QCOMPARE(read.overrides.size(), 2);
        QCOMPARE(read.overrides.at(0).h, u"1.125"_s);
        QCOMPARE(read.overrides.at(0).v, u"0.5"_s);
        QCOMPARE(read.overrides.at(1).v, u"0.75"_s);
    }

    // A lottery deleted after the picker was filled is reported, and the wizard stays put.
    void missingLotteryRowIsReported()
    {
        ScopedPrompter prompter;
        auto w = open();
        fixture->db().SQLExecute(u"DELETE FROM LOTTERIES WHERE LOTTERYNAME = ?"_s, {u"Pick 3"_s});
        fixture->db().Commit();
        choose(w.get(), u"Pick 3"_s);
        QCOMPARE(prompter->messages(), QStringList{u"The lottery \"Pick 3\" could not be found."_s});
        QVERIFY(!find<QPushButton>(w.get(), u"btnNext0"_s)->isEnabled());
        QCOMPARE(w->windowTitle(), u"Playslip Setup Wizard"_s);
    }

    // Bonus marks past the right edge of an 82 mm slip are refused before the definition is
    // saved, with the first of them and its place; moved onto the slip, they save.
    void marksOffTheSlipAreRefused()
    {
        ScopedPrompter prompter;
        auto w = open();
        choose(w.get(), u"Bonus Ball"_s);
        typeSlipAndBoards(w.get(), u"82"_s);
        type(w.get(), u"txt1BonMkHorMar"_s, u"84.5"_s);
        type(w.get(), u"txt1BonMkVerMar"_s, u"20"_s);
        goTo(w.get(), 5);
        const qsizetype before = prompter->messages().size();
        click(w.get(), u"btnSave"_s);
        QCOMPARE(prompter->messages().size(), before + 1);
        QVERIFY2(
            prompter->messages().last().startsWith(
                u"50 marks lie off the edge of the slip, which is 82 mm wide and 190 mm high: Bonus board 1, "
                "number 1 lies 84.5 mm from its left edge and 20 mm from its top."_s),
            qPrintable(prompter->messages().last()));
        QVERIFY(!QFile::exists(PlayslipFiles::userPath(u"L002"_s)));
        QVERIFY(find<QPushButton>(w.get(), u"btnSave"_s)->isEnabled());

        click(w.get(), u"btnRestart"_s);
        next(w.get());
        type(w.get(), u"txt1BonMkHorMar"_s, u"70"_s);
        goTo(w.get(), 5);
        click(w.get(), u"btnSave"_s);
        QVERIFY(QFile::exists(PlayslipFiles::userPath(u"L002"_s)));
    }

    // Closing with unsaved changes asks: Cancel keeps the window, Save writes and closes.
    void closeAsksToSave()
    {
        ScopedPrompter prompter;
        auto w = open();
        choose(w.get(), u"Jack's Lotto"_s);
        type(w.get(), u"txtPSHSize"_s, u"80"_s);
        prompter->queueAnswer(Answer::Cancel);
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        QVERIFY(!QFile::exists(PlayslipFiles::userPath(u"L001"_s)));
        prompter->queueAnswer(Answer::Action);
        QVERIFY(w->close());
        QCOMPARE(prompter->requestsOf(ScriptedPrompter::Kind::Ask).size(), 2);
        PlayslipDefinition read;
        QVERIFY(PlayslipFile().load(PlayslipFiles::userPath(u"L001"_s), read));
        QCOMPARE(read.setting(PlayslipDefinition::SlipWidth), u"80"_s);
    }

    // The test print puts each mark where the definition measures it from the paper's corner,
    // moved by the printer calibration in its own unit; the sheet can carry the moment.
    void testPrintPlacesMarks_data()
    {
        QTest::addColumn<QString>("offsetUnit");
        QTest::addColumn<QString>("xOffset");
        QTest::addColumn<QString>("yOffset");
        QTest::addColumn<bool>("timeStamp");
        QTest::addColumn<QPoint>("centre"); // in points of the page
        QTest::newRow("no calibration") << u"mm"_s << QString() << QString() << false << QPoint(72, 144);
        QTest::newRow("inches across") << u"inches"_s << u"0.5"_s << QString() << true << QPoint(108, 144);
        QTest::newRow("millimetres down") << u"mm"_s << QString() << u"25.4"_s << false << QPoint(72, 216);
    }
    void testPrintPlacesMarks()
    {
        QFETCH(QString, offsetUnit);
        QFETCH(QString, xOffset);
        QFETCH(QString, yOffset);
        QFETCH(bool, timeStamp);
        QFETCH(QPoint, centre);
        const Settings saved = GlobalModule::settings;
        GlobalModule::settings.PUOM = offsetUnit;
        GlobalModule::settings.PrinterXOffset = xOffset;
        GlobalModule::settings.PrinterYOffset = yOffset;
        const auto restore = qScopeGuard([&] { GlobalModule::settings = saved; });

        ScopedPrompter prompter;
        auto w = open();
        choose(w.get(), u"Jack's Lotto"_s);
        QTest::mouseClick(find<QRadioButton>(w.get(), u"radUOM1"_s), Qt::LeftButton);
        type(w.get(), u"txtPSHSize"_s, u"3"_s);
        type(w.get(), u"txtPSVSize"_s, u"7"_s);
        next(w.get());
        type(w.get(), u"txt1MkHorMar"_s, u"1"_s);
        type(w.get(), u"txt1MkVerMar"_s, u"2"_s);
        next(w.get());
        find<QComboBox>(w.get(), u"popShape"_s)->setCurrentIndex(0);
        type(w.get(), u"txtMarkHorSize"_s, u"0.2"_s);
        type(w.get(), u"txtMarkVerSize"_s, u"0.2"_s);
        type(w.get(), u"txtMarkHorInt"_s, u"0.5"_s);
        type(w.get(), u"txtMarkVerInt"_s, u"0.5"_s);
        for (int i = 0; i < 3; ++i)
            next(w.get());
        QCOMPARE(page(w.get()), 5);
        if (timeStamp)
            QTest::mouseClick(find<QCheckBox>(w.get(), u"chkPrintTimeStamp"_s), Qt::LeftButton);

        const QString pdf = env->root() + u"/test.pdf"_s;
        prompter->queuePrintDialog(false);
        QTest::mouseClick(find<QPushButton>(w.get(), u"btnTest"_s), Qt::LeftButton);
        prompter->queuePrintDialog(true, pdf);
        QTest::mouseClick(find<QPushButton>(w.get(), u"btnTest"_s), Qt::LeftButton);
        QVERIFY(prompter->messages().size() <= 1); // the new-definition notice only

        const QImage sheet = pdfPicture(pdf);
        QVERIFY(!sheet.isNull());
        auto dark = [&](QPoint at) { return qGray(sheet.pixel(at)) < 128; };
        QVERIFY(dark(centre));
        QVERIFY(!dark(centre - QPoint(12, 0)));  // 0.1 inch left of the mark's edge
        QVERIFY(!dark(centre - QPoint(0, 12)));  // and above it
        QCOMPARE(pdfText(pdf).contains(QString::number(QDate::currentDate().year())), timeStamp);
    }

    // Print Settings prints the fields as they stand, saved or not; cancelling the print
    // dialog prints nothing and says nothing.
    void printSettingsSheetFromTheFields()
    {
        ScopedPrompter prompter;
        auto w = open();
        choose(w.get(), u"Bonus Ball"_s);
        type(w.get(), u"txtPSHSize"_s, u"82.5"_s);
        find<QComboBox>(w.get(), u"popShape"_s)->setCurrentIndex(4);
        goTo(w.get(), 5);

        const QString pdf = env->root() + u"/settings.pdf"_s;
        prompter->queuePrintDialog(false, pdf);
        click(w.get(), u"btnPrintSettings"_s);
        QVERIFY(!QFile::exists(pdf));
        prompter->queuePrintDialog(true, pdf);
        click(w.get(), u"btnPrintSettings"_s);
        QCOMPARE(prompter->messages().size(), 1); // the new-definition notice only

        const QList<QStringList> pages = pdfPages(pdf);
        QCOMPARE(pages.size(), 1);
        const QStringList &lines = pages.first();
        QCOMPARE(lines.first(), u"Playslip Settings for Bonus Ball"_s);
        QVERIFY(lines.at(1).startsWith(GlobalModule::LongDate(QDate::currentDate()) + u", "_s));
        const QStringList expected{u"Unit of Measure: millimeters"_s, u"Playslip Horizontal Size (H): 82.5"_s,
                                   u"Bonus Board Properties"_s, u"Mark Shape: X"_s, u"Mark Pen Weight: 3 pixels"_s,
                                   u"Mark Number of Rows: 10"_s, u"First Bonus Mark Offset: 0"_s};
        for (const QString &line : expected)
            QVERIFY2(lines.contains(line), qPrintable(line));
        QVERIFY(!lines.contains(u"Special Marks"_s));
    }

    // Three copies of a sheet whose override list runs over several pages: every copy starts
    // on a page of its own with the same moment, the list goes on at the top of the next page
    // without a heading, every row is printed once per copy and no page is left empty.
    void printSettingsSheetCopiesAndPageBreaks()
    {
        ScopedPrompter prompter;
        auto w = open();
        choose(w.get(), u"Jack's Lotto"_s);
        goTo(w.get(), 4);
        w->findChild<OverrideMarkList *>(u"markCoordinates"_s)->chkAllowOverride->click();
        goTo(w.get(), 5);
        const QString pdf = env->root() + u"/copies.pdf"_s;
        prompter->queuePrintDialog(true, pdf, 3);
        click(w.get(), u"btnPrintSettings"_s);

        const QList<QStringList> pages = pdfPages(pdf);
        QCOMPARE(pages.size() % 3, 0);
        const int perCopy = int(pages.size()) / 3;
        QVERIFY(perCopy > 1);
        static const QRegularExpression row(u"^Board \\d+, number \\d+ H: 0\\.00 V: 0\\.00$"_s);
        int rows = 0;
        for (int i = 0; i < pages.size(); ++i) {
            const QStringList &lines = pages.at(i);
            QVERIFY2(!lines.isEmpty(), qPrintable(u"page %1 is empty"_s.arg(i + 1)));
            if (i % perCopy == 0) {
                QCOMPARE(lines.first(), u"Playslip Settings for Jack's Lotto"_s);
                QCOMPARE(lines.at(1), pages.first().at(1));
                QVERIFY(lines.contains(u"Override Mark Coordinates"_s));
                QVERIFY(!lines.contains(u"Board Properties"_s));
            } else {
                QVERIFY2(row.match(lines.first()).hasMatch(), qPrintable(lines.first()));
            }
            for (const QString &line : lines)
                rows += row.match(line).hasMatch() ? 1 : 0;
        }
        QCOMPARE(rows, 3 * 5 * 49);
        QCOMPARE(pages.at(perCopy - 1).last(), u"Board 5, number 49 H: 0.00 V: 0.00"_s);
    }

    // Each Export writes its page's list into a workbook named after the lottery, every
    // column of the list (the hidden key too) under the list's own headings, positions as
    // numbers; Cancel writes nothing and says nothing.
    void exportsWriteTheLists_data()
    {
        QTest::addColumn<int>("onPage");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("headerRow");
        QTest::addColumn<int>("shading");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QString>("colour"); // of the first data row
        QTest::addColumn<QString>("language");
        QTest::newRow("special marks")
            << 3 << u"btnExport"_s << u"Jack's Lotto Playslip Special Marks.xls"_s
            << u"Special Marks have been successfully exported."_s << true << 4
            << QList<QStringList>{{u"#:S"_s, u"Mark Name:S"_s, u"H:S"_s, u"V:S"_s},
                                  {u"1:N"_s, u"Quick Pick:S"_s, u"12.5:N"_s, u"25.4:N"_s}}
            << u"#98F898"_s << u"en_US"_s;
        // The list shows 12,50 there; the workbook still gets the number.
        QTest::newRow("special marks under German numbers")
            << 3 << u"btnExport"_s << u"Jack's Lotto Playslip Special Marks.xls"_s
            << u"Special Marks have been successfully exported."_s << false << -1
            << QList<QStringList>{{u"1:N"_s, u"Quick Pick:S"_s, u"12.5:N"_s, u"25.4:N"_s}} << u"-"_s
            << u"de_DE"_s;
        QTest::newRow("overrides, no heading row or colour")
            << 4 << u"btnExportOR"_s << u"Jack's Lotto Playslip Overrides.xls"_s
            << u"Overrides have been successfully exported."_s << false << -1
            << QList<QStringList>{{u"1:N"_s, u"1-0-7:S"_s, u"Board 1, number 7:S"_s, u"12.5:N"_s, u"30:N"_s}}
            << u"-"_s << u"ar_EG"_s;
    }
    void exportsWriteTheLists()
    {
        QFETCH(int, onPage);
        QFETCH(QString, button);
        QFETCH(QString, fileName);
        QFETCH(QString, message);
        QFETCH(bool, headerRow);
        QFETCH(int, shading);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QString, colour);
        QFETCH(QString, language);
        const ScopedLocale scoped{QLocale(language)};
        GlobalModule::settings.ExcelRows = headerRow;
        GlobalModule::settings.ExcelColumns = true;
        GlobalModule::settings.ExcelCol = shading;
        storeMarkedDefinition();
        ScopedPrompter prompter;
        auto w = open();
        choose(w.get(), u"Jack's Lotto"_s);
        goTo(w.get(), onPage);

        const QString path = env->root() + u"/"_s + fileName;
        prompter->queueFileCancel();
        click(w.get(), button);
        QVERIFY(!QFile::exists(path));
        QVERIFY(prompter->messages().isEmpty());

        prompter->queueFile(path);
        click(w.get(), button);
        const auto asked = prompter->requestsOf(ScriptedPrompter::Kind::SaveFile);
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.last().file.suggestedName, fileName);
        QCOMPARE(asked.last().file.title, u"Export as Microsoft Excel spreadsheet"_s);
        QCOMPARE(prompter->messages(), QStringList{message});

        QString error;
        const WrittenWorkbook book = readWorkbookFile(path, &error);
        QVERIFY2(!book.root.isNull(), qPrintable(error));
        QCOMPARE(book.sheetName(), u"Jack's Lotto"_s);
        QCOMPARE(book.rows().size(), rows.size());
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(book.cells(i), rows.at(i));
        QCOMPARE(book.shading(headerRow ? 1 : 0), QStringList(rows.first().size(), colour));
    }

    // A workbook that cannot be written is reported with the reason, never as exported.
    void failedExportIsReported_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("missing folder") << u"missing/marks.xls"_s;
        QTest::newRow("a folder of that name") << u"taken.xls"_s;
    }
    void failedExportIsReported()
    {
        QFETCH(QString, target);
        env->makeFolder(u"taken.xls"_s);
        storeMarkedDefinition();
        ScopedPrompter prompter;
        auto w = open();
        choose(w.get(), u"Jack's Lotto"_s);
        goTo(w.get(), 3);
        const QString path = env->root() + u"/"_s + target;
        prompter->queueFile(path);
        click(w.get(), u"btnExport"_s);
        const QStringList messages = prompter->messages();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().startsWith(u"The spreadsheet could not be written to \""_s +
                                             QDir::toNativeSeparators(path) + u"\":"_s),
                 qPrintable(messages.first()));
        QVERIFY(!QFileInfo(path).isFile());
    }

    // Half a second after opening, an uncalibrated printer offers the calibration first and
    // closes the wizard; Cancel (and Escape, which answers Cancel) opens nothing. Last, because
    // the stand-in calibration window stays registered.
    void uncalibratedPrinterLeadsToCalibration_data()
    {
        QTest::addColumn<bool>("calibrated");
        QTest::addColumn<bool>("calibrate");
        QTest::newRow("calibrated") << true << true;
        QTest::newRow("not calibrated, Calibrate Printer") << false << true;
        QTest::newRow("not calibrated, Cancel") << false << false;
    }
    void uncalibratedPrinterLeadsToCalibration()
    {
        QFETCH(bool, calibrated);
        QFETCH(bool, calibrate);
        const bool saved = GlobalModule::settings.Calibrated;
        GlobalModule::settings.Calibrated = calibrated;
        const auto restore = qScopeGuard([&] { GlobalModule::settings.Calibrated = saved; });
        int calibrations = 0;
        Features::registerOpener(u"frmCalibrate"_s, [&] { ++calibrations; });

        ScopedPrompter prompter;
        prompter->queueAnswer(calibrate ? Answer::Action : Answer::Cancel);
        auto w = open();
        QPointer<QWidget> window = w.release();
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        QTest::qWait(700);
        QCOMPARE(calibrations, !calibrated && calibrate ? 1 : 0);
        QCOMPARE(window.isNull() || !window->isVisible(), !calibrated);
        const auto asked = prompter->requestsOf(ScriptedPrompter::Kind::Ask);
        QCOMPARE(asked.size(), calibrated ? 0 : 1);
        if (!calibrated) {
            QCOMPARE(asked.constFirst().question.actionCaption, u"Calibrate Printer"_s);
            QCOMPARE(asked.constFirst().question.cancelCaption, u"Cancel"_s);
        }
        QVERIFY(prompter->messages().isEmpty());
        if (window)
            delete window.data();
    }
};

QTEST_MAIN(TestFrmPlaySlipWizard)
#include "tst_frmplayslipwizard.moc"
