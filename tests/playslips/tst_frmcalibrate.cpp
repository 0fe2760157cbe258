/*
 * Drives the calibration form the way a user does, through its lists and buttons, and checks what
 * it shows, prints and stores. Most tests make a private environment, change
 * GlobalModule::settings if they need to, and then open the form, which reads them as it opens.
 * Print dialogs and messages go to a scripted prompter, so a printout lands in a PDF that is read
 * back as pixels. Offsets follow one rule: the place where the crosshair is printed, 2 inches or
 * 50 mm from the edges, less the length the user measured.
 */
#include "core/Features.h"
#include "core/Defaults.h"
#include "core/GlobalModule.h"
#include "core/Preferences.h"
#include "playslips/ui/frmCalibrate.h"
#include "support/FindControl.h"
#include "support/PdfText.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "support/TestLocale.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int kDotsPerInch = 300;   // how finely the printed page is read back
constexpr int kPdfResolution = 1200; // the printer dots of a PDF printout

std::unique_ptr<frmCalibrate> openCalibrate()
{
    auto w = std::make_unique<frmCalibrate>();
    // The unique_ptr owns the form. OK and Cancel close it, and a form that deleted itself on
    // closing would be deleted twice and could not be asked whether it is still visible.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    return w;
}

// Picks an item by its exact text. If the list lacks it, the failure is recorded and this helper
// returns with the choice unchanged; the calling test carries on from there.
void choose(QWidget &w, const QString &list, const QString &item)
{
    auto *pop = child<QComboBox>(w, list);
    const int row = pop->findText(item);
    QVERIFY2(row >= 0, qPrintable(list + u": no item "_s + item));
    pop->setCurrentIndex(row);
}

void click(QWidget &w, const QString &button)
{
    QTest::mouseClick(child<QPushButton>(w, button), Qt::LeftButton);
}

QString shown(QWidget &w, const QString &list)
{
    return child<QComboBox>(w, list)->currentText();
}

// Reads the name the form notes on the label, not the pixels, so it works without the picture
// files in the test's folder.
QString picture(QWidget &w)
{
    return child<QLabel>(w, u"imgMain"_s)->property("picture").toString();
}

// Sends the enter or leave event straight to the control, so the result does not depend on where
// the real pointer is or whether the window is in front.
void point(QWidget *control, bool entering)
{
    if (entering) {
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), control->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(control, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(control, &leave);
    }
}

} // namespace

Q_DECLARE_METATYPE(CalibrationUnit)

class tst_frmCalibrate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Fixes the number form, so that texts such as 50.0 match whatever locale the machine has.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Runs after each test and each data row, and takes back the flag that makeEnvironment()
    // raises.
    void cleanup() { GlobalModule::PrefsLoaded = false; }
    void opensOnTheConfirmedChoices_data();
    void opensOnTheConfirmedChoices();
    void crosshairLandsWhereTheDotsGo_data();
    void crosshairLandsWhereTheDotsGo();
    void cancelledPrintDialogPrintsNothing();
    void okStoresAndWritesPreferences_data();
    void okStoresAndWritesPreferences();
    void listsShowTheUserNumberForm_data();
    void listsShowTheUserNumberForm();
    void unchosenMeasurementStoresNothing();
    void cancelKeepsTheStoredCalibration();
    void okWithoutMeasuringKeepsThePrintedPlace_data();
    void okWithoutMeasuringKeepsThePrintedPlace();
    void unitChangeConvertsTheLengths_data();
    void unitChangeConvertsTheLengths();
    void pointerChangesPictureAndText();
    void helpOpensItsPage();
    void registeredUnderItsName();

private:
    // A private data folder with a preferences folder, and the settings a start gives.
    std::unique_ptr<TempEnvironment> makeEnvironment()
    {
        auto env = std::make_unique<TempEnvironment>();
        GlobalModule::ApplyDefaults();
        env->makeFolder(u"Documents/Quorvane v8 Files/Preferences"_s);
        GlobalModule::PrefsLoaded = true;
        return env;
    }
};

void tst_frmCalibrate::opensOnTheConfirmedChoices_data()
{
    QTest::addColumn<int>("unitRow");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("unitText");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("calibrated");
    // Before the first calibration the lists start where the crosshair is printed, whatever
    // row the settings hold; afterwards at the lengths last measured.
    QTest::newRow("start-up settings") << 2 << 50 << u"Millimeters"_s << u"50.0"_s << u"mm"_s << false;
    // The stored row 50 would be 1.00 in the decimal list. Without a calibration it is passed over
    // for 2.00, where the crosshair is printed.
    QTest::newRow("not calibrated, decimal inches")
        << 0 << 50 << u"Inches (decimal)"_s << u"2.00"_s << u"In."_s << false;
    QTest::newRow("not calibrated, fractional inches")
        << 1 << 50 << u"Inches (fractional)"_s << u"2"_s << u"In."_s << false;
    // The millimetre list starts at 10.0 and goes up by 0.5, so row 50 is 10.0 + 50 x 0.5 = 35.0.
    QTest::newRow("measured millimetres") << 2 << 50 << u"Millimeters"_s << u"35.0"_s << u"mm"_s << true;
    // The decimal list starts at 0.50 in steps of 0.01, so row 149 is 1.99.
    QTest::newRow("decimal inches") << 0 << 149 << u"Inches (decimal)"_s << u"1.99"_s << u"In."_s << true;
    // The fractional list starts at 1/2 in steps of 1/64: row 95 is 32/64 + 95/64 = 127/64, or
    // 1-63/64.
    QTest::newRow("fractional inches") << 1 << 95 << u"Inches (fractional)"_s << u"1-63/64"_s << u"In."_s
                                       << true;
    // A unit row that does not exist falls back to millimetres, and the length row is then read in
    // that list.
    QTest::newRow("damaged unit row") << 9 << 50 << u"Millimeters"_s << u"35.0"_s << u"mm"_s << true;
}

void tst_frmCalibrate::opensOnTheConfirmedChoices()
{
    QFETCH(int, unitRow);
    QFETCH(int, row);
    QFETCH(QString, unitText);
    QFETCH(QString, length);
    QFETCH(QString, caption);
    QFETCH(bool, calibrated);
    // Declared before the form here and in the tests below, so that the folders outlive the window
    // that uses them.
    auto env = makeEnvironment();
    GlobalModule::settings.Calibrated = calibrated;
    GlobalModule::settings.CalUOMLI = unitRow;
    GlobalModule::settings.CalLIH = row;
    GlobalModule::settings.CalLIV = row;

    auto w = openCalibrate();
    QCOMPARE(w->windowTitle(), u"Calibrate Printer"_s);
    QCOMPARE(shown(*w, u"popUOM"_s), unitText);
    QCOMPARE(shown(*w, u"popHorDim"_s), length);
    QCOMPARE(shown(*w, u"popVerDim"_s), length);
    QCOMPARE(child<QLabel>(*w, u"labUOM0"_s)->text(), caption);
    QCOMPARE(child<QLabel>(*w, u"labUOM1"_s)->text(), caption);
    QCOMPARE(shown(*w, u"popXHairThickness"_s), u"10"_s);
    QCOMPARE(child<QComboBox>(*w, u"popXHairThickness"_s)->count(), 50);
    QCOMPARE(picture(*w), u"PC1"_s);
    QVERIFY(child<QLabel>(*w, u"labMain"_s)->text().startsWith(u"Press the print button"_s));
}

// The page is read back at 300 pixels per inch: the crosshair's lines must cross at the
// centre the unit gives (shifted by the Test offsets), run half an inch (25 mm) each way,
// be as thick as chosen, and be the only thing on the one page.
void tst_frmCalibrate::crosshairLandsWhereTheDotsGo_data()
{
    QTest::addColumn<int>("unitRow");
    QTest::addColumn<QString>("h"); // the lengths chosen before Test; empty: Print
    QTest::addColumn<QString>("v");
    QTest::addColumn<int>("thickness");
    QTest::addColumn<QPointF>("centre"); // inches from the paper's left and top edges
    QTest::addColumn<double>("arm");
    // 50 mm is about 1.969 inches and 25 mm about 0.985, since the page is measured in inches
    // whatever the unit.
    const double mmCentre = 1.969;
    const double mmArm = 0.985;
    QTest::newRow("print, inches") << 0 << QString() << QString() << 10 << QPointF(2, 2) << 0.5;
    QTest::newRow("print, millimetres, thick") << 2 << QString() << QString() << 50 << QPointF(mmCentre, mmCentre)
                                              << mmArm;
    // A length of 2.10 measured where 2 was meant moves the line back by 0.10, to 1.9; 1.90 moves
    // it on to 2.1. H shifts the horizontal place and V the vertical one.
    QTest::newRow("test, decimal inches") << 0 << u"2.10"_s << u"1.90"_s << 20 << QPointF(1.9, 2.1) << 0.5;
    QTest::newRow("test, fractional inches") << 1 << u"1-7/8"_s << u"2"_s << 20 << QPointF(2.125, 2) << 0.5;
    // 50 - 48.5 moves the centre 1.5 mm to the right, and 50 - 51 moves it 1 mm up.
    QTest::newRow("test, millimetres") << 2 << u"48.5"_s << u"51.0"_s << 20
                                       << QPointF(mmCentre + 1.5 / 25.4, mmCentre - 1 / 25.4) << mmArm;
}

void tst_frmCalibrate::crosshairLandsWhereTheDotsGo()
{
    QFETCH(int, unitRow);
    QFETCH(QString, h);
    QFETCH(QString, v);
    QFETCH(int, thickness);
    QFETCH(QPointF, centre);
    QFETCH(double, arm);
    auto env = makeEnvironment();
    ScopedPrompter prompter;
    auto w = openCalibrate();
    // The unit comes first: changing it refills the length lists, and the lengths chosen below
    // exist only in the list of their unit.
    child<QComboBox>(*w, u"popUOM"_s)->setCurrentIndex(unitRow);
    choose(*w, u"popXHairThickness"_s, QString::number(thickness));
    if (!h.isEmpty()) {
        choose(*w, u"popHorDim"_s, h);
        choose(*w, u"popVerDim"_s, v);
    }
    const QString pdf = env->root() + u"/crosshair.pdf"_s;
    // Queued before the click, because the dialog is asked for and answered while the click is
    // being handled.
    prompter->queuePrintDialog(true, pdf);
    click(*w, h.isEmpty() ? u"btnPrint"_s : u"btnTest"_s);
    QVERIFY(prompter->messages().isEmpty());
    QVERIFY(!QFile::exists(GlobalModule::PrefFilePath())); // neither page stores anything

    const QImage page = pdfPageImage(pdf, kDotsPerInch);
    QVERIFY(!page.isNull());
    auto px = [](double inches) { return int(std::lround(inches * kDotsPerInch)); };
    auto dark = [&](double x, double y) { return qGray(page.pixel(px(x), px(y))) < 128; };
    const double x = centre.x();
    const double y = centre.y();
    const double near = 0.05; // inches inside or beyond a line's end
    QVERIFY(dark(x, y));
    // Samples near both ends and halfway along each arm. The centre is left out, since there the
    // other line would darken the points meant to be blank.
    for (double along : {-arm + near, -arm / 2, arm / 2, arm - near}) {
        QVERIFY2(dark(x, y + along), "vertical line");
        QVERIFY2(dark(x + along, y), "horizontal line");
        // 0.1 inch is 30 pixels, while the thickest line, 50 dots, reaches about 6 pixels to
        // either side of its middle.
        QVERIFY2(!dark(x + 0.1, y + along), "nothing beside the vertical line");
        QVERIFY2(!dark(x + along, y + 0.1), "nothing beside the horizontal line");
    }
    for (double beyond : {-arm - near, arm + near}) {
        QVERIFY2(!dark(x, y + beyond), "vertical line ends");
        QVERIFY2(!dark(x + beyond, y), "horizontal line ends");
    }
    // The width of the vertical line, counted a quarter inch below the centre.
    int width = 0;
    // The window of 30 pixels to each side holds even the thickest line whole, and the row lies
    // within the arm and clear of the horizontal line.
    for (int column = px(x) - 30; column <= px(x) + 30; ++column)
        width += qGray(page.pixel(column, px(y + 0.25))) < 128 ? 1 : 0;
    // Printer dots to pixels: 10 dots x 300 / 1200 = 2.5 pixels, and 50 dots are 12.5. The leeway
    // of 1.5 covers edges that fall partway into a pixel.
    const double expected = double(thickness) * kDotsPerInch / kPdfResolution;
    QVERIFY2(std::abs(width - expected) <= 1.5, qPrintable(u"line %1 pixels wide"_s.arg(width)));
    QCOMPARE(pdfPageCount(pdf), 1);
    QVERIFY(pdfText(pdf).trimmed().isEmpty());
}

void tst_frmCalibrate::cancelledPrintDialogPrintsNothing()
{
    auto env = makeEnvironment();
    ScopedPrompter prompter;
    auto w = openCalibrate();
    prompter->queuePrintDialog(false);
    prompter->queuePrintDialog(false);
    click(*w, u"btnPrint"_s);
    click(*w, u"btnTest"_s);
    // One dialog for each button, both answered with a refusal; neither is followed by a message,
    // and the form stays open.
    QCOMPARE(prompter->requestsOf(ScriptedPrompter::Kind::PrintDialog).size(), 2);
    QVERIFY(prompter->printedPdf().isEmpty());
    QVERIFY(prompter->messages().isEmpty());
    QVERIFY(w->isVisible());
}

void tst_frmCalibrate::okStoresAndWritesPreferences_data()
{
    QTest::addColumn<int>("unitRow");
    QTest::addColumn<QString>("h");
    QTest::addColumn<QString>("v");
    QTest::addColumn<QString>("xOffset");
    QTest::addColumn<QString>("yOffset");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("hRow");
    QTest::addColumn<int>("vRow");
    // 2 - 2.10 = -0.100 and 2 - 2.00 = 0.000. Inches are stored with three decimals and
    // millimetres with two.
    QTest::newRow("decimal inches") << 0 << u"2.10"_s << u"2.00"_s << u"-0.100"_s << u"0.000"_s << u"inches"_s << 160
                                    << 150;
    // 2 - 1.875 = 0.125, and 2 - 2.015625 = -0.015625, which is rounded to -0.016. Both inch lists
    // store the same unit name; the unit row tells them apart.
    QTest::newRow("fractional inches") << 1 << u"1-7/8"_s << u"2-1/64"_s << u"0.125"_s << u"-0.016"_s << u"inches"_s
                                       << 88 << 97;
    QTest::newRow("millimetres") << 2 << u"48.5"_s << u"51.0"_s << u"1.50"_s << u"-1.00"_s << u"mm"_s << 77 << 82;
}

void tst_frmCalibrate::okStoresAndWritesPreferences()
{
    QFETCH(int, unitRow);
    QFETCH(QString, h);
    QFETCH(QString, v);
    QFETCH(QString, xOffset);
    QFETCH(QString, yOffset);
    QFETCH(QString, unit);
    QFETCH(int, hRow);
    QFETCH(int, vRow);
    auto env = makeEnvironment();
    ScopedPrompter prompter;
    auto w = openCalibrate();
    child<QComboBox>(*w, u"popUOM"_s)->setCurrentIndex(unitRow);
    choose(*w, u"popHorDim"_s, h);
    choose(*w, u"popVerDim"_s, v);
    click(*w, u"btnOK"_s);
    QVERIFY(prompter->messages().isEmpty());
    QVERIFY(!w->isVisible());

    // What is on disk, not only what is in memory: the calibration survives a crash.
    GlobalModule::settings = Settings();
    GlobalModule::ReadPrefFile();
    const Settings &stored = GlobalModule::settings;
    QCOMPARE(stored.PrinterXOffset, xOffset);
    QCOMPARE(stored.PrinterYOffset, yOffset);
    QCOMPARE(stored.PUOM, unit);
    QVERIFY(stored.Calibrated);
    QCOMPARE(stored.CalUOMLI, unitRow);
    QCOMPARE(stored.CalLIH, hRow);
    QCOMPARE(stored.CalLIV, vRow);

    // A new form starts from the settings just read, so the stored rows must lead back to the very
    // texts that were picked.
    auto reopened = openCalibrate();
    QCOMPARE(shown(*reopened, u"popHorDim"_s), h);
    QCOMPARE(shown(*reopened, u"popVerDim"_s), v);
}

// The lists show their lengths in the user's number form; what is stored keeps the plain one.
void tst_frmCalibrate::listsShowTheUserNumberForm_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("unitRow");
    QTest::addColumn<QString>("h");
    QTest::addColumn<QString>("xOffset");
    // 2 - 0.51 = 1.490: the list shows a comma, the stored offset keeps the point.
    QTest::newRow("German inches") << u"de_DE"_s << 0 << u"0,51"_s << u"1.490"_s;
    QTest::newRow("French millimetres") << u"fr_FR"_s << 2 << u"35,0"_s << u"15.00"_s;
    // The text is 0.51 in Arabic-Indic digits with the Arabic decimal separator, and it gives the
    // same offset as the German row.
    QTest::newRow("Arabic inches") << u"ar_EG"_s << 0 << u"\u0660\u066B\u0665\u0661"_s << u"1.490"_s;
    // Fractions hold no decimal sign, so the language leaves them alone: 2 - 1.28125 = 0.71875,
    // stored as 0.719.
    QTest::newRow("German fractions stay fractions") << u"de_DE"_s << 1 << u"1-9/32"_s << u"0.719"_s;
}

void tst_frmCalibrate::listsShowTheUserNumberForm()
{
    QFETCH(QString, language);
    QFETCH(int, unitRow);
    QFETCH(QString, h);
    QFETCH(QString, xOffset);
    // Set before the form opens, so that its lists are filled in this language, and held to the
    // end of the test.
    const ScopedLocale scoped{QLocale(language)};
    auto env = makeEnvironment();
    ScopedPrompter prompter;
    auto w = openCalibrate();
    child<QComboBox>(*w, u"popUOM"_s)->setCurrentIndex(unitRow);
    // The item the user picks is shown in the user's form and stored in the plain one.
    choose(*w, u"popHorDim"_s, h);
    choose(*w, u"popVerDim"_s, h);
    click(*w, u"btnOK"_s);
    QCOMPARE(GlobalModule::settings.PrinterXOffset, xOffset);
    QCOMPARE(GlobalModule::settings.PrinterYOffset, xOffset);
}

// A stored row no list has (a damaged preferences file) shows no length; OK and Test then
// take nothing for a measurement, store nothing, print nothing, and say what is missing.
void tst_frmCalibrate::unchosenMeasurementStoresNothing()
{
    auto env = makeEnvironment();
    GlobalModule::settings.Calibrated = true;
    // Only the horizontal row is out of range; the vertical one keeps its starting value, so a
    // single missing length is enough to hold back OK and Test.
    GlobalModule::settings.CalLIH = 400;
    GlobalModule::settings.PrinterXOffset = u"0.50"_s;
    const Settings before = GlobalModule::settings;
    ScopedPrompter prompter;
    auto w = openCalibrate();
    QCOMPARE(child<QComboBox>(*w, u"popHorDim"_s)->currentIndex(), -1);
    QCOMPARE(shown(*w, u"popVerDim"_s), u"35.0"_s);

    click(*w, u"btnOK"_s);
    click(*w, u"btnTest"_s);
    // One message for each of the two clicks; the first names the list that has no choice.
    QCOMPARE(prompter->messages().size(), 2);
    QVERIFY(prompter->messages().first().contains(u"(H)"_s));
    QVERIFY(prompter->requestsOf(ScriptedPrompter::Kind::PrintDialog).isEmpty());
    QVERIFY(w->isVisible());
    QCOMPARE(GlobalModule::settings.PrinterXOffset, before.PrinterXOffset);
    QCOMPARE(GlobalModule::settings.Calibrated, before.Calibrated);
    QCOMPARE(GlobalModule::settings.CalLIH, 400);
    QVERIFY(!QFile::exists(GlobalModule::PrefFilePath()));

    // A change of unit has no length to convert and keeps the list empty.
    child<QComboBox>(*w, u"popUOM"_s)->setCurrentIndex(0);
    // Picking some row here would turn a missing measurement into one that OK accepts.
    QCOMPARE(child<QComboBox>(*w, u"popHorDim"_s)->currentIndex(), -1);
    QCOMPARE(shown(*w, u"popVerDim"_s), u"1.38"_s); // 35 mm
}

// Test tries the choices without storing them; Cancel leaves the confirmed calibration.
void tst_frmCalibrate::cancelKeepsTheStoredCalibration()
{
    auto env = makeEnvironment();
    ScopedPrompter prompter;
    const Settings before = GlobalModule::settings;
    auto w = openCalibrate();
    choose(*w, u"popHorDim"_s, u"48.5"_s);
    // Test prints with the new length, so it needs a dialog answer although nothing is to be
    // stored.
    prompter->queuePrintDialog(true, env->root() + u"/test.pdf"_s);
    click(*w, u"btnTest"_s);
    click(*w, u"btnCancel"_s);
    QVERIFY(!w->isVisible());
    QCOMPARE(GlobalModule::settings.PrinterXOffset, before.PrinterXOffset);
    QCOMPARE(GlobalModule::settings.CalLIH, before.CalLIH);
    QVERIFY(!GlobalModule::settings.Calibrated);
    QVERIFY(!QFile::exists(GlobalModule::PrefFilePath()));
    auto reopened = openCalibrate();
    // The form opens on the printed place again, so the 48.5 that was tried out left no trace.
    QCOMPARE(shown(*reopened, u"popHorDim"_s), u"50.0"_s);
}

// A new user sent here by the playslip wizard who presses OK without measuring calibrates
// nothing away: the offsets stay 0 in every unit, so no slip prints off the crosshair's place.
void tst_frmCalibrate::okWithoutMeasuringKeepsThePrintedPlace_data()
{
    QTest::addColumn<int>("unitRow");
    QTest::addColumn<QString>("offset");
    QTest::newRow("millimetres") << 2 << u"0.00"_s;
    QTest::newRow("decimal inches") << 0 << u"0.000"_s;
    QTest::newRow("fractional inches") << 1 << u"0.000"_s;
}

void tst_frmCalibrate::okWithoutMeasuringKeepsThePrintedPlace()
{
    QFETCH(int, unitRow);
    QFETCH(QString, offset);
    auto env = makeEnvironment();
    GlobalModule::settings.CalUOMLI = unitRow;
    ScopedPrompter prompter;
    auto w = openCalibrate();
    // The lists still stand at 50.0, 2.00 or 2, the place of the crosshair, so the difference that
    // gets stored is zero.
    click(*w, u"btnOK"_s);
    QVERIFY(prompter->messages().isEmpty());
    QVERIFY(GlobalModule::settings.Calibrated);
    QCOMPARE(GlobalModule::settings.PrinterXOffset, offset);
    QCOMPARE(GlobalModule::settings.PrinterYOffset, offset);
}

void tst_frmCalibrate::unitChangeConvertsTheLengths_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("h");
    QTest::addColumn<QString>("v");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("newH");
    QTest::addColumn<QString>("newV");
    QTest::addColumn<QString>("caption");
    // 2.00 inches are 50.8 mm and 1.00 inch is 25.4 mm; the nearest half millimetres are 51.0 and
    // 25.5.
    QTest::newRow("decimal to mm") << 0 << u"2.00"_s << u"1.00"_s << 2 << u"51.0"_s << u"25.5"_s << u"mm"_s;
    // 50 mm are 1.9685 inches, nearest to 126/64 = 1-31/32; 48.5 mm are 1.9094 inches, nearest to
    // 122/64 = 1-29/32.
    QTest::newRow("mm to fractional") << 2 << u"50.0"_s << u"48.5"_s << 1 << u"1-31/32"_s << u"1-29/32"_s << u"In."_s;
    // 1-7/8 is 1.875, halfway between two rows, and goes up to 1.88.
    QTest::newRow("fractional to decimal") << 1 << u"1-7/8"_s << u"3"_s << 0 << u"1.88"_s << u"3.00"_s << u"In."_s;
    // 100 mm are about 3.94 inches and 10 mm about 0.39. Both lie outside the inch list, so its
    // last and first rows, 3 and 1/2, are taken.
    QTest::newRow("mm beyond the inch lists") << 2 << u"100.0"_s << u"10.0"_s << 1 << u"3"_s << u"0-1/2"_s
                                              << u"In."_s;
}

void tst_frmCalibrate::unitChangeConvertsTheLengths()
{
    QFETCH(int, from);
    QFETCH(QString, h);
    QFETCH(QString, v);
    QFETCH(int, to);
    QFETCH(QString, newH);
    QFETCH(QString, newV);
    QFETCH(QString, caption);
    auto env = makeEnvironment();
    auto w = openCalibrate();
    child<QComboBox>(*w, u"popUOM"_s)->setCurrentIndex(from);
    choose(*w, u"popHorDim"_s, h);
    choose(*w, u"popVerDim"_s, v);
    child<QComboBox>(*w, u"popUOM"_s)->setCurrentIndex(to);
    QCOMPARE(shown(*w, u"popHorDim"_s), newH);
    QCOMPARE(shown(*w, u"popVerDim"_s), newV);
    // The list itself is exchanged for that of the new unit; it does not merely select another
    // row.
    QCOMPARE(child<QComboBox>(*w, u"popHorDim"_s)->count(), CalibrationLists::rowCount(CalibrationUnit(to)));
    QCOMPARE(child<QLabel>(*w, u"labUOM0"_s)->text(), caption);
    QCOMPARE(child<QLabel>(*w, u"labUOM1"_s)->text(), caption);
}

void tst_frmCalibrate::pointerChangesPictureAndText()
{
    // The shipped pictures, not the test's empty application folder.
    const QDir icons(TempEnvironment::shippedFolder() + u"/Icons"_s);
    for (const QString &name : {u"PC1"_s, u"PCH"_s, u"PCV"_s, u"PCTESTI"_s, u"PCTESTm"_s}) {
        QImageReader reader(icons.filePath(name + u".svg"_s));
        QVERIFY2(!reader.read().isNull(), qPrintable(name));
    }

    auto env = makeEnvironment();
    auto w = openCalibrate();
    auto *text = child<QLabel>(*w, u"labMain"_s);
    // Kept so that the text after leaving the Test button can be compared with the one shown at
    // the start.
    const QString instructions = text->text();
    point(child<QComboBox>(*w, u"popHorDim"_s), true);
    QCOMPARE(picture(*w), u"PCH"_s);
    point(child<QComboBox>(*w, u"popHorDim"_s), false);
    QCOMPARE(picture(*w), u"PC1"_s);
    point(child<QComboBox>(*w, u"popVerDim"_s), true);
    QCOMPARE(picture(*w), u"PCV"_s);
    // The length lists change the picture alone; the Test button below changes the text as well.
    QCOMPARE(text->text(), instructions);
    point(child<QComboBox>(*w, u"popVerDim"_s), false);
    QCOMPARE(picture(*w), u"PC1"_s);

    auto *test = child<QPushButton>(*w, u"btnTest"_s);
    point(test, true);
    QCOMPARE(picture(*w), u"PCTESTm"_s);
    QVERIFY(text->text().contains(u"crosshairs 50 mm from the top"_s));
    point(test, false);
    QCOMPARE(picture(*w), u"PC1"_s);
    QCOMPARE(text->text(), instructions);
    // Entering the button again after a change of unit must give the inch picture and text, so
    // they are chosen at that moment and not once when the form opens.
    child<QComboBox>(*w, u"popUOM"_s)->setCurrentIndex(1);
    point(test, true);
    QCOMPARE(picture(*w), u"PCTESTI"_s);
    QVERIFY(text->text().contains(u"crosshairs 2 inches from the top"_s));
}

void tst_frmCalibrate::helpOpensItsPage()
{
    // Emptied first, so that the path checked at the end must have been set by the click.
    GlobalModule::HelpFile.clear();
    int helpWindows = 0;
    // Stands in for the help window: the form asks for it by name, and here that request is just
    // counted.
    Features::registerOpener(u"frmHelp"_s, [&] { ++helpWindows; });
    ScopedPrompter prompter;
    auto w = openCalibrate();
    // The help button is a QToolButton, which the click() helper, looking for a QPushButton, would
    // not find.
    QTest::mouseClick(child<QToolButton>(*w, u"bevHelp"_s), Qt::LeftButton);
    QVERIFY(prompter->messages().isEmpty()); // the page ships
    QCOMPARE(helpWindows, 1);
    QVERIFY(GlobalModule::HelpFile.endsWith(u"Help/06-Utilities/06-Playslips/01-Calibrate Printer.html"_s));
}

void tst_frmCalibrate::registeredUnderItsName()
{
    frmCalibrate::Register();
    QVERIFY(Features::isBuilt(u"frmCalibrate"_s));
}

// The form is a widget, so unlike a test of plain logic this one needs a full application object.
QTEST_MAIN(tst_frmCalibrate)
#include "tst_frmcalibrate.moc"
