/*
 * Lays out three small calculators side by side and connects their buttons. Each build method
 * creates one section's fields, and the constructor then hangs the paste and copy buttons on those
 * fields, with PasteFields and CopyFields tying a button's index to its field. The arithmetic is
 * left to MeasuringTools: an action reads the entry fields as text, passes them on and puts the
 * returned text into the section's read-only field. No result is kept anywhere but in the fields,
 * and the sections share nothing but the clipboard.
 */
#include "playslips/ui/frmPSTools.h"

#include "core/ErrorReporting.h"
#include "core/ui/EscapeKey.h"
#include "core/ui/Picture.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Prompt.h"
#include "playslips/MeasuringTools.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Left edges of the three sections, which the two separators divide.
constexpr int kDeltaLeft = 0;
// Sections lie 257 pixels apart: 0, 257 and 514. The last one is 256 wide and ends at 514 + 256 =
// 770, the window's fixed width, so moving one edge means changing setFixedSize too.
constexpr int kFractionLeft = 257;
constexpr int kUnitLeft = 514;
// Rows inside a section: heading, first field, the "to" line, second field, buttons.
constexpr int kHeadingTop = 8;
// The three field rows are 30 apart and the fields 24 high, which leaves a gap of 6 between them.
constexpr int kFirstRowTop = 35;
constexpr int kMiddleRowTop = 65;
constexpr int kSecondRowTop = 95;
constexpr int kButtonRowTop = 134;
constexpr int kTypingLimit = 8;

// The measurements are typed while the wizard is open; its tools button shows this drawer.
QWidget *openPlayslipWizard()
{
    // A hidden wizard is passed over, since the drawer has to hang on a window that is on screen.
    // With none open the result is null and the drawer is made without a parent.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == u"frmPlaySlipWizard" && window->isVisible())
            return window;
    return nullptr;
}

// Returns the control in its own type, so a new control can be named, placed and assigned to its
// member in one expression.
template <typename Control> Control *placed(Control *control, const char *name, const QRect &geometry)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    return control;
}

QLabel *toolsLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    return placed(new QLabel(text, parent), name, geometry);
}

QLabel *toolsHeading(QWidget *parent, const char *name, const QString &text, int left)
{
    QLabel *heading = toolsLabel(parent, name, text, QRect(left + 12, kHeadingTop, 232, 20));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    return heading;
}

// A result field is read-only rather than disabled: it can still take the focus and have its text
// selected and copied.
QLineEdit *toolsField(QWidget *parent, const char *name, const QRect &geometry, bool result)
{
    QLineEdit *field = placed(new QLineEdit(parent), name, geometry);
    field->setReadOnly(result);
    return field;
}

QPushButton *toolsButton(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    return placed(new QPushButton(caption, parent), name, geometry);
}

QPushButton *clearButton(QWidget *parent, const char *name, int left)
{
    QPushButton *button =
        toolsButton(parent, name, QStringLiteral("Clear"), QRect(left + 12, kButtonRowTop, 90, 26));
    button->setToolTip(QStringLiteral("Clear entries"));
    return button;
}

// The clipboard buttons stand right of their field, carry only their picture and leave the
// keyboard focus in the fields.
QToolButton *clipboardButton(const QLineEdit *field, const QString &name, const QString &picture,
                             const QString &tip)
{
    // Taking the field's parent keeps the button in the same coordinate system as the field, which
    // the geometry below depends on.
    auto *button = new QToolButton(field->parentWidget());
    button->setObjectName(name);
    button->setIcon(Picture(picture));
    button->setToolTip(tip);
    button->setFocusPolicy(Qt::NoFocus);
    // QRect::right() is x + width - 1, so for txtDC1 (126 wide 84) it is 209 and the button spans
    // 214 to 240, level with the right end of Calculate at 148 + 92. Starting one pixel higher
    // centres the 26 high button on the 24 high field. The field must have its geometry before
    // this runs.
    button->setGeometry(field->geometry().right() + 5, field->y() - 1, 26, 26);
    return button;
}

// The given x is the middle of the line: for 256 the frame starts at 254 and is 4 wide.
QFrame *sectionSeparator(QWidget *parent, const char *name, int x)
{
    QFrame *line = placed(new QFrame(parent), name, QRect(x - 2, 8, 4, 155));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

frmPSTools::frmPSTools(QWidget *parentWindow) : DrawerWindow(parentWindow)
{
    setObjectName(QStringLiteral("frmPSTools"));
    setWindowTitle(QStringLiteral("Tools"));
    setFixedSize(770, 171);

    // The sections are built before anything else uses them: setTabOrders and the clipboard
    // buttons read the field pointers, which have no value until then.
    buildDeltaCalculator();
    sectionSeparator(this, "Separator1", kFractionLeft - 1);
    buildFractionConverter();
    sectionSeparator(this, "Separator2", kUnitLeft - 1);
    buildUnitConverter();
    setTabOrders();

    // The position in this array is the number in the button's object name and the index given to
    // bevPaste_Action, so reordering it renames the buttons. Its length must match bevPaste.
    PasteFields = {txtDC1, txtDC2, txtFtDC1, txtUC1};
    for (int i = 0; i < int(PasteFields.size()); ++i) {
        bevPaste.at(size_t(i)) =
            clipboardButton(PasteFields.at(size_t(i)), QStringLiteral("bevPaste%1").arg(i),
                            QStringLiteral("Paste"), QStringLiteral("Paste from clipboard"));
        // The index is captured by value, because i is gone by the time the button is clicked.
        connect(bevPaste.at(size_t(i)), &QToolButton::clicked, this, [this, i] { bevPaste_Action(i); });
    }
    CopyFields = {txtDC3, txtFtDC2, txtUC2};
    for (int i = 0; i < int(CopyFields.size()); ++i) {
        bevCopy.at(size_t(i)) = clipboardButton(CopyFields.at(size_t(i)), QStringLiteral("bevCopy%1").arg(i),
                                                QStringLiteral("Copy"), QStringLiteral("Copy to clipboard"));
        connect(bevCopy.at(size_t(i)), &QToolButton::clicked, this, [this, i] { bevCopy_Action(i); });
    }

    AnswerEscape(this, [this] { close(); });
    connect(btnCalcDelta, &QPushButton::clicked, this, &frmPSTools::btnCalcDelta_Action);
    connect(btnConvert, &QPushButton::clicked, this, &frmPSTools::btnConvert_Action);
    connect(btnConvertUnit, &QPushButton::clicked, this, &frmPSTools::btnConvertUnit_Action);
    connect(btnClearDC, &QPushButton::clicked, this, &frmPSTools::btnClearDC_Action);
    connect(btnClearFDC, &QPushButton::clicked, this, &frmPSTools::btnClearFDC_Action);
    connect(btnClearUC, &QPushButton::clicked, this, &frmPSTools::btnClearUC_Action);
}

// The lambda looks for the wizard each time it makes a drawer, not when it is registered, so the
// drawer gets the wizard open at that moment.
void frmPSTools::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmPSTools"),
                                   [] { return new frmPSTools(openPlayslipWizard()); });
}

// This section has three fields, so the second measure takes the middle row, which the other two
// sections use for the word "to", and the result takes the row below.
void frmPSTools::buildDeltaCalculator()
{
    const int left = kDeltaLeft;
    toolsHeading(this, "StaticText1", QStringLiteral("Delta Calculator"), left);
    toolsLabel(this, "StaticText2", QStringLiteral("First Measure:"),
               QRect(left + 12, kFirstRowTop, 112, 24));
    txtDC1 = toolsField(this, "txtDC1", QRect(left + 126, kFirstRowTop, 84, 24), false);
    toolsLabel(this, "StaticText3", QStringLiteral("Second Measure:"),
               QRect(left + 12, kMiddleRowTop, 112, 24));
    txtDC2 = toolsField(this, "txtDC2", QRect(left + 126, kMiddleRowTop, 84, 24), false);
    txtDC2->setMaxLength(kTypingLimit);
    toolsLabel(this, "StaticText4", QStringLiteral("Delta:"), QRect(left + 12, kSecondRowTop, 112, 24));
    txtDC3 = toolsField(this, "txtDC3", QRect(left + 126, kSecondRowTop, 84, 24), true);
    btnClearDC = clearButton(this, "btnClearDC", left);
    btnCalcDelta = toolsButton(this, "btnCalcDelta", QStringLiteral("Calculate"),
                               QRect(left + 148, kButtonRowTop, 92, 26));
}

void frmPSTools::buildFractionConverter()
{
    const int left = kFractionLeft;
    toolsHeading(this, "StaticText5", QStringLiteral("Fraction to Decimal Converter"), left);
    toolsLabel(this, "StaticText6", QStringLiteral("Fraction:"), QRect(left + 12, kFirstRowTop, 80, 24));
    txtFtDC1 = toolsField(this, "txtFtDC1", QRect(left + 96, kFirstRowTop, 114, 24), false);
    // The limit also cuts text set by bevPaste_Action: "10 11/16 in" arrives as "10 11/16", its
    // first eight characters.
    txtFtDC1->setMaxLength(kTypingLimit);
    toolsLabel(this, "StaticText10", QStringLiteral("to"), QRect(left + 96, kMiddleRowTop, 114, 24))
        ->setAlignment(Qt::AlignCenter);
    toolsLabel(this, "StaticText7", QStringLiteral("Decimal:"), QRect(left + 12, kSecondRowTop, 80, 24));
    txtFtDC2 = toolsField(this, "txtFtDC2", QRect(left + 96, kSecondRowTop, 114, 24), true);
    btnClearFDC = clearButton(this, "btnClearFDC", left);
    btnConvert =
        toolsButton(this, "btnConvert", QStringLiteral("Convert"), QRect(left + 148, kButtonRowTop, 92, 26));
}

// Both lists take their rows from UnitNames, and btnConvertUnit_Action hands the shown names back
// to MeasuringTools. The name preset for popUnit2 must be one of these rows, as setCurrentText on
// a list that cannot be edited ignores an unknown text; popUnit1 stays on its first row.
void frmPSTools::buildUnitConverter()
{
    const int left = kUnitLeft;
    toolsHeading(this, "StaticText8", QStringLiteral("Unit Converter"), left);
    popUnit1 = placed(new QComboBox(this), "popUnit1", QRect(left + 12, kFirstRowTop, 112, 24));
    popUnit1->addItems(MeasuringTools::UnitNames());
    txtUC1 = toolsField(this, "txtUC1", QRect(left + 128, kFirstRowTop, 82, 24), false);
    txtUC1->setMaxLength(kTypingLimit);
    toolsLabel(this, "StaticText9", QStringLiteral("to"), QRect(left + 12, kMiddleRowTop, 112, 24))
        ->setAlignment(Qt::AlignCenter);
    popUnit2 = placed(new QComboBox(this), "popUnit2", QRect(left + 12, kSecondRowTop, 112, 24));
    popUnit2->addItems(MeasuringTools::UnitNames());
    // Slips are measured with inch rulers and described in millimetres more often than not.
    popUnit2->setCurrentText(QStringLiteral("Millimeters"));
    txtUC2 = toolsField(this, "txtUC2", QRect(left + 128, kSecondRowTop, 82, 24), true);
    btnClearUC = clearButton(this, "btnClearUC", left);
    btnConvertUnit = toolsButton(this, "btnConvertUnit", QStringLiteral("Convert"),
                                 QRect(left + 148, kButtonRowTop, 92, 26));
}

// Section by section, the entries first, then the action, Clear and the result to copy.
void frmPSTools::setTabOrders()
{
    // The clipboard buttons are left out because they take no focus. A new field has to be entered
    // here, or Tab will not reach it in its visual place.
    const QList<QWidget *> order{txtDC1,   txtDC2,     btnCalcDelta,   btnClearDC, txtDC3,
                                 txtFtDC1, btnConvert, btnClearFDC,    txtFtDC2,   popUnit1,
                                 txtUC1,   popUnit2,   btnConvertUnit, btnClearUC, txtUC2};
    // Qt builds the chain from pairs, and each pair must start with the widget that ended the one
    // before. The 15 widgets give 14 pairs, the first being txtDC1 and txtDC2.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

// The texts go to Delta as typed; no check of the two entries is made here.
void frmPSTools::btnCalcDelta_Action()
{
    GlobalModule::Trap("2E4",
                       [&] { txtDC3->setText(MeasuringTools::Delta(txtDC1->text(), txtDC2->text())); });
}

void frmPSTools::btnConvert_Action()
{
    GlobalModule::Trap("2E3", [&] {
        // An empty optional means that the text could not be read as a fraction. The user then
        // gets the accepted forms instead of a result.
        if (const auto decimal = MeasuringTools::FractionToDecimal(txtFtDC1->text()))
            txtFtDC2->setText(*decimal);
        else
            Prompt::message(
                QStringLiteral("The number you entered does not appear to be a valid fraction.\n\n"
                               "Enter fractions as '8-1/3' or '4 3/4' or '7/8'"));
    });
}

// The units are passed by their displayed names, so the wording of the list rows is part of the
// call and not just a caption.
void frmPSTools::btnConvertUnit_Action()
{
    GlobalModule::Trap("2E5", [&] {
        txtUC2->setText(
            MeasuringTools::ConvertUnit(txtUC1->text(), popUnit1->currentText(), popUnit2->currentText()));
    });
}

// Replaces the whole field, whatever is selected in it. The conversion is not started; the result
// waits for its button.
void frmPSTools::bevPaste_Action(int index)
{
    GlobalModule::Trap("158",
                       [&] { PasteFields.at(size_t(index))->setText(QGuiApplication::clipboard()->text()); });
}

// Takes the full text of the result field, so nothing has to be selected first.
void frmPSTools::bevCopy_Action(int index)
{
    GlobalModule::Trap("159",
                       [&] { QGuiApplication::clipboard()->setText(CopyFields.at(size_t(index))->text()); });
}

void frmPSTools::btnClearDC_Action()
{
    txtDC1->clear();
    txtDC2->clear();
    txtDC3->clear();
}

void frmPSTools::btnClearFDC_Action()
{
    txtFtDC1->clear();
    txtFtDC2->clear();
}

// Both unit lists keep their choice, so the next length can be typed for the same pair of units.
void frmPSTools::btnClearUC_Action()
{
    txtUC1->clear();
    txtUC2->clear();
}
