/*
 * Lets the user print crosshairs, choose the measured distances and store them as the printer's
 * calibration. The constructor fills the two distance lists from the settings; from then on the
 * chosen rows, together with the unit list, are the state that the test print and the saving read.
 * A change of unit converts those rows before the lists are refilled. OK saves through the
 * UnappliedValues object, which also guards closing, while Cancel drops the choice first. Moving
 * the pointer over the distance lists or the Test button swaps the picture, and for the button the
 * instructions too.
 */
#include "playslips/ui/frmCalibrate.h"

#include "core/ErrorReporting.h"
#include "core/GlobalModule.h"
#include "core/ui/CloseItem.h"
#include "core/ui/Picture.h"
#include "core/ui/UnappliedValues.h"
#include "core/ui/WindowRegistry.h"
#include "platform/NumberFormat.h"
#include "platform/Prompt.h"
#include "playslips/ui/CrosshairPrint.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

const QString kCalibrateHelpPage = QStringLiteral("06-Utilities/06-Playslips/01-Calibrate Printer.html");
const QString kDefaultCalibratePicture = QStringLiteral("PC1");

// Asked when a list shows no length: a stored row the list does not have.
const QString kChooseMeasurements =
    QStringLiteral("Choose the measured horizontal (H) and vertical (V) distances from the lists first.");

// Hands back the same pointer in its own type, so that a control can be created, named, placed and
// assigned in one expression.
template<typename T> T *calibrateControl(T *control, const char *name, int x, int y, int w, int h)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(x, y, w, h);
    return control;
}

QLabel *calibrateLabel(QWidget *parent, const char *name, const QString &text, int x, int y, int w)
{
    return calibrateControl(new QLabel(text, parent), name, x, y, w, 24);
}

QComboBox *calibratePopup(QWidget *parent, const char *name, const QStringList &items, int x, int y, int w)
{
    auto *pop = calibrateControl(new QComboBox(parent), name, x, y, w, 26);
    pop->addItems(items);
    pop->setMaxVisibleItems(16);
    return pop;
}

QPushButton *calibrateButton(QWidget *parent, const char *name, const QString &caption, const QString &tip, int x,
                             int y)
{
    auto *button = calibrateControl(new QPushButton(caption, parent), name, x, y, 90, 28);
    button->setToolTip(tip);
    return button;
}

} // namespace

frmCalibrate::frmCalibrate(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(QStringLiteral("frmCalibrate"));
    setWindowTitle(QStringLiteral("Calibrate Printer"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(713, 354);

    labMain = calibrateControl(new QLabel(this), "labMain", 20, 14, 334, 128);
    labMain->setWordWrap(true);
    labMain->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label4 = calibrateLabel(this, "Label4", QStringLiteral("Set Crosshair Thickness:"), 20, 150, 170);
    popXHairThickness = calibratePopup(this, "popXHairThickness", PrinterCalibration::thicknessItems(), 196, 149, 64);
    popXHairThickness->setCurrentIndex(PrinterCalibration::DefaultThicknessRow);
    Label5 = calibrateLabel(this, "Label5", QStringLiteral("pixels"), 268, 150, 60);
    btnPrint = calibrateButton(this, "btnPrint", QStringLiteral("Print"), QStringLiteral("Print uncalibrated crosshairs"),
                               20, 184);
    btnTest = calibrateButton(this, "btnTest", QStringLiteral("Test"), QStringLiteral("Print calibrated crosshairs"),
                              120, 184);
    Label1 = calibrateLabel(this, "Label1", QStringLiteral("Unit of Measure:"), 20, 224, 170);
    popUOM = calibratePopup(this, "popUOM", CalibrationLists::unitTexts(), 196, 223, 158);
    Label2 = calibrateLabel(this, "Label2", QStringLiteral("Horizontal Dimension (\"H\"):"), 20, 256, 170);
    popHorDim = calibratePopup(this, "popHorDim", {}, 196, 255, 100);
    labUOM[0] = calibrateLabel(this, "labUOM0", QStringLiteral("mm"), 304, 256, 50);
    Label3 = calibrateLabel(this, "Label3", QStringLiteral("Vertical Dimension (\"V\"):"), 20, 288, 170);
    popVerDim = calibratePopup(this, "popVerDim", {}, 196, 287, 100);
    labUOM[1] = calibrateLabel(this, "labUOM1", QStringLiteral("mm"), 304, 288, 50);
    imgMain = calibrateControl(new QLabel(this), "imgMain", 373, 12, 320, 320);
    imgMain->setAlignment(Qt::AlignCenter);
    bevHelp = calibrateControl(new QToolButton(this), "bevHelp", 20, 322, 26, 26);
    bevHelp->setIcon(HelpPicture());
    bevHelp->setToolTip(QStringLiteral("Invoke help system"));
    btnCancel = calibrateButton(this, "btnCancel", QStringLiteral("Cancel"), QStringLiteral("Cancel and close window"),
                                168, 320);
    btnOK = calibrateButton(this, "btnOK", QStringLiteral("OK"), QStringLiteral("Save calibration settings"), 264, 320);
    btnOK->setDefault(true);
    btnOK->setAutoDefault(true);
    // Qt's own tab order follows creation, which would reach the help button and Cancel before OK.
    // The loop links neighbours instead: thickness to Print, Print to Test, and so on until Cancel
    // to help.
    const QList<QWidget *> tabOrder{popXHairThickness, btnPrint, btnTest, popUOM, popHorDim, popVerDim,
                                    btnOK,             btnCancel, bevHelp};
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    DefaultCaption();
    ShowPicture(kDefaultCalibratePicture);
    const Settings &settings = GlobalModule::settings;
    // The stored unit row is checked against the list: -1 or a row past the end falls back to
    // millimetres, so unit() has a real row to work from.
    const int unitRow = settings.CalUOMLI >= 0 && settings.CalUOMLI < popUOM->count()
                            ? settings.CalUOMLI
                            : int(CalibrationUnit::Millimetres);
    popUOM->setCurrentIndex(unitRow);
    // Must follow the selection of the unit row, because unit() reads that row. The captions, the
    // start rows and the first filling of the lists below all depend on it.
    m_listUnit = unit();
    for (QLabel *caption : labUOM)
        caption->setText(CalibrationLists::unitCaption(m_listUnit));
    const auto [horizontalRow, verticalRow] = PrinterCalibration::startRows(settings, m_listUnit);
    PopulateDropdowns(horizontalRow, verticalRow);

    // eventFilter() relies on these three being the only watched widgets: whatever is neither the
    // Test button nor the horizontal list it takes for the vertical one.
    for (QWidget *tracked : {static_cast<QWidget *>(popHorDim), static_cast<QWidget *>(popVerDim),
                             static_cast<QWidget *>(btnTest)})
        tracked->installEventFilter(this);
    connect(btnPrint, &QPushButton::clicked, this, &frmCalibrate::btnPrint_Action);
    connect(btnTest, &QPushButton::clicked, this, &frmCalibrate::btnTest_Action);
    connect(btnOK, &QPushButton::clicked, this, &frmCalibrate::btnOK_Action);
    // Watches the three lists that make up a calibration. The crosshair thickness is left out
    // because saveCalibration() does not keep it; it matters to the prints alone. The first
    // function gives the text about an unsaved choice, the second does the saving and reports
    // whether it succeeded.
    m_typed = new UnappliedValues(
        this, {popUOM, popHorDim, popVerDim},
        [] { return QStringLiteral("The printer calibration chosen here has not been saved."); },
        [this] { return saveCalibration(); });
    // The choice has to be dropped before close(), otherwise closing would ask about the very
    // values the user is cancelling.
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        m_typed->dropped();
        close();
    });
    connect(bevHelp, &QToolButton::clicked, this, [] { GlobalModule::InvokeHelp(kCalibrateHelpPage); });
    // Connected after the unit row and the lists are set, so that the settings just loaded do not
    // run through a unit conversion.
    connect(popUOM, &QComboBox::currentIndexChanged, this, &frmCalibrate::popUOM_Change);
    BindCloseItem(this);
}

void frmCalibrate::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmCalibrate"), [] { return new frmCalibrate; });
}

// The rows of the unit list must stay in the order of the CalibrationUnit values, since the row
// number is cast directly; the constructor relies on the same match when it uses Millimetres as a
// row.
CalibrationUnit frmCalibrate::unit() const
{
    return CalibrationUnit(popUOM->currentIndex());
}

// Read from the text, not the row, so the items must remain plain whole numbers: toInt() gives 0
// for other text.
int frmCalibrate::thickness() const
{
    return popXHairThickness->currentText().toInt();
}

// Refills both lists for the unit now selected. The rows passed in must already belong to that
// unit's list; -1 stands for no choice.
void frmCalibrate::PopulateDropdowns(int horizontalRow, int verticalRow)
{
    GlobalModule::Trap("039", [&] {
        // The items are kept with a point; the lists show them as the user writes numbers,
        // and what is chosen is read by its row.
        QStringList lengths = CalibrationLists::items(unit());
        for (QString &length : lengths)
            length = UserNumberText(length);
        // Adding items to an empty combo box makes Qt select the first one, so the wanted row is
        // set only after filling. Without that step a missing choice would turn into the
        // shortest-numbered row, row 0.
        for (QComboBox *list : {popHorDim, popVerDim}) {
            list->clear();
            list->addItems(lengths);
        }
        // A row the list does not have (a damaged preferences file) leaves the list showing
        // nothing, so that OK cannot take a length the user never saw.
        auto select = [](QComboBox *list, int row) { list->setCurrentIndex(row < list->count() ? row : -1); };
        // With 100 items, row 99 is selected, row 100 becomes -1, and -1 stays -1.
        select(popHorDim, horizontalRow);
        select(popVerDim, verticalRow);
    });
}

void frmCalibrate::popUOM_Change()
{
    const CalibrationUnit to = unit();
    for (QLabel *caption : labUOM)
        caption->setText(CalibrationLists::unitCaption(to));
    // The lengths the user measured stay what they are: 2.00 in becomes 51.0 mm, not the
    // other list's length at the same row.
    auto converted = [&](int row) { return row < 0 ? -1 : CalibrationLists::convertRow(row, m_listUnit, to); };
    // Both rows are read before PopulateDropdowns() clears the lists, and converted while
    // m_listUnit still names the old unit. Updating it any earlier would convert from the new unit
    // to itself. A list without a choice stays at -1.
    const int horizontal = converted(popHorDim->currentIndex());
    const int vertical = converted(popVerDim->currentIndex());
    m_listUnit = to;
    PopulateDropdowns(horizontal, vertical);
}

// Passes no shift, so this print needs no measured distances and works while the lists are empty.
void frmCalibrate::btnPrint_Action()
{
    GlobalModule::Trap("035", [&] { CrosshairPrint::print(unit(), thickness()); });
}

void frmCalibrate::btnTest_Action()
{
    // The shifts come from the rows chosen in the window, not from the stored settings, so a
    // calibration can be tried on paper before OK keeps it.
    GlobalModule::Trap("036", [&] {
        const auto u = PrinterCalibration::testShiftInches(unit(), popHorDim->currentIndex());
        const auto v = PrinterCalibration::testShiftInches(unit(), popVerDim->currentIndex());
        // Tests whether a shift exists, not whether it is zero: a shift of 0 still prints, while
        // one missing value is enough to stop the test.
        if (!u || !v) {
            Prompt::message(kChooseMeasurements);
            return;
        }
        CrosshairPrint::print(unit(), thickness(), *u, *v);
    });
}

// The window closes only when saving succeeded. After a refusal it stays open with the lists as
// they were, so that the user can complete the choice.
void frmCalibrate::btnOK_Action()
{
    if (m_typed->apply())
        close();
}

bool frmCalibrate::saveCalibration()
{
    // The closing false is the result when the code inside fails with an error, so a failed save
    // counts as not saved and the window is kept open.
    return GlobalModule::Trap(
        "034",
        [&] {
            if (!PrinterCalibration::confirmAndSave(unit(), popHorDim->currentIndex(), popVerDim->currentIndex())) {
                Prompt::message(kChooseMeasurements);
                return false;
            }
            return true;
        },
        false);
}

void frmCalibrate::ShowPicture(const QString &name)
{
    // The name is kept on the label as a property because a pixmap does not tell which picture it
    // came from.
    imgMain->setProperty("picture", name);
    imgMain->setPixmap(Picture(name).pixmap(320, 320));
}

void frmCalibrate::DefaultCaption()
{
    labMain->setText(PrinterCalibration::instructions());
}

// Changes the help display when the pointer enters or leaves, and passes every event on to the
// base class, so the controls themselves behave as usual.
bool frmCalibrate::eventFilter(QObject *watched, QEvent *event)
{
    const bool entering = event->type() == QEvent::Enter;
    if (!entering && event->type() != QEvent::Leave)
        return ToolWindow::eventFilter(watched, event);
    // The button replaces both picture and instructions, so leaving it restores both. The distance
    // lists change the picture alone and need only that put back.
    if (watched == btnTest) {
        if (entering) {
            GlobalModule::Trap("037", [&] {
                // The unit is looked up on each entry, so picture and text follow a unit changed
                // since the last time.
                const bool mm = unit() == CalibrationUnit::Millimetres;
                ShowPicture(mm ? QStringLiteral("PCTESTm") : QStringLiteral("PCTESTI"));
                labMain->setText(PrinterCalibration::testInstructions(unit()));
            });
        } else {
            ShowPicture(kDefaultCalibratePicture);
            DefaultCaption();
        }
    } else if (entering) {
        ShowPicture(watched == popHorDim ? QStringLiteral("PCH") : QStringLiteral("PCV"));
    } else {
        ShowPicture(kDefaultCalibratePicture);
    }
    return ToolWindow::eventFilter(watched, event);
}
