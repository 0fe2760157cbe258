#include "core/GlobalModule.h"
#include "core/ui/FileViewing.h"
#include "platform/Database.h"
#include "support/FakeMainWindow.h"
#include "support/FixtureDatabase.h"
#include "support/NotAFile.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "transfer/DrawingLimits.h"
#include "transfer/import/DrawingImporter.h"
#include "transfer/import/ImportLog.h"
#include "transfer/import/ImportRules.h"
#include "transfer/ui/import/frmImportDelimited.h"
#include "transfer/ui/import/frmImportFixed.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Every row of `table` as "DRAWDATE DRAWTIME N1-…-Nk", in date order.
QStringList rows(const QString &table)
{
    QStringList out;
    const auto rs = GlobalModule::db()->SQLSelect(QStringLiteral("select * from %1 order by DRAWDATE").arg(table));
    if (!rs)
        return {QStringLiteral("unreadable")};
    for (const auto &row : rs->rows()) {
        QStringList numbers;
        for (qsizetype c = 2; c < row.size(); ++c)
            numbers << row.at(c).toString();
        out << row.at(0).toString() + u' ' + row.at(1).toString() + u' ' + numbers.join(u'-');
    }
    return out;
}

// The last question asked, as the import's closing message.
Question lastQuestion(const ScriptedPrompter &prompter)
{
    const auto asks = prompter.requestsOf(ScriptedPrompter::Kind::Ask);
    return asks.isEmpty() ? Question{} : asks.last().question;
}

QString readLog()
{
    QFile file(ImportLog::path());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Whether one line of the import log holds every one of `parts`.
bool logLineHolds(const QStringList &parts)
{
    for (const QString &line : readLog().split(u'\n'))
        if (std::all_of(parts.cbegin(), parts.cend(), [&](const QString &part) { return line.contains(part); }))
            return true;
    return false;
}

struct Fixture
{
    TempEnvironment env;
    ScopedPrompter prompter;
    FixtureDatabase fx;
    FakeMainWindow main;

    QStringList viewed; // files the File Viewer was asked to show

    Fixture()
    {
        FileViewing::setOpener([this](const QString &path) { viewed << path; });
        GlobalModule::settings.Conflict = QStringLiteral("OVERWRITE");
        FixtureDatabase::Lottery joe;
        joe.name = QStringLiteral("Joe's Lotto");
        joe.table = QStringLiteral("L000");
        fx.addLottery(joe); // 6 numbers from 1 to 49, drawn at 2100
        FixtureDatabase::Lottery other;
        other.name = QStringLiteral("Other");
        other.table = QStringLiteral("L001");
        fx.addLottery(other);
        MainWindowHooks::registerMain(&main);
    }
    ~Fixture()
    {
        MainWindowHooks::registerMain(nullptr);
        FileViewing::setOpener({});
    }

    QString file(const QString &name, const QByteArray &bytes) const
    {
        return env.makeFile(QStringLiteral("Import Files/") + name, bytes);
    }
};

template <typename T> T *child(QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

// The import window of `kind` (-1: fixed width), shown.
std::unique_ptr<QWidget> openImportWindow(int kind)
{
    std::unique_ptr<QWidget> window;
    if (kind < 0)
        window = std::make_unique<frmImportFixed>();
    else
        window = std::make_unique<frmImportDelimited>(frmImportDelimited::Kind(kind));
    window->show();
    return window;
}

// The fixed-width layout of "MM/DD/YYYY 01 02 03 04 05 06" lines, entered as a user does.
// True when the window took every field (Save turns grey once a field is saved).
bool defineSixNumberLayout(frmImportFixed &window)
{
    child<QLineEdit>(window, "txtDateSP")->setText(QStringLiteral("1"));
    child<QLineEdit>(window, "txtDateLen")->setText(QStringLiteral("10"));
    auto *field = child<QComboBox>(window, "popField");
    auto *save = child<QPushButton>(window, "btnSave");
    bool saved = true;
    for (int i = 0; i < 6; ++i) {
        field->setCurrentIndex(i);
        QTest::keyClicks(child<QLineEdit>(window, "txtStartPos"), QString::number(12 + 3 * i));
        QTest::keyClicks(child<QLineEdit>(window, "txtLen"), QStringLiteral("2"));
        QTest::mouseClick(save, Qt::LeftButton);
        saved = saved && !save->isEnabled();
    }
    return saved;
}

// The same drawings in every delimited form: {D} stands for the separator between date and
// numbers, {N} for the one between numbers, {E} for the line end.
const char *const Template =
    "Date{D}Numbers{E}"                                                    // header, ignored
    "8/2/99{D}1{N}2{N}3{N}4{N}5{N}6{E}"                                    // 1: stored as 1999-08-02
    "\"08/09/1999\"{D}\"7\"{N}\"8\"{N}\"9\"{N}\"10\"{N}\"11\"{N}\"12\"{E}" // 2: quoted
    "13/02/1999{D}1{N}2{N}3{N}4{N}5{N}6{E}"                                // 3: month 13
    "2/30/2000{D}1{N}2{N}3{N}4{N}5{N}6{E}"                                 // 4: no such day
    "{E}"                                                                  // 5: empty, skipped
    "08/16/1999{D}1{N}2{N}3{E}"                                            // 6: numbers 4 to 6 missing
    "08/23/1999{D}1{N}2{N}3{N}4{N}5{N}1234567890{E}"                       // 7: 10 digits
    "8/2/1999{D}40{N}41{N}42{N}43{N}44{N}45{E}"                            // 8: date already stored
    "12/31/50{D}5{N}10{N}15{N}20{N}25{N}30";                               // 9: 2050, no line end

QByteArray fill(const QString &dateNumbers, const QString &numbers, const QString &end)
{
    QString text = QLatin1String(Template);
    text.replace(QStringLiteral("{D}"), dateNumbers).replace(QStringLiteral("{N}"), numbers);
    return text.replace(QStringLiteral("{E}"), end).toUtf8();
}

// Imports `text` into "Joe's Lotto" through the import window of `kind` (-1: fixed width,
// six numbers of two digits after the date).
bool importIntoJoesLotto(Fixture &f, int kind, const QString &text)
{
    const std::unique_ptr<QWidget> window = openImportWindow(kind);
    child<QComboBox>(*window, "popSelectLottery")->setCurrentText(QStringLiteral("Joe's Lotto"));
    f.prompter->queueFile(f.file(QStringLiteral("drawings.txt"), text.toUtf8()));
    QTest::mouseClick(child<QPushButton>(*window, "btnSelect"), Qt::LeftButton);
    if (kind < 0 && !defineSixNumberLayout(static_cast<frmImportFixed &>(*window)))
        return false;
    QTest::mouseClick(child<QPushButton>(*window, "btnImport"), Qt::LeftButton);
    return true;
}

const QStringList StoredRows{QStringLiteral("1999-08-02 2100 1-2-3-4-5-6"),
                             QStringLiteral("1999-08-09 2100 7-8-9-10-11-12"),
                             QStringLiteral("2050-12-31 2100 5-10-15-20-25-30")};

// What this process has read from files so far, as the system counts it.
qint64 bytesReadSoFar()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return 0;
}

} // namespace

class TestImportWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void importsEveryDelimitedForm_data();
    void importsEveryDelimitedForm();
    void noLotteryNoImport();
    void fixedWidthGoesPastABadLine();
    void opensOnTheMainWindowsLottery_data();
    void opensOnTheMainWindowsLottery();
    void nothingImportedSaysWhatTheFileLacks_data();
    void nothingImportedSaysWhatTheFileLacks();
    void errorPaneListsTheFirstLines();
    void messageCountsDrawingsStoredAsGiven_data();
    void messageCountsDrawingsStoredAsGiven();
    void drawingsStoredAlreadyAreNoError_data();
    void drawingsStoredAlreadyAreNoError();
    void secondImportOfAFileWithAHeadingSaysItWasStored_data();
    void secondImportOfAFileWithAHeadingSaysItWasStored();
    void fullDatabaseStopsTheImport();
    void readOnlyDatabaseGivesOneMessage();
    void unwritableLogIsTold();
    void readsEveryUnicodeForm_data();
    void readsEveryUnicodeForm();
    void importEndsOutsideATransaction_data();
    void importEndsOutsideATransaction();
    void selectRefusesWhatIsNoFile_data();
    void selectRefusesWhatIsNoFile();
    void previewReadsTheStartOfAHugeLine();
};

void TestImportWindows::importsEveryDelimitedForm_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("dateNumbers");
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<QString>("lineEnd");
    QTest::addColumn<QString>("sample");
    const auto delimited = int(frmImportDelimited::Kind::Delimited);
    const auto csv = int(frmImportDelimited::Kind::CSV);
    const auto tab = int(frmImportDelimited::Kind::Tab);
    const QString t = QStringLiteral("\t");
    QTest::newRow("delimited, LF") << delimited << t << QStringLiteral("-") << QStringLiteral("\n")
                                   << QStringLiteral("08/02/1999[tab]01-02-03-04-05-06");
    QTest::newRow("CSV, CR LF") << csv << QStringLiteral(",") << QStringLiteral(",") << QStringLiteral("\r\n")
                                << QStringLiteral("08/02/1999,1,2,3,4,5,6");
    QTest::newRow("tab, CR only") << tab << t << t << QStringLiteral("\r")
                                  << QStringLiteral("08/02/1999[tab]1[tab]2[tab]3[tab]4[tab]5[tab]6");
}

// A file with a good line, a quoted line, two impossible dates, an empty line, missing
// numbers, a number of ten digits, a date already stored and a two-digit year: the good
// lines are stored, each other line is reported with its number, and the final message
// counts them.
void TestImportWindows::importsEveryDelimitedForm()
{
    QFETCH(int, kind);
    QFETCH(QString, dateNumbers);
    QFETCH(QString, numbers);
    QFETCH(QString, lineEnd);
    QFETCH(QString, sample);
    Fixture f;
    QVERIFY(f.fx.isValid());
    frmImportDelimited window{frmImportDelimited::Kind(kind)};
    window.show();
    auto *picker = child<QComboBox>(window, "popSelectLottery");
    auto *importButton = child<QPushButton>(window, "btnImport");
    picker->setCurrentText(QStringLiteral("Joe's Lotto"));
    QCOMPARE(child<QLineEdit>(window, "txtSample")->text(), sample);
    child<QCheckBox>(window, "chkIgnore")->setChecked(true);

    const QString path = f.file(QStringLiteral("drawings.txt"), fill(dateNumbers, numbers, lineEnd));
    f.prompter->queueFile(path);
    QTest::mouseClick(child<QPushButton>(window, "btnSelect"), Qt::LeftButton);
    const QString preview = child<QPlainTextEdit>(window, "txtActualSample")->toPlainText();
    QVERIFY2(preview.startsWith(QStringLiteral("8/2/99")), qPrintable(preview));
    QVERIFY(preview.contains(QStringLiteral("08/09/1999"))); // quotes stripped
    QVERIFY(importButton->isEnabled());

    // A row stored before the import: line 8 repeats its date and must leave it unchanged.
    QVERIFY(f.fx.addDrawing(QStringLiteral("L000"), QStringLiteral("1999-08-02"), QStringLiteral("2100"),
                            {1, 2, 3, 4, 5, 6}));
    QTest::mouseClick(importButton, Qt::LeftButton);

    QCOMPARE(rows(QStringLiteral("L000")), StoredRows);
    QCOMPARE(rows(QStringLiteral("L001")), QStringList());
    QCOMPARE(child<QLabel>(window, "labProgess")->text(), QStringLiteral("Finished."));
    QCOMPARE(f.main.shownLotteries, QStringList{QStringLiteral("Joe's Lotto")});
    QCOMPARE(f.prompter->beeps(), 1);

    // Line numbers count every line of the file, the ignored header too. Line 2 is already in
    // the table (stored before the import), so it is refused as well.
    const QStringList expected{
        QStringLiteral("Input line #2: \"8/2/99%1\" was not stored: the drawing of 1999-08-02 is already "
                       "stored."),
        QStringLiteral("Input line #4: \"13/02/1999%1\" appears to have an invalid date: \"13/02/1999\""),
        QStringLiteral("Input line #5: \"2/30/2000%1\" appears to have an invalid date: \"2/30/2000\""),
        QStringLiteral("Input line #7: \"08/16/1999%1\" is missing number 4."),
        QStringLiteral(
            "Input line #8: \"08/23/1999%1\" has number 6 too long: a number has at most 9 digits."),
        QStringLiteral("Input line #9: \"8/2/1999%1\" was not stored: the drawing of 1999-08-02 is already "
                       "stored.")};
    const QStringList tails{
        QStringLiteral("%11%22%23%24%25%26"),          QStringLiteral("%11%22%23%24%25%26"),
        QStringLiteral("%11%22%23%24%25%26"),          QStringLiteral("%11%22%23"),
        QStringLiteral("%11%22%23%24%25%21234567890"), QStringLiteral("%140%241%242%243%244%245")};
    QStringList lines;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QString tail = tails.at(i);
        tail.replace(QStringLiteral("%1"), dateNumbers).replace(QStringLiteral("%2"), numbers);
        QString line = expected.at(i);
        lines << line.replace(QStringLiteral("%1"), tail);
    }
    const QString log = readLog();
    // The closing question names the log and offers it in the File Viewer.
    const Question closing = lastQuestion(*f.prompter);
    QCOMPARE(closing.explanation, QStringLiteral("The import log \"%1\" lists each line that was not stored.")
                                      .arg(QDir::toNativeSeparators(ImportLog::path())));
    QCOMPARE(closing.alternateCaption, QStringLiteral("View Import Log"));
    QCOMPARE(f.viewed, QStringList());
    if (kind == int(frmImportDelimited::Kind::Delimited)) {
        QCOMPARE(
            closing.message,
            QStringLiteral("Not everything was imported; errors found. Make sure your settings "
                           "match the format of the input file.\n\n2 drawings were stored; 2 were already "
                           "stored; 4 of 9 lines were not stored."));
        QVERIFY2(log.contains(QStringLiteral(": Invalid date: \"13/02/1999\" (input line #4: ")),
                 qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral(": Already stored: 1999-08-02 (input line #9: ")), qPrintable(log));
        QVERIFY(!log.contains(QStringLiteral("constraint")));
        QCOMPARE(log.count(u'\n'), 6);
    } else {
        QCOMPARE(closing.message,
                 QStringLiteral(
                     "Not everything was imported; 4 errors were found. Please review the error log.\n\n"
                     "2 drawings were stored; 2 were already stored; 4 of 9 lines were not stored."));
        // A drawing stored already is no error: the log lists it, the error pane does not.
        QCOMPARE(child<QPlainTextEdit>(window, "txtLog")->toPlainText(),
                 lines.mid(1, 4).join(QStringLiteral("\n\n")) + QStringLiteral("\n\n"));
        QCOMPARE(log, lines.join(u'\n') + u'\n');
        QVERIFY(child<QPushButton>(window, "btnCopy")->isEnabled());
    }

    // The same file again into a lottery that has none of its dates: only the bad lines are
    // left, and with the log set to APPEND the earlier lines stay in it. The user asks to see
    // the log this time.
    GlobalModule::settings.Conflict = QStringLiteral("APPEND");
    picker->setCurrentText(QStringLiteral("Other"));
    QVERIFY(importButton->isEnabled());
    f.prompter->queueAnswer(Answer::Alternate);
    QTest::mouseClick(importButton, Qt::LeftButton);
    
    QCOMPARE(rows(QStringLiteral("L001")), StoredRows);
    QVERIFY(readLog().startsWith(log));
    QCOMPARE(f.main.shownLotteries, (QStringList{QStringLiteral("Joe's Lotto"), QStringLiteral("Other")}));
    QCOMPARE(f.viewed, QStringList{ImportLog::path()});

    // A file without faults: the error pane keeps nothing of the runs before.
    if (kind != int(frmImportDelimited::Kind::Delimited)) {
        const QString clean = QStringLiteral("Date") + dateNumbers + QStringLiteral("Numbers") + lineEnd +
                              QStringLiteral("1/5/2001") + dateNumbers +
                              QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                          QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")}
                                  .join(numbers) +
                              lineEnd;
        f.prompter->queueFile(f.file(QStringLiteral("clean.txt"), clean.toUtf8()));
        QTest::mouseClick(child<QPushButton>(window, "btnSelect"), Qt::LeftButton);
        QTest::mouseClick(importButton, Qt::LeftButton);
        QCOMPARE(f.prompter->messages().last(),
                 QStringLiteral("Importation was successful. 1 drawing was stored."));
        QCOMPARE(child<QPlainTextEdit>(window, "txtLog")->toPlainText(), QString());
        QVERIFY(!child<QPushButton>(window, "btnCopy")->isEnabled());
    }
}

// The placeholder row takes the Import button away, so an import never goes to the lottery
// chosen before; choosing a lottery again gives it back.
void TestImportWindows::noLotteryNoImport()
{
    Fixture f;
    frmImportDelimited window{frmImportDelimited::Kind::CSV};
    window.show();
    auto *picker = child<QComboBox>(window, "popSelectLottery");
    auto *importButton = child<QPushButton>(window, "btnImport");
    QCOMPARE(child<QLineEdit>(window, "txtSample")->text(), QStringLiteral("08/02/1999,"));
    QVERIFY(!child<QPushButton>(window, "btnSelect")->isEnabled());
    picker->setCurrentText(QStringLiteral("Joe's Lotto"));
    f.prompter->queueFile(f.file(QStringLiteral("one.csv"), "08/02/1999,1,2,3,4,5,6\n"));
    QTest::mouseClick(child<QPushButton>(window, "btnSelect"), Qt::LeftButton);
    QVERIFY(importButton->isEnabled());
    picker->setCurrentIndex(0);
    QVERIFY(!importButton->isEnabled());
    QVERIFY(!child<QPushButton>(window, "btnSelect")->isEnabled());
    picker->setCurrentText(QStringLiteral("Other"));
    QVERIFY(importButton->isEnabled());
    QTest::mouseClick(importButton, Qt::LeftButton);
    QCOMPARE(f.prompter->messages(),
             QStringList{QStringLiteral("Importation was successful. 1 drawing was stored.")});
    QCOMPARE(rows(QStringLiteral("L001")), QStringList{QStringLiteral("1999-08-02 2100 1-2-3-4-5-6")});
    QCOMPARE(rows(QStringLiteral("L000")), QStringList());
    QVERIFY(readLog().endsWith(QStringLiteral(": Importation was successful. 1 drawing was stored.\n")));

    // A lottery past the shared limit on numbers per drawing is refused when it is chosen.
    FixtureDatabase::Lottery wide;
    wide.name = QStringLiteral("Wide");
    wide.table = QStringLiteral("L002");
    wide.numbersDrawn = 120;
    wide.maxPool = 200; // a pool that holds them: the row itself is one a lottery can have
    QVERIFY(f.fx.addLottery(wide));
    frmImportDelimited other{frmImportDelimited::Kind::Tab};
    other.show();
    child<QComboBox>(other, "popSelectLottery")->setCurrentText(QStringLiteral("Wide"));
    QCOMPARE(f.prompter->messages().last(), DrawingLimits::tooManyNumbersMessage(QStringLiteral("Wide"), 120));
    QVERIFY(!child<QPushButton>(other, "btnSelect")->isEnabled());
}

// A bad line in the middle of a fixed-width file is reported and the lines after it are
// still stored; the layout must be complete before anything is read.
void TestImportWindows::fixedWidthGoesPastABadLine()
{
    Fixture f;
    frmImportFixed window;
    window.show();
    auto *picker = child<QComboBox>(window, "popSelectLottery");
    auto *importButton = child<QPushButton>(window, "btnImport");
    QVERIFY(!child<QPushButton>(window, "btnSelect")->isEnabled());
    picker->setCurrentText(QStringLiteral("Joe's Lotto"));
    auto *field = child<QComboBox>(window, "popField");
    QCOMPARE(field->count(), 6);
    f.prompter->queueFile(f.file(QStringLiteral("fixed.txt"),
                                 "08/02/1999 01 12 23 34 45 48\n"
                                 "8/9/99     02 13 24 35 46 07\n"
                                 "13/02/1999 01 02 03 04 05 06\n"
                                 "08/16/1999 03 04 05 06 07 08\n"));
    QTest::mouseClick(child<QPushButton>(window, "btnSelect"), Qt::LeftButton);
    QVERIFY(importButton->isEnabled());

    // Nothing defined yet: the import says what is missing and reads nothing.
    QTest::mouseClick(importButton, Qt::LeftButton);
    QVERIFY(f.prompter->messages().last().startsWith(
        QStringLiteral("You need to enter the Date starting position.\nYou need to enter the Date length.\nField #1 "
                       "is missing both the starting position and length.")));

    QVERIFY(defineSixNumberLayout(window));
    field->setCurrentIndex(2);
    QCOMPARE(child<QLineEdit>(window, "txtStartPos")->text(), QStringLiteral("18"));

    GlobalModule::settings.Conflict = QStringLiteral("APPEND");
    QVERIFY(f.env.makeFile(QStringLiteral("Documents/Quorvane v8 Files/Logs/import.txt"), "earlier\n").size());
    QTest::mouseClick(importButton, Qt::LeftButton);
    QCOMPARE(rows(QStringLiteral("L000")), (QStringList{QStringLiteral("1999-08-02 2100 1-12-23-34-45-48"),
                                                        QStringLiteral("1999-08-09 2100 2-13-24-35-46-7"),
                                                        QStringLiteral("1999-08-16 2100 3-4-5-6-7-8")}));
    const QString log = readLog();
    QVERIFY2(log.startsWith(QStringLiteral("earlier\n")), qPrintable(log));
    QVERIFY(log.contains(QStringLiteral(": Invalid date: \"13/02/1999\" (input line #3: ")));
    // No pointer to a menu item that does not exist: the question names the log itself.
    const Question closing = lastQuestion(*f.prompter);
    QVERIFY2(closing.message.endsWith(
                 QStringLiteral("match the format of the input file.\n\n3 drawings were stored; 1 of 4 "
                                "lines was not stored.")),
             qPrintable(closing.message));
    QVERIFY(closing.explanation.contains(QDir::toNativeSeparators(ImportLog::path())));
    QVERIFY(importButton->isEnabled());
    QCOMPARE(f.main.shownLotteries, QStringList{QStringLiteral("Joe's Lotto")});
}

// Every import window opens on the lottery the main window shows, ready for a file.
void TestImportWindows::opensOnTheMainWindowsLottery_data()
{
    QTest::addColumn<int>("kind"); // -1: fixed width
    QTest::newRow("delimited") << int(frmImportDelimited::Kind::Delimited);
    QTest::newRow("csv") << int(frmImportDelimited::Kind::CSV);
    QTest::newRow("tab") << int(frmImportDelimited::Kind::Tab);
    QTest::newRow("fixed width") << -1;
}
void TestImportWindows::opensOnTheMainWindowsLottery()
{
    QFETCH(int, kind);
    Fixture f;
    f.main.chosen = QStringLiteral("Other");
    const std::unique_ptr<QWidget> window = openImportWindow(kind);
    QCOMPARE(child<QComboBox>(*window, "popSelectLottery")->currentText(), QStringLiteral("Other"));
    QVERIFY(child<QPushButton>(*window, "btnSelect")->isEnabled());
    QCOMPARE(f.prompter->messages(), QStringList());
}

void TestImportWindows::nothingImportedSaysWhatTheFileLacks_data()
{
    QTest::addColumn<frmImportDelimited::Kind>("kind");
    QTest::addColumn<int>("lotteryType");
    QTest::addColumn<int>("numbersDrawn");
    QTest::addColumn<QByteArray>("lines"); // after the header
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("firstError");
    QTest::newRow("bonus column missing")
        << frmImportDelimited::Kind::CSV << 1 << 7 << QByteArray("08/02/1999,1,2,3,4,5,6\n08/09/1999,7,8,9,10,11,12\n")
        << QStringLiteral(
               "Nothing was imported: the lines of the file have 6 numbers, but \"Bonus Lotto\" draws 7: "
               "the bonus number is missing. Add the bonus number as the last column of every line (or "
               "choose a lottery without a bonus number), then import again.")
        << QStringLiteral("Input line #2: \"08/02/1999,1,2,3,4,5,6\" is missing number 7.");
    QTest::newRow("numbers missing")
        << frmImportDelimited::Kind::CSV << 0 << 6 << QByteArray("08/02/1999,1,2,3,4\n08/09/1999,7,8,9,10\n")
        << QStringLiteral(
               "Nothing was imported: the lines of the file have 4 numbers, but \"Bonus Lotto\" draws 6. "
               "Check that the file holds this lottery's drawings and that the settings match its "
               "format, then import again.")
        << QStringLiteral("Input line #2: \"08/02/1999,1,2,3,4\" is missing number 5.");
    QTest::newRow("dates in another order")
        << frmImportDelimited::Kind::CSV << 0 << 6 << QByteArray("1999-08-02,1,2,3,4,5,6\n")
        << QStringLiteral(
               "Nothing was imported: no line of the file has a date that the chosen date format and "
               "separator read. Choose the ones the file uses, then import again.")
        << QStringLiteral("Input line #2: \"1999-08-02,1,2,3,4,5,6\" appears to have an invalid date: ");
    QTest::newRow("number too long")
        << frmImportDelimited::Kind::CSV << 0 << 6 << QByteArray("08/02/1999,1,2,3,4,5,1234567890\n")
        << QStringLiteral(
               "Nothing was imported: no line of the file could be stored. Make sure your settings match "
               "the format of the input file, then import again.")
        << QStringLiteral(
               "Input line #2: \"08/02/1999,1,2,3,4,5,1234567890\" has number 6 too long: a number has "
               "at most 9 digits.");
    QTest::newRow("semicolons where the window reads commas")
        << frmImportDelimited::Kind::CSV << 0 << 6 << QByteArray("31.01.2024;7;10;15;20;25;30\n")
        << QStringLiteral(
               "Nothing was imported: no line of the file holds the separator this window reads between "
               "the date and the numbers and between the numbers (, [comma]). For a file that separates "
               "them by another character, use Import Delimited Text File, where you choose the "
               "separators the file uses.")
        << QStringLiteral("Input line #2: \"31.01.2024;7;10;15;20;25;30\" appears to have an invalid date: ");
    QTest::newRow("commas where a TAB is chosen")
        << frmImportDelimited::Kind::Delimited << 0 << 6 << QByteArray("08/02/1999,1,2,3,4,5,6\n")
        << QStringLiteral(
               "Nothing was imported: no line of the file holds the separator chosen between the date and "
               "the numbers ([tab]). Choose the one the file uses, then import again.")
        << QStringLiteral("Invalid date: \"08/02/1999,1,2,3,4,5,6\" (input line #2: \"08/02/1999,1,2,3,4,5,6\")");
}

// A file of which no line can be stored says so, and in one sentence what the file lacks
// for the chosen lottery (first the separator the window reads, when no line holds it); the
// lines are numbered as the file numbers them, header included.
void TestImportWindows::nothingImportedSaysWhatTheFileLacks()
{
    QFETCH(frmImportDelimited::Kind, kind);
    QFETCH(int, lotteryType);
    QFETCH(int, numbersDrawn);
    QFETCH(QByteArray, lines);
    QFETCH(QString, message);
    QFETCH(QString, firstError);
    Fixture f;
    FixtureDatabase::Lottery bonus;
    bonus.name = QStringLiteral("Bonus Lotto");
    bonus.table = QStringLiteral("L002");
    bonus.lotteryType = lotteryType;
    bonus.numbersDrawn = numbersDrawn;
    bonus.minBonus1 = 1;
    bonus.maxBonus1 = 10;
    QVERIFY(f.fx.addLottery(bonus));
    frmImportDelimited window{kind};
    window.show();
    child<QComboBox>(window, "popSelectLottery")->setCurrentText(QStringLiteral("Bonus Lotto"));
    child<QCheckBox>(window, "chkIgnore")->setChecked(true);
    f.prompter->queueFile(f.file(QStringLiteral("six.csv"), "Date,N1,N2,N3,N4,N5,N6\n" + lines));
    QTest::mouseClick(child<QPushButton>(window, "btnSelect"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(window, "btnImport"), Qt::LeftButton);

    QCOMPARE(rows(QStringLiteral("L002")), QStringList());
    QCOMPARE(lastQuestion(*f.prompter).message, message);
    QCOMPARE(f.prompter->messages(), QStringList());
    if (const auto *pane = window.findChild<QPlainTextEdit *>(QStringLiteral("txtLog"))) {
        QVERIFY2(pane->toPlainText().startsWith(firstError), qPrintable(pane->toPlainText()));
        QVERIFY2(readLog().startsWith(firstError), qPrintable(readLog()));
    } else {
        // A window without an error pane stamps every line of its log with the time.
        QVERIFY2(readLog().contains(firstError), qPrintable(readLog()));
    }
}

// The pane lists the lines the outcome keeps and says how many more the log lists; the log
// lists every one.
void TestImportWindows::errorPaneListsTheFirstLines()
{
    Fixture f;
    frmImportDelimited window{frmImportDelimited::Kind::CSV};
    window.show();
    child<QComboBox>(window, "popSelectLottery")->setCurrentText(QStringLiteral("Joe's Lotto"));
    QByteArray lines;
    const int count = ImportOutcome::KeptIssues + 500;
    for (int line = 0; line < count; ++line)
        lines += QDate(1990, 1, 1).addDays(line).toString(QStringLiteral("MM/dd/yyyy")).toLatin1() + ",1,2,3,4,5\n";
    f.prompter->queueFile(f.file(QStringLiteral("five.csv"), lines));
    QTest::mouseClick(child<QPushButton>(window, "btnSelect"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(window, "btnImport"), Qt::LeftButton);
    const QString pane = child<QPlainTextEdit>(window, "txtLog")->toPlainText();
    QCOMPARE(pane.count(QStringLiteral(" is missing number 6.")), ImportOutcome::KeptIssues);
    QVERIFY2(pane.endsWith(QStringLiteral("… and 500 more lines were not stored, which the import log \"%1\" lists.")
                               .arg(QDir::toNativeSeparators(ImportLog::path()))),
             qPrintable(pane.right(300)));
    QCOMPARE(readLog().count(QStringLiteral(" is missing number 6.")), count);
}

// A database that cannot take more (SQLite's page limit stands in for a full disk) stops
// the import at once with the database's reason, counts the drawings the earlier groups
// stored for good, and keeps the lines logged so far.
void TestImportWindows::fullDatabaseStopsTheImport()
{
    Fixture f;
    QByteArray file = "Date,Numbers\n";
    const QDate first(1990, 1, 1);
    for (int i = 0; i < 6000; ++i)
        file += first.addDays(i).toString(QStringLiteral("MM/dd/yyyy")).toLatin1() + ",1,2,3,4,5,6\n";
    file.replace("01/03/1990,1,2,3,4,5,6", "01/03/1990,1,2,3"); // line 4: reported, not stored
    Database &db = *GlobalModule::db();
    const auto pages = db.SQLSelect(QStringLiteral("pragma page_count"));
    QVERIFY(pages);
    QVERIFY(db.SQLExecute(QStringLiteral("pragma max_page_count = %1").arg(pages->IdxField(1).toInt() + 50)));

    frmImportDelimited window{frmImportDelimited::Kind::CSV};
    window.show();
    child<QComboBox>(window, "popSelectLottery")->setCurrentText(QStringLiteral("Joe's Lotto"));
    child<QCheckBox>(window, "chkIgnore")->setChecked(true);
    f.prompter->queueFile(f.file(QStringLiteral("long.csv"), file));
    QTest::mouseClick(child<QPushButton>(window, "btnSelect"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(window, "btnImport"), Qt::LeftButton);

    const auto stored = db.SQLSelect(QStringLiteral("select count(*) from L000"));
    QVERIFY(stored);
    const int count = stored->IdxField(1).toInt();
    QVERIFY2(count > 0 && count < 5999 && count % 2000 == 0, qPrintable(QString::number(count)));
    QCOMPARE(f.prompter->requestsOf(ScriptedPrompter::Kind::Ask).size(), 1);
    QCOMPARE(f.prompter->messages(), QStringList());
    const QString message = lastQuestion(*f.prompter).message;
    const QString stop =
        ImportRules::Count(count) + QStringLiteral(" of 6,000 drawings were stored; then the import "
                                                   "stopped at line ");
    QVERIFY2(message.startsWith(stop), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral(", because the database reports: database or disk is full.")),
             qPrintable(message));
    const QStringList log = readLog().split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(log.size(), 2);
    QVERIFY(log.first().startsWith(QStringLiteral("Input line #4: ")));
    QVERIFY(log.last().startsWith(stop));
    QVERIFY(!db.InTransaction());
}

// A database the program may only read refuses the first drawing, and with it the import:
// one message, not one a line.
void TestImportWindows::readOnlyDatabaseGivesOneMessage()
{
    Fixture f;
    Database &db = *GlobalModule::db();
    const QString path = db.path();
    QVERIFY(db.Connect(path, false, true));
    frmImportDelimited window{frmImportDelimited::Kind::CSV};
    window.show();
    child<QComboBox>(window, "popSelectLottery")->setCurrentText(QStringLiteral("Joe's Lotto"));
    f.prompter->queueFile(f.file(QStringLiteral("three.csv"),
                                 "08/02/1999,1,2,3,4,5,6\n08/09/1999,1,2,3,4,5,6\n08/16/1999,1,2,3,4,5,6\n"));
    QTest::mouseClick(child<QPushButton>(window, "btnSelect"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(window, "btnImport"), Qt::LeftButton);

    QCOMPARE(f.prompter->requestsOf(ScriptedPrompter::Kind::Ask).size(), 1);
    const QString message = lastQuestion(*f.prompter).message;
    QVERIFY2(message.startsWith(
                 QStringLiteral("None of the file's 3 drawings was stored: the import stopped at line "
                                "1, because the database reports: attempt to write a readonly "
                                "database")),
             qPrintable(message));
    QCOMPARE(child<QPlainTextEdit>(window, "txtLog")->toPlainText(), QString());
    QVERIFY(db.Connect(path, false));
    QCOMPARE(rows(QStringLiteral("L000")), QStringList());
}

// A log that cannot be written (a full disk) is told, with the system's reason, instead of
// being named as the place to look.
void TestImportWindows::unwritableLogIsTold()
{
    Fixture f;
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("This system has no /dev/full to stand in for a full disk");
    const QString log = ImportLog::path();
    QVERIFY(QDir().mkpath(QFileInfo(log).absolutePath()));
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), log));
    frmImportDelimited window{frmImportDelimited::Kind::CSV};
    window.show();
    child<QComboBox>(window, "popSelectLottery")->setCurrentText(QStringLiteral("Joe's Lotto"));
    f.prompter->queueFile(
        f.file(QStringLiteral("bad.csv"), "08/02/1999,1,2,3,4,5,6\n13/13/1999,1,2,3,4,5,6\n"));
    QTest::mouseClick(child<QPushButton>(window, "btnSelect"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(window, "btnImport"), Qt::LeftButton);

    const Question closing = lastQuestion(*f.prompter);
    QCOMPARE(closing.message,
             QStringLiteral("Not everything was imported; one error was found. Please review the "
                            "error log.\n\n1 drawing was stored; 1 of 2 lines was not stored."));
    QVERIFY2(closing.explanation.startsWith(QStringLiteral("The import log \"%1\" could not be written: ")
                                                .arg(QDir::toNativeSeparators(log))),
             qPrintable(closing.explanation));
    QVERIFY(closing.alternateCaption.isEmpty());
    QCOMPARE(rows(QStringLiteral("L000")), QStringList{QStringLiteral("1999-08-02 2100 1-2-3-4-5-6")});
}

void TestImportWindows::readsEveryUnicodeForm_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QString text = QStringLiteral("08/02/1999,1,2,3,4,5,6\r\n08/09/1999,7,8,9,10,11,12\r\n");
    QByteArray little("\xFF\xFE"), big("\xFE\xFF");
    for (const QChar c : text) {
        little += char(c.unicode() & 0xff);
        little += char(c.unicode() >> 8);
        big += char(c.unicode() >> 8);
        big += char(c.unicode() & 0xff);
    }
    QTest::newRow("UTF-16, little end first") << little;
    QTest::newRow("UTF-16, big end first") << big;
    QTest::newRow("UTF-8 with a byte-order mark") << "\xEF\xBB\xBF" + text.toUtf8();
}

// A file saved as "Unicode" text, or as UTF-8 with a byte-order mark, is previewed and
// imported as its text; its first line too.
void TestImportWindows::readsEveryUnicodeForm()
{
    QFETCH(QByteArray, bytes);
    Fixture f;
    frmImportDelimited window{frmImportDelimited::Kind::CSV};
    window.show();
    child<QComboBox>(window, "popSelectLottery")->setCurrentText(QStringLiteral("Joe's Lotto"));
    f.prompter->queueFile(f.file(QStringLiteral("unicode.csv"), bytes));
    QTest::mouseClick(child<QPushButton>(window, "btnSelect"), Qt::LeftButton);
    QCOMPARE(child<QPlainTextEdit>(window, "txtActualSample")->toPlainText(),
             QStringLiteral("08/02/1999,1,2,3,4,5,6\n08/09/1999,7,8,9,10,11,12\n"));
    QTest::mouseClick(child<QPushButton>(window, "btnImport"), Qt::LeftButton);
    QCOMPARE(f.prompter->messages(),
             QStringList{QStringLiteral("Importation was successful. 2 drawings were stored.")});
    QCOMPARE(rows(QStringLiteral("L000")), (QStringList{QStringLiteral("1999-08-02 2100 1-2-3-4-5-6"),
                                                        QStringLiteral("1999-08-09 2100 7-8-9-10-11-12")}));
}

QTEST_MAIN(TestImportWindows)
// A refused line opens the transaction it is refused in; the import must still end outside
// any transaction, so that the other connections (a suggestion run's worker) can write at
// once: a file whose every line is already stored, and one whose refused line comes right
// after a full group of 2,000 was committed, in every import window.
void TestImportWindows::importEndsOutsideATransaction_data()
{
    QTest::addColumn<int>("kind"); // -1: fixed width
    QTest::addColumn<int>("newLines");
    const QList<std::pair<const char *, int>> windows = {{"delimited", int(frmImportDelimited::Kind::Delimited)},
                                                         {"csv", int(frmImportDelimited::Kind::CSV)},
                                                         {"tab", int(frmImportDelimited::Kind::Tab)},
                                                         {"fixed width", -1}};
    for (const auto &[name, kind] : windows) {
        QTest::addRow("%s, every line stored before", name) << kind << 0;
        QTest::addRow("%s, 2,000 new lines, then one stored before", name) << kind << 2000;
    }
}

void TestImportWindows::importEndsOutsideATransaction()
{
    QFETCH(int, kind);
    QFETCH(int, newLines);
    Fixture f;
    // The character after the date, then the one between numbers.
    const QString separators = kind == int(frmImportDelimited::Kind::Delimited) ? QStringLiteral("\t-")
                               : kind == int(frmImportDelimited::Kind::CSV)   ? QStringLiteral(",,")
                               : kind == int(frmImportDelimited::Kind::Tab)   ? QStringLiteral("\t\t")
                                                                              : QStringLiteral("  ");
    const auto line = [&](const QDate &date) {
        QStringList numbers;
        for (int n = 1; n <= 6; ++n)
            numbers << (kind < 0 ? QStringLiteral("0%1").arg(n) : QString::number(n));
        return date.toString(QStringLiteral("MM/dd/yyyy")) + separators.at(0) + numbers.join(separators.at(1)) + u'\n';
    };
    const QDate stored(1990, 1, 1);
    for (int i = 0; i < 3; ++i)
        QVERIFY(f.fx.addDrawing(QStringLiteral("L000"), stored.addDays(i).toString(Qt::ISODate),
                                QStringLiteral("2100"), {1, 2, 3, 4, 5, 6}));
    QString text;
    for (int i = 0; i < newLines; ++i)
        text += line(QDate(2000, 1, 1).addDays(i));
    for (int i = newLines ? 2 : 0; i < 3; ++i)
        text += line(stored.addDays(i));

    QVERIFY(importIntoJoesLotto(f, kind, text));

    QCOMPARE(rows(QStringLiteral("L000")).size(), 3 + newLines);
    QVERIFY(!GlobalModule::db()->InTransaction());
    Database other;
    QVERIFY(other.Connect(f.fx.path()));
    QVERIFY2(other.SQLExecute(QStringLiteral("insert into L001 (DRAWDATE, DRAWTIME, N1, N2, N3, N4, N5, N6) "
                                             "values ('2020-01-01', '2100', 1, 2, 3, 4, 5, 6)")) &&
                 other.Commit(),
             qPrintable(other.ErrorMessage()));
}

// A line whose drawing is stored already leaves it as it was and is no error: the import is
// successful, without a beep or a warning, and counts what it stored and what was there.
// The numbers are stored as the file gives them; the closing message and the log count the
// drawings whose numbers lie outside the lottery's pools and those that hold one twice.
void TestImportWindows::messageCountsDrawingsStoredAsGiven_data()
{
    QTest::addColumn<int>("type");        // LOTTERYTYPE of the lottery imported into
    QTest::addColumn<int>("numbers");     // NUMBERSDRAWN, all from 1 to 49 but the pick-3's 0 to 9
    QTest::addColumn<QStringList>("lines"); // CSV lines
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("named"); // what one line of the log says of a drawing stored as given
    const QString tail = QStringLiteral(" They are stored as the file gives them: check that the file holds "
                                        "this lottery's drawings and that the settings read its columns.");
    // Over a group of the import's commits: ten drawings within the pools, then numbers from
    // 50 to 99, every hundredth with its first number twice.
    QStringList big;
    const QDate first(2000, 1, 1);
    for (int i = 0; i < 2000; ++i) {
        QStringList numbers;
        for (int j = 0; j < 6; ++j)
            numbers << QString::number(i < 10 ? j + 1 : 50 + (i * 6 + j) % 50);
        if (i >= 10 && i % 100 == 0)
            numbers[5] = numbers[0];
        big << first.addDays(i).toString(QStringLiteral("M/d/yyyy")) + u',' + numbers.join(u',');
    }
    QTest::newRow("numbers 50 to 99 into a 6/49")
        << 0 << 6 << big
        << QStringLiteral("Importation was successful. 2,000 drawings were stored. Of the drawings stored, 1,990 "
                          "hold numbers outside the pools of this lottery and 19 hold a number twice.") +
               tail
        << QStringList{u"although number 1, 50, lies outside its pool of 1 to 49 and it holds 50 twice"_s,
                       u"line #101: \"4/10/2000,50,51,52,53,54,50\""_s};
    QTest::newRow("keno numbers into a pick-3, whose digits repeat")
        << 3 << 3 << QStringList{u"1/2/2001,19,20,5"_s, u"1/3/2001,5,5,9"_s, u"1/4/2001,0,3,20"_s}
        << QStringLiteral("Importation was successful. 3 drawings were stored. Of the drawings stored, 2 hold "
                          "numbers outside the pools of this lottery.") +
               tail
        << QStringList{u"although number 3, 20, lies outside its pool of 0 to 9"_s, u"line #3: \"1/4/2001,0,3,20\""_s};
    QTest::newRow("a bonus ball of its own drum may equal a main number")
        << 1 << 6 << QStringList{u"1/2/2001,1,2,3,4,5,1"_s, u"1/3/2001,1,2,3,4,5,11"_s}
        << QStringLiteral("Importation was successful. 2 drawings were stored. Of the drawings stored, 1 holds a "
                          "number outside the pools of this lottery.") +
               tail
        << QStringList{u"although number 6, 11, lies outside its pool of 1 to 10"_s, u"line #2: "_s};
    QTest::newRow("with a line not stored")
        << 0 << 6 << QStringList{u"1/2/2001,1,2,3,4,5,5"_s, u"1/33/2001,1,2,3,4,5,6"_s}
        << QStringLiteral("Not everything was imported; one error was found. Please review the error log.\n\n1 "
                          "drawing was stored; 1 of 2 lines was not stored. Of the drawings stored, 1 holds a "
                          "number twice.") +
               tail
        << QStringList{u"although it holds 5 twice"_s, u"line #1: \"1/2/2001,1,2,3,4,5,5\""_s};
}

void TestImportWindows::messageCountsDrawingsStoredAsGiven()
{
    QFETCH(int, type);
    QFETCH(int, numbers);
    QFETCH(QStringList, lines);
    QFETCH(QString, message);
    QFETCH(QStringList, named);
    Fixture f;
    FixtureDatabase::Lottery target;
    target.name = QStringLiteral("Target");
    target.table = QStringLiteral("L002");
    target.lotteryType = type;
    target.numbersDrawn = target.numbersPlayed = numbers;
    if (type == 3)
        target.minPool = 0, target.maxPool = 9;
    if (type == 1)
        target.minBonus1 = 1, target.maxBonus1 = 10;
    QVERIFY(f.fx.addLottery(target));
    frmImportDelimited window(frmImportDelimited::Kind::CSV);
    window.show();
    child<QComboBox>(window, "popSelectLottery")->setCurrentText(target.name);
    f.prompter->queueFile(f.file(QStringLiteral("drawings.csv"), lines.join(u'\n').toUtf8()));
    QTest::mouseClick(child<QPushButton>(window, "btnSelect"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(window, "btnImport"), Qt::LeftButton);

    const bool allStored = message.startsWith(QStringLiteral("Importation"));
    QCOMPARE(allStored ? f.prompter->messages().value(0) : lastQuestion(*f.prompter).message, message);
    // The numbers as the file gives them.
    QCOMPARE(rows(target.table).size(), lines.size() - (allStored ? 0 : 1));
    QCOMPARE(rows(target.table).first().section(u' ', 2), lines.first().section(u',', 1).replace(u',', u'-'));
    const QString asGiven = message.mid(message.indexOf(QStringLiteral("Of the drawings stored")));
    // A success's stamped line says it; otherwise a line of its own follows the lines not stored.
    QVERIFY2(readLog().contains((allStored ? QStringLiteral(": ") + message : u'\n' + asGiven) + u'\n'),
             qPrintable(readLog()));
    // Each of those drawings is named, as a line not stored is.
    QVERIFY2(logLineHolds(named), qPrintable(readLog()));
}

void TestImportWindows::drawingsStoredAlreadyAreNoError_data()
{
    QTest::addColumn<int>("kind"); // -1: fixed width
    QTest::addColumn<int>("storedBefore");
    QTest::addColumn<QString>("message");
    const QString again =
        QStringLiteral("Importation was successful. Every drawing in the file is already stored "
                       "in \"Joe's Lotto\": 0 drawings were stored; 300 were already stored.");
    const QString last =
        QStringLiteral("Importation was successful. 299 drawings were stored; 1 was already stored.");
    QTest::newRow("csv, the same file again") << int(frmImportDelimited::Kind::CSV) << 300 << again;
    QTest::newRow("fixed width, the same file again") << -1 << 300 << again;
    QTest::newRow("csv, the last drawing stored before") << int(frmImportDelimited::Kind::CSV) << 1 << last;
    QTest::newRow("delimited, the last drawing stored before")
        << int(frmImportDelimited::Kind::Delimited) << 1 << last;
}

void TestImportWindows::drawingsStoredAlreadyAreNoError()
{
    QFETCH(int, kind);
    QFETCH(int, storedBefore);
    QFETCH(QString, message);
    Fixture f;
    const QString separators = kind == int(frmImportDelimited::Kind::Delimited) ? QStringLiteral("\t-")
                               : kind < 0                                       ? QStringLiteral("  ")
                                                                                : QStringLiteral(",,");
    QString text;
    const QDate first(1990, 1, 1);
    for (int i = 0; i < 300; ++i) {
        const QDate date = first.addDays(i);
        if (i >= 300 - storedBefore)
            QVERIFY(f.fx.addDrawing(QStringLiteral("L000"), date.toString(Qt::ISODate),
                                    QStringLiteral("2100"), {1, 2, 3, 4, 5, 6}));
        text += date.toString(QStringLiteral("MM/dd/yyyy")) + separators.at(0) +
                QStringList{QStringLiteral("09"), QStringLiteral("08"), QStringLiteral("07"),
                            QStringLiteral("06"), QStringLiteral("05"), QStringLiteral("04")}
                    .join(separators.at(1)) +
                u'\n';
    }
    QVERIFY(importIntoJoesLotto(f, kind, text));

    QCOMPARE(f.prompter->messages(), QStringList{message});
    QCOMPARE(f.prompter->beeps(), 0);
    QCOMPARE(rows(QStringLiteral("L000")).size(), 300);
    QCOMPARE(rows(QStringLiteral("L000")).last(), QStringLiteral("1990-10-27 2100 1-2-3-4-5-6"));
    QVERIFY2(readLog().endsWith(QStringLiteral(": ") + message + u'\n'), qPrintable(readLog()));
}

void TestImportWindows::selectRefusesWhatIsNoFile_data()
{
    NotAFile::addRows();
}

// A name that leads to no file is refused at once, with a message that names it and says what
// it is: a pipe would hold the window in open() until something writes to it, and a device
// would keep the preview reading for good. Nothing is left to import.
void TestImportWindows::selectRefusesWhatIsNoFile()
{
    QFETCH(QString, what);
    QFETCH(QString, kind);
    Fixture f;
    frmImportDelimited window{frmImportDelimited::Kind::CSV};
    window.show();
    child<QComboBox>(window, "popSelectLottery")->setCurrentText(QStringLiteral("Joe's Lotto"));
    const QString path = NotAFile::make(f.env.makeFolder(QStringLiteral("Import Files")), what, QStringLiteral("zero.csv"));
    QVERIFY(!path.isEmpty());
    f.prompter->queueFile(path);
    QElapsedTimer timer;
    timer.start();
    {
        const NotAFile::Watchdog watchdog(10, "Select Input File of what is no file");
        QTest::mouseClick(child<QPushButton>(window, "btnSelect"), Qt::LeftButton);
    }
    QCOMPARE_LT(timer.elapsed(), 1000);
    QCOMPARE(f.prompter->messages(), QStringList{QStringLiteral("\"%1\" cannot be read: it is %2, not a file.")
                                                     .arg(QDir::toNativeSeparators(path), kind)});
    QVERIFY(child<QPlainTextEdit>(window, "txtActualSample")->toPlainText().isEmpty());
    QVERIFY(!child<QPushButton>(window, "btnImport")->isEnabled());
}

// The preview shows the first lines, so it reads no more than their share of a file: a file of
// one line of 256 MB (2 GB held the window for seconds) is read a few megabytes at most.
void TestImportWindows::previewReadsTheStartOfAHugeLine()
{
    Fixture f;
    frmImportDelimited window{frmImportDelimited::Kind::CSV};
    window.show();
    child<QComboBox>(window, "popSelectLottery")->setCurrentText(QStringLiteral("Joe's Lotto"));
    const QString path = f.file(QStringLiteral("huge.csv"), "08/02/1999,1,2,3,4,5,6");
    QVERIFY(QFile::resize(path, qint64(256) << 20)); // the rest of the line a hole of zero bytes
    f.prompter->queueFile(path);
    const qint64 before = bytesReadSoFar();
    QTest::mouseClick(child<QPushButton>(window, "btnSelect"), Qt::LeftButton);
    const qint64 read = bytesReadSoFar() - before;
    QVERIFY2(read < 8 << 20, qPrintable(QString::number(read)));
    QCOMPARE(child<QPlainTextEdit>(window, "txtActualSample")->toPlainText(),
             QStringLiteral("{Line 1 is longer than 65,536 bytes and was not read.}\n"));
    QVERIFY(f.prompter->messages().isEmpty());
}

// A file imported again whose heading and one line cannot be read: the drawings read are all
// stored already, so the settings were right, and the lines refused are named by what they hold.
void TestImportWindows::secondImportOfAFileWithAHeadingSaysItWasStored_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("csv") << int(frmImportDelimited::Kind::CSV);
    QTest::newRow("delimited") << int(frmImportDelimited::Kind::Delimited);
}

void TestImportWindows::secondImportOfAFileWithAHeadingSaysItWasStored()
{
    QFETCH(int, kind);
    Fixture f;
    const bool delimited = kind == int(frmImportDelimited::Kind::Delimited);
    QString text = delimited ? u"Date\tNumbers\n"_s : u"Date,N1,N2,N3,N4,N5,N6\n"_s;
    for (const char *date : {"03/13/2026", "03/14/2026", "03/15/2026"})
        text += QString::fromLatin1(date) + (delimited ? u"\t1-2-3-4-5-6\n"_s : u",1,2,3,4,5,6\n"_s);
    text += delimited ? u"03/16/2026\t1-2-x-4-5-6\n"_s : u"03/16/2026,1,2,x,4,5,6\n"_s;
    QVERIFY(importIntoJoesLotto(f, kind, text));
    QVERIFY(importIntoJoesLotto(f, kind, text));
    QCOMPARE(rows(QStringLiteral("L000")).size(), 3);
    QCOMPARE(lastQuestion(*f.prompter).message,
             QStringLiteral("Nothing new was imported: every drawing read from the file is already stored in "
                            "\"Joe's Lotto\".\n\n0 drawings were stored; 3 were already stored; 2 of 5 lines were "
                            "not stored."));
    QVERIFY2(logLineHolds({u"line #1: \""_s, u"invalid date: \"Date\""_s}) ||
                 logLineHolds({u"line #1: \""_s, u"Invalid date: \"Date\""_s}),
             qPrintable(readLog()));
    QVERIFY2(logLineHolds({u"line #5: \""_s, u"3 that is not a whole number: \"x\""_s}) ||
                 logLineHolds({u"line #5: \""_s, u"Number 3 not a whole number: \"x\""_s}),
             qPrintable(readLog()));
}

#include "tst_importwindows.moc"
