#include "playslips/ui/frmPlaySlipWizard.h"

#include "playslips/ui/OverrideMarkList.h"
#include "playslips/ui/SlipMarkCells.h"
#include "playslips/ui/SpecialMarkEditor.h"
#include "playslips/ui/WizardTestPrint.h"

#include "core/ErrorReporting.h"
#include "core/Features.h"
#include "core/Folders.h"
#include "core/WebSites.h"
#include "core/ui/CloseItem.h"
#include "core/ui/LotteryPickers.h"
#include "core/ui/Picture.h"
#include "core/ui/SystemLauncher.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Clock.h"
#include "platform/PageLayer.h"
#include "platform/Prompt.h"
#include "playslips/MarkGeometry.h"
#include "playslips/MarkPlacement.h"
#include "playslips/PlayDirections.h"
#include "playslips/PlayslipFieldHelp.h"
#include "playslips/PlayslipFile.h"
#include "spreadsheet/ExcelExporterWorkbook.h"
#include "spreadsheet/ExportWorkbook.h"

#include <QLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVariant>

namespace {

const QString kWizardTitle = QStringLiteral("Playslip Setup Wizard");
const QString kWizardPlaceholder = QStringLiteral("(Select lottery from this list)");
const QSize kWizardSize(800, 587);

// The preview of the last page: the picture GenPreview drew, or the pale background until
// there is one.
class WizardPreviewCanvas : public QWidget
{
public:
    WizardPreviewCanvas(const QImage *picture, QWidget *parent) : QWidget(parent), m_picture(picture) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (!m_picture->isNull())
            painter.drawImage(0, 0, *m_picture);
        else
            painter.fillRect(0, 0, 529, 452, MarkDrawing::PreviewBackground);
    }

private:
    const QImage *m_picture;
};

// Controls are placed in window coordinates, as the layout is drawn; a control inside a page
// or a group box is moved by where its parent lies in the window.
QPoint wizardOrigin(QWidget *parent)
{
    QPoint origin(20, 16);
    for (QWidget *w = parent; w && !w->property("wizardPage").toBool(); w = w->parentWidget())
        origin += w->pos();
    return origin;
}

template<typename W> W *wizardPut(W *widget, QWidget *parent, const char *name, int x, int y, int w, int h)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(QRect(QPoint(x, y) - wizardOrigin(parent), QSize(w, h)));
    return widget;
}

QLabel *wizardLabel(QWidget *parent, const char *name, const QString &text, int x, int y, int w, int h = 20)
{
    return wizardPut(new QLabel(text, parent), parent, name, x, y, w, h);
}

QLineEdit *wizardLength(QWidget *parent, const char *name, int x, int y, const QString &tip)
{
    auto *field = wizardPut(new QLineEdit(QStringLiteral("0"), parent), parent, name, x, y, 80, 22);
    field->setAlignment(Qt::AlignRight);
    field->setMaxLength(7);
    field->setToolTip(tip);
    return field;
}

QStringList wizardNumbers(int from, int to)
{
    QStringList items;
    for (int i = from; i <= to; ++i)
        items << QString::number(i);
    return items;
}

QComboBox *wizardPop(QWidget *parent, const char *name, const QStringList &items, int row, int x, int y, int w,
                     const QString &tip)
{
    auto *pop = wizardPut(new QComboBox(parent), parent, name, x, y, w, 20);
    pop->addItems(items);
    pop->setCurrentIndex(row);
    pop->setToolTip(tip);
    return pop;
}

QGroupBox *wizardGroup(QWidget *parent, const char *name, const QString &title, int x, int y, int w, int h)
{
    return wizardPut(new QGroupBox(title, parent), parent, name, x, y, w, h);
}

QPushButton *wizardButton(QWidget *parent, const char *name, const QString &caption, int x, int y, int w,
                          const QString &tip, int h = 20)
{
    auto *button = wizardPut(new QPushButton(caption, parent), parent, name, x, y, w, h);
    button->setToolTip(tip);
    return button;
}

// Controls that keep their distance from the window's right and bottom edges (`moves`) or
// grow with it (`grows`), by what they were laid out at.
void wizardAnchor(QWidget *w, bool moves, bool growsWide, bool growsHigh)
{
    w->setProperty("anchorHome", w->geometry());
    w->setProperty("anchorMoves", moves);
    w->setProperty("anchorWide", growsWide);
    w->setProperty("anchorHigh", growsHigh);
}

void setDirectionOffer(QComboBox *pop, const DirectionOffer &offer)
{
    const QSignalBlocker block(pop);
    pop->clear();
    pop->addItems(offer.texts());
    pop->setCurrentIndex(offer.selected);
}

QString pageHelpText(int page)
{
    const auto help = PlayslipFieldHelp::pageDefault(page);
    return help ? help->text : QString();
}

} // namespace

frmPlaySlipWizard::frmPlaySlipWizard(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(QStringLiteral("frmPlaySlipWizard"));
    setWindowTitle(kWizardTitle);
    setMinimumSize(kWizardSize);
    setMaximumSize(32000, 32000);
    resize(kWizardSize);

    pagPan = new QStackedWidget(this);
    pagPan->setObjectName(QStringLiteral("pagPan"));
    pagPan->setGeometry(20, 16, 760, 551);
    for (int i = 0; i < 6; ++i) {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("page%1").arg(i));
        page->setProperty("wizardPage", true);
        pagPan->addWidget(page);
    }
    buildPage0(pagPan->widget(0));
    buildPage1(pagPan->widget(1));
    buildPage2(pagPan->widget(2));
    buildPage3(pagPan->widget(3));
    buildPage4(pagPan->widget(4));
    buildPage5(pagPan->widget(5));
    for (int i = 0; i < 6; ++i)
        buildCommon(i);

    labHelp[0]->setText(QStringLiteral("Hold the playslip so that both the narrow side and the first number is facing "
                                       "up, shown above. \n\nAs you are entering the dimensions for the different "
                                       "attributes, do not change this orientation.\n"));
    labHelp[1]->setText(QStringLiteral("This page sets up the boards of the playslip. A 'board', also called a "
                                       "'panel', is one play of the lottery: a playslip on which six plays can be "
                                       "filled out, as in the example picture, has six boards."));
    for (int i = 2; i < 5; ++i)
        labHelp[i]->setText(pageHelpText(i));
    labHelp[5]->setText(QStringLiteral("The image at the right should closely resemble what your playslip would look "
                                       "like if all of the numbers were marked, following the color scheme of the "
                                       "Mark Legend (above)."));

    m_lengthFields = {txtPSHSize,     txtPSVSize,     txtBdHorInt,      txtBdVerInt,      txt1MkHorMar,
                      txt1MkVerMar,   txt1BonMkHorMar, txt1BonMkVerMar, txtMarkHorSize,   txtMarkVerSize,
                      txtMarkHorInt,  txtMarkVerInt,  txtBonMarkHorInt, txtBonMarkVerInt};
    for (QLineEdit *field : m_lengthFields) {
        m_exact.insert(field, 0);
        connect(field, &QLineEdit::textEdited, this,
                [this, field](const QString &text) { m_exact.insert(field, SlipUnits::ReadLength(text)); });
        connect(field, &QLineEdit::textChanged, this, [this] { enableSave(); });
    }
    for (QComboBox *pop : {popBoardPlayDir, popPenWeight, popColor, popMarkDir, popMarkRows, popMarkCols,
                           popMarkOffset, popBonMarkRows, popBonMarkCols, popBonMarkOffset})
        connect(pop, &QComboBox::currentIndexChanged, this, [this] { enableSave(); });
    connect(m_specialMarks, &SpecialMarkEditor::changed, this, [this] { enableSave(); });
    connect(m_specialMarks, &SpecialMarkEditor::hint, this, [this](const QString &picture, const QString &text) {
        if (picture.isEmpty())
            SetDefaultImage(3);
        else
            showHelp(3, picture, text);
    });
    connect(m_overrides, &OverrideMarkList::changed, this, [this] { enableSave(); });
    connect(m_overrides, &OverrideMarkList::hint, this, [this](const QString &picture) {
        showHelp(4, picture.isEmpty() ? QStringLiteral("PSW_4_BASE") : picture, labHelp[4]->text());
    });
    connect(popBoardsAcr, &QComboBox::currentIndexChanged, this, &frmPlaySlipWizard::popBoardsAcr_Change);
    connect(popBoardsDwn, &QComboBox::currentIndexChanged, this, &frmPlaySlipWizard::popBoardsDwn_Change);
    connect(popShape, &QComboBox::currentIndexChanged, this, &frmPlaySlipWizard::popShape_Change);
    connect(popSelLottery1, &QComboBox::currentIndexChanged, this, &frmPlaySlipWizard::popSelLottery1_Change);
    connect(radUOM[0], &QRadioButton::toggled, this, &frmPlaySlipWizard::radUOM_Action);
    connect(btnSave, &QPushButton::clicked, this, &frmPlaySlipWizard::btnSave_Action);
    connect(btnDeletePS, &QPushButton::clicked, this, &frmPlaySlipWizard::btnDeletePS_Action);
    connect(btnTest, &QPushButton::clicked, this, &frmPlaySlipWizard::btnTest_Action);
    connect(btnTroubleshooter, &QPushButton::clicked, this, &frmPlaySlipWizard::btnTroubleshooter_Action);
    connect(btnPrintSettings, &QPushButton::clicked, this, &frmPlaySlipWizard::btnPrintSettings_Action);
    connect(btnExport, &QPushButton::clicked, this, &frmPlaySlipWizard::btnExport_Action);
    connect(btnExportOR, &QPushButton::clicked, this, &frmPlaySlipWizard::btnExportOR_Action);
    connect(btnRestart, &QPushButton::clicked, this, &frmPlaySlipWizard::btnRestart_Action);

    for (const QString &name : PlayslipFieldHelp::fields())
        if (QWidget *field = findChild<QWidget *>(name))
            field->installEventFilter(this);

    popSelLottery1->fill();
    boardCountChanged(true);
    boardCountChanged(false);
    popShape_Change();
    BindCloseItem(this);
    QTimer::singleShot(500, this, &frmPlaySlipWizard::timerMain_Action);
}

void frmPlaySlipWizard::timerMain_Action()
{
    // Marks land where they belong only on a calibrated printer, so a slip is set up after a
    // calibration; a program without the calibration window has nowhere to send the user,
    // and then the wizard stays open.
    if (GlobalModule::settings.Calibrated || !Features::isBuilt(QStringLiteral("frmCalibrate")))
        return;
    GlobalModule::Trap("154", [&] {
        Prompt::message(QStringLiteral("You will need to calibrate your printer before you can setup any playslips "
                                       "for printing.\n\nClick to start the Calibrate Printer function."));
        Features::open(QStringLiteral("frmCalibrate"));
        close();
    });
}

void frmPlaySlipWizard::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmPlaySlipWizard"), [] { return new frmPlaySlipWizard; });
}

QWidget *frmPlaySlipWizard::buildCommon(int page)
{
    QWidget *w = pagPan->widget(page);
    if (page < 5) {
        imgWell[page] = wizardLabel(w, "imgWell", QString(), 444, 29, 320, 320);
        imgWell[page]->setAlignment(Qt::AlignCenter);
        labHelp[page] = wizardLabel(w, "labHelp", QString(), 444, 361, 320, 159);
        wizardAnchor(labHelp[page], false, true, true);
        SetDefaultImage(page);
    } else {
        labHelp[page] = wizardLabel(w, "labHelp", QString(), 39, 306, 180, 208);
        wizardAnchor(labHelp[page], false, false, true);
    }
    labHelp[page]->setWordWrap(true);
    labHelp[page]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labHelp[page]->setObjectName(QStringLiteral("labHelp%1").arg(page));

    auto *help = wizardPut(new QToolButton(w), w, "bevHelp", 738, 526, 26, 26);
    help->setIcon(HelpPicture());
    help->setFocusPolicy(Qt::NoFocus);
    help->setToolTip(QStringLiteral("Invoke help system"));
    connect(help, &QToolButton::clicked, this, &frmPlaySlipWizard::bevHelp_Action);
    if (page < 5) {
        auto *tools = wizardPut(new QToolButton(w), w, "bevTools", 706, 526, 26, 26);
        tools->setIcon(Picture(QStringLiteral("tools")));
        tools->setFocusPolicy(Qt::NoFocus);
        tools->setToolTip(QStringLiteral("Access to tools"));
        connect(tools, &QToolButton::clicked, this, &frmPlaySlipWizard::bevTools_Action);
        btnNext[page] = wizardButton(w, "btnNext", QStringLiteral("Next"), 601, 526, 80,
                                     QStringLiteral("Go to next page"));
        btnNext[page]->setObjectName(QStringLiteral("btnNext%1").arg(page));
        connect(btnNext[page], &QPushButton::clicked, this, &frmPlaySlipWizard::btnNext_Action);
    }
    btnBack[page] = wizardButton(w, "btnBack", QStringLiteral("Back"), 479, 526, 80,
                                 page ? QStringLiteral("Go to previous page") : QString());
    btnBack[page]->setObjectName(QStringLiteral("btnBack%1").arg(page));
    connect(btnBack[page], &QPushButton::clicked, this, &frmPlaySlipWizard::btnBack_Action);
    for (QWidget *bottom : w->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (bottom->geometry().top() >= 526 - 16 && bottom->geometry().left() >= 479 - 20)
            wizardAnchor(bottom, true, false, false);
    if (page == 0) {
        btnBack[0]->hide();
        btnBack[0]->setEnabled(false);
        btnNext[0]->setEnabled(false);
    }
    return w;
}

void frmPlaySlipWizard::buildPage0(QWidget *page)
{
    auto *banner = wizardLabel(page, "ImageWell1", QString(), 39, 29, 385, 227);
    banner->setPixmap(Picture(QStringLiteral("PSSWizard")).pixmap(385, 227));
    auto *intro = wizardLabel(page, "StaticText21",
                              QStringLiteral("Select the lottery for which you want to setup a playslip. If its playslip "
                                             "is already defined, that definition is loaded; otherwise you can create a "
                                             "new one.\n\nIf your lottery is not listed, set it up first with the "
                                             "lottery setup wizard."),
                              39, 268, 393, 123);
    intro->setWordWrap(true);
    intro->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    wizardLabel(page, "StaticText1", QStringLiteral("Select Lottery:"), 39, 403, 100);
    popSelLottery1 = wizardPut(new popSelLottery(page), page, "popSelLottery1", 150, 403, 274, 20);
    popSelLottery1->setToolTip(QStringLiteral("Select lottery from this list"));

    groupUOM = wizardGroup(page, "groupUOM", QStringLiteral("Unit of measure"), 39, 432, 393, 60);
    radUOM[0] = wizardPut(new QRadioButton(QStringLiteral("Millimeters"), groupUOM), groupUOM, "radUOM0", 56, 460, 147, 20);
    radUOM[1] = wizardPut(new QRadioButton(QStringLiteral("Inches"), groupUOM), groupUOM, "radUOM1", 215, 460, 100, 20);
    radUOM[0]->setChecked(true);

    labPSH = wizardLabel(page, "labPSH", QStringLiteral("Playslip Horizontal Size (H):"), 39, 497, 187);
    txtPSHSize = wizardLength(page, "txtPSHSize", 250, 496, QStringLiteral("Enter horizontal width of playslip"));
    labUOM[0] = wizardLabel(page, "labUOM0", QStringLiteral("mm"), 339, 497, 85);
    labPSV = wizardLabel(page, "labPSV", QStringLiteral("Playslip Vertical Size (V):"), 39, 522, 187);
    txtPSVSize = wizardLength(page, "txtPSVSize", 250, 522, QStringLiteral("Enter vertical height of playslip"));
    labUOM[1] = wizardLabel(page, "labUOM1", QStringLiteral("mm"), 339, 522, 85);
    for (QWidget *w : std::initializer_list<QWidget *>{groupUOM, labPSH, txtPSHSize, labUOM[0], labPSV, txtPSVSize,
                                                        labUOM[1]})
        w->setEnabled(false);
}

void frmPlaySlipWizard::buildPage1(QWidget *page)
{
    wizardGroup(page, "GroupBox3", QStringLiteral("Board Properties"), 39, 29, 393, 215);
    wizardLabel(page, "StaticText9", QStringLiteral("Boards Across:"), 52, 59, 110);
    popBoardsAcr = wizardPop(page, "popBoardsAcr", wizardNumbers(1, 12), 0, 174, 58, 80,
                             QStringLiteral("Number of vertical columns of boards"));
    wizardLabel(page, "StaticText10", QStringLiteral("Boards Down:"), 52, 85, 110);
    popBoardsDwn = wizardPop(page, "popBoardsDwn", wizardNumbers(1, 12), 4, 174, 84, 80,
                             QStringLiteral("Number of horizontal rows of boards"));
    wizardLabel(page, "StaticText11", QStringLiteral("Board Play Direction:"), 52, 111, 146);
    popBoardPlayDir = wizardPop(page, "popBoardPlayDir", {}, -1, 203, 111, 214, QStringLiteral("Direction of board play"));
    wizardLabel(page, "StaticText14", QStringLiteral("1st Mark Horizontal Margin:"), 52, 137, 191);
    txt1MkHorMar = wizardLength(page, "txt1MkHorMar", 250, 136, QStringLiteral("Distance from first mark to the left edge"));
    labUOM[4] = wizardLabel(page, "labUOM4", QStringLiteral("mm"), 339, 137, 85);
    wizardLabel(page, "StaticText15", QStringLiteral("1st Mark Vertical Margin:"), 52, 163, 191);
    txt1MkVerMar = wizardLength(page, "txt1MkVerMar", 250, 162, QStringLiteral("Distance from first mark to the top edge"));
    labUOM[5] = wizardLabel(page, "labUOM5", QStringLiteral("mm"), 339, 162, 85);
    wizardLabel(page, "StaticText12", QStringLiteral("Board Horizontal Interval:"), 52, 189, 184);
    txtBdHorInt = wizardLength(page, "txtBdHorInt", 250, 188, QStringLiteral("Distance from next board"));
    labUOM[2] = wizardLabel(page, "labUOM2", QStringLiteral("mm"), 340, 188, 85);
    wizardLabel(page, "StaticText13", QStringLiteral("Board Vertical Interval:"), 52, 215, 184);
    txtBdVerInt = wizardLength(page, "txtBdVerInt", 250, 214, QStringLiteral("Distance from next board"));
    labUOM[3] = wizardLabel(page, "labUOM3", QStringLiteral("mm"), 339, 215, 85);

    groupBonusBoard = wizardGroup(page, "groupBonusBoard", QStringLiteral("Bonus Board Properties"), 41, 255, 393, 94);
    wizardLabel(groupBonusBoard, "StaticText27", QStringLiteral("1st Mark Horizontal Margin:"), 54, 284, 191);
    txt1BonMkHorMar = wizardLength(groupBonusBoard, "txt1BonMkHorMar", 250, 284,
                                   QStringLiteral("Distance from first bonus mark to the left edge"));
    labUOM[6] = wizardLabel(groupBonusBoard, "labUOM6", QStringLiteral("mm"), 339, 284, 85);
    wizardLabel(groupBonusBoard, "StaticText16", QStringLiteral("1st Mark Vertical Margin:"), 54, 310, 191);
    txt1BonMkVerMar = wizardLength(groupBonusBoard, "txt1BonMkVerMar", 250, 310,
                                   QStringLiteral("Distance from first bonus mark to the top edge"));
    labUOM[7] = wizardLabel(groupBonusBoard, "labUOM7", QStringLiteral("mm"), 339, 310, 85);
}

void frmPlaySlipWizard::buildPage2(QWidget *page)
{
    auto *attributes = wizardGroup(page, "GroupBox4", QStringLiteral("Mark Attributes"), 39, 29, 393, 193);
    wizardLabel(attributes, "StaticText17", QStringLiteral("Mark Horizontal Size:"), 52, 59, 190);
    txtMarkHorSize = wizardLength(attributes, "txtMarkHorSize", 250, 59, QStringLiteral("Horizontal width of mark"));
    labUOM[8] = wizardLabel(attributes, "labUOM8", QStringLiteral("mm"), 339, 59, 85);
    wizardLabel(attributes, "StaticText18", QStringLiteral("Mark Vertical Size:"), 52, 85, 190);
    txtMarkVerSize = wizardLength(attributes, "txtMarkVerSize", 250, 85, QStringLiteral("Vertical height of mark"));
    labUOM[9] = wizardLabel(attributes, "labUOM9", QStringLiteral("mm"), 339, 85, 85);
    wizardLabel(attributes, "StaticText19", QStringLiteral("Mark Shape:"), 52, 111, 150);
    popShape = wizardPop(attributes, "popShape", PlayslipDefinition::shapeTexts(), 1, 250, 111, 164,
                         QStringLiteral("Select the shape of the mark"));
    labMarkPenWeight = wizardLabel(attributes, "labMarkPenWeight", QStringLiteral("Mark Pen Weight:"), 52, 137, 190);
    popPenWeight = wizardPop(attributes, "popPenWeight", wizardNumbers(1, 25), 2, 250, 136, 119,
                             QStringLiteral("Select the thickness of the mark"));
    labPixel = wizardLabel(attributes, "labPixel", QStringLiteral("px"), 381, 137, 42);
    wizardLabel(attributes, "StaticText20", QStringLiteral("Mark Color:"), 52, 163, 150);
    popColor = wizardPop(attributes, "popColor", {QStringLiteral("Black"), QStringLiteral("Blue")}, 0, 250, 163, 164,
                         QStringLiteral("Select the color of the mark"));
    wizardLabel(attributes, "StaticText34", QStringLiteral("Mark Play Direction:"), 52, 189, 150);
    popMarkDir = wizardPop(attributes, "popMarkDir", {}, -1, 209, 189, 215,
                           QStringLiteral("Select the direction of the mark play"));
    setDirectionOffer(popMarkDir, *PlayDirections::StoredOffer(4));

    auto *properties = wizardGroup(page, "GroupBox6", QStringLiteral("Mark Properties"), 39, 227, 393, 162);
    wizardLabel(properties, "StaticText28", QStringLiteral("Mark Horizontal Interval:"), 52, 257, 190);
    txtMarkHorInt = wizardLength(properties, "txtMarkHorInt", 250, 257, QStringLiteral("Enter distance to next mark"));
    labUOM[10] = wizardLabel(properties, "labUOM10", QStringLiteral("mm"), 339, 257, 85);
    wizardLabel(properties, "StaticText29", QStringLiteral("Mark Vertical Interval:"), 52, 283, 190);
    txtMarkVerInt = wizardLength(properties, "txtMarkVerInt", 250, 283, QStringLiteral("Enter distance to the next mark"));
    labUOM[11] = wizardLabel(properties, "labUOM11", QStringLiteral("mm"), 339, 283, 85);
    wizardLabel(properties, "StaticText45", QStringLiteral("Number of Rows:"), 51, 309, 190);
    popMarkRows = wizardPop(properties, "popMarkRows", wizardNumbers(1, 32), 9, 250, 309, 80,
                            QStringLiteral("Number of horizontal rows"));
    wizardLabel(properties, "Label4", QStringLiteral("Number of Columns:"), 51, 334, 190);
    popMarkCols = wizardPop(properties, "popMarkCols", wizardNumbers(1, 32), 7, 250, 334, 80,
                            QStringLiteral("Number of vertical columns"));
    wizardLabel(properties, "StaticText30", QStringLiteral("First Mark Offset:"), 52, 359, 190);
    popMarkOffset = wizardPop(properties, "popMarkOffset", wizardNumbers(0, 32), 0, 250, 359, 80,
                              QStringLiteral("Number of horizontal rows offset"));
    wizardLabel(properties, "StaticText37", QStringLiteral("rows"), 339, 359, 85);

    groupBonusMark = wizardGroup(page, "groupBonusMark", QStringLiteral("Bonus Mark Properties"), 39, 393, 393, 162);
    wizardLabel(groupBonusMark, "StaticText31", QStringLiteral("Mark Horizontal Interval:"), 52, 423, 190);
    txtBonMarkHorInt = wizardLength(groupBonusMark, "txtBonMarkHorInt", 250, 423,
                                    QStringLiteral("Enter distance to next bonus mark"));
    labUOM[12] = wizardLabel(groupBonusMark, "labUOM12", QStringLiteral("mm"), 339, 423, 85);
    wizardLabel(groupBonusMark, "StaticText32", QStringLiteral("Mark Vertical Interval:"), 52, 449, 190);
    txtBonMarkVerInt = wizardLength(groupBonusMark, "txtBonMarkVerInt", 250, 449,
                                    QStringLiteral("Enter distance to next bonus mark"));
    labUOM[13] = wizardLabel(groupBonusMark, "labUOM13", QStringLiteral("mm"), 339, 449, 85);
    wizardLabel(groupBonusMark, "StaticText46", QStringLiteral("Number of Rows:"), 51, 475, 190);
    popBonMarkRows = wizardPop(groupBonusMark, "popBonMarkRows", wizardNumbers(1, 32), 9, 248, 475, 80,
                               QStringLiteral("Number of horizontal rows"));
    wizardLabel(groupBonusMark, "Label5", QStringLiteral("Number of Columns:"), 51, 501, 190);
    popBonMarkCols = wizardPop(groupBonusMark, "popBonMarkCols", wizardNumbers(1, 32), 7, 248, 500, 80,
                               QStringLiteral("Number of vertical columns"));
    wizardLabel(groupBonusMark, "StaticText33", QStringLiteral("First Mark Offset:"), 52, 526, 190);
    popBonMarkOffset = wizardPop(groupBonusMark, "popBonMarkOffset", wizardNumbers(0, 32), 0, 248, 526, 80,
                                 QStringLiteral("Number of horizontal rows offset"));
    wizardLabel(groupBonusMark, "StaticText47", QStringLiteral("rows"), 339, 527, 85);
}

void frmPlaySlipWizard::buildPage3(QWidget *page)
{
    auto *title = wizardLabel(page, "StaticText39", QStringLiteral("Set Special Marks"), 39, 29, 300);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    m_specialMarks = wizardPut(new SpecialMarkEditor(page), page, "specialMarks", 39, 61, 393, 491);
    m_specialMarks->layout()->setContentsMargins(0, 0, 0, 0);
    btnExport = wizardButton(page, "btnExport", QStringLiteral("Export"), 352, 29, 80,
                             QStringLiteral("Export to Microsoft Excel spreadsheet"));
}

void frmPlaySlipWizard::buildPage4(QWidget *page)
{
    labPage4 = wizardLabel(page, "labPage4", QStringLiteral("Override Mark Coordinates"), 39, 29, 300);
    QFont bold = labPage4->font();
    bold.setBold(true);
    labPage4->setFont(bold);
    m_overrides = wizardPut(new OverrideMarkList(page), page, "markCoordinates", 39, 61, 393, 485);
    m_overrides->layout()->setContentsMargins(0, 0, 0, 0);
    btnExportOR = wizardButton(page, "btnExportOR", QStringLiteral("Export"), 352, 29, 80, QString());
}

void frmPlaySlipWizard::buildPage5(QWidget *page)
{
    auto *title = wizardLabel(page, "StaticText41", QStringLiteral("Finish"), 39, 29, 100);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    canMain = wizardPut(new WizardPreviewCanvas(&p, page), page, "canMain", 231, 29, 504, 485);
    auto *legend = wizardGroup(page, "GroupBox1", QStringLiteral("Mark Legend"), 39, 145, 165, 149);
    const std::array<std::pair<const char *, QColor>, 3> swatches{
        {{"Standard", QColor(0, 0, 0)}, {"Bonus", QColor(0, 0, 255)}, {"Special", QColor(0, 255, 0)}}};
    for (int i = 0; i < 3; ++i) {
        auto *swatch = wizardLabel(legend, "Rectangle", QString(), 52, 185 + 32 * i, 20, 20);
        swatch->setObjectName(QStringLiteral("Rectangle%1").arg(i + 1));
        swatch->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;")
                                  .arg(swatches[i].second.name()));
        auto *text = wizardLabel(legend, "Label", QString::fromLatin1(swatches[i].first), 79, 185 + 32 * i, 100);
        text->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    }
    btnTest = wizardButton(page, "btnTest", QStringLiteral("Test Print"), 39, 56, 165,
                           QStringLiteral("Print test playslip"));
    chkPrintTimeStamp = wizardPut(new QCheckBox(QStringLiteral("Print Timestamp"), page), page, "chkPrintTimeStamp",
                                  39, 84, 165, 20);
    btnPrintSettings = wizardButton(page, "btnPrintSettings", QStringLiteral("Print Settings"), 39, 112, 165,
                                    QStringLiteral("Print playslip settings"));
    btnRestart = wizardButton(page, "btnRestart", QStringLiteral("Restart"), 235, 526, 80,
                              QStringLiteral("Go back to first page"));
    btnDeletePS = wizardButton(page, "btnDeletePS", QStringLiteral("Delete"), 357, 526, 80,
                               QStringLiteral("Delete playslip definition"));
    btnDeletePS->setEnabled(false);
    btnSave = wizardButton(page, "btnSave", QStringLiteral("Save"), 601, 526, 80, QString());
    btnTroubleshooter = wizardButton(page, "btnTroubleshooter", QStringLiteral("Troubleshooter"), 39, 526, 120,
                                     QString());
    for (QWidget *w : std::initializer_list<QWidget *>{btnRestart, btnDeletePS, btnSave, btnTroubleshooter})
        wizardAnchor(w, true, false, false);
    wizardAnchor(canMain, false, true, true);
}

// ---- help corner ----

void frmPlaySlipWizard::showHelp(int page, const QString &picture, const QString &text)
{
    if (page < 0 || page > 4)
        return;
    imgWell[page]->setProperty("picture", picture);
    imgWell[page]->setPixmap(Picture(PlayslipFieldHelp::pictureFile(picture)).pixmap(320, 320));
    labHelp[page]->setText(text);
}

void frmPlaySlipWizard::SetDefaultImage(int page)
{
    if (const auto help = PlayslipFieldHelp::pageDefault(page))
        showHelp(page, help->picture, help->text);
}

bool frmPlaySlipWizard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        auto *field = qobject_cast<QWidget *>(watched);
        QWidget *page = field;
        while (page && page->parentWidget() != pagPan)
            page = page->parentWidget();
        const int pageIndex = page ? pagPan->indexOf(page) : -1;
        if (event->type() == QEvent::Leave) {
            SetDefaultImage(pageIndex);
        } else {
            FieldHelpContext context;
            context.isBonus = m_lottery && m_lottery->isBonus();
            context.isPick = m_lottery && m_lottery->isPick();
            context.boardsAcrossRow = popBoardsAcr->currentIndex();
            context.boardsDownRow = popBoardsDwn->currentIndex();
            if (const auto help = PlayslipFieldHelp::forField(watched->objectName(), context))
                showHelp(help->page, help->picture, help->text);
        }
    }
    return ToolWindow::eventFilter(watched, event);
}

void frmPlaySlipWizard::bevHelp_Action()
{
    GlobalModule::InvokeHelp(PlayslipFieldHelp::helpPage(pagPan->currentIndex()));
}

void frmPlaySlipWizard::bevTools_Action()
{
    GlobalModule::Trap("2ED", [&] {
        // The drawer may have been closed from its own title bar since it was shown.
        if (ToolsOpen && m_tools && m_tools->isVisible()) {
            m_tools->hide();
            ToolsOpen = false;
            return;
        }
        m_tools = WindowRegistry::show(QStringLiteral("frmPSTools"));
        ToolsOpen = m_tools != nullptr;
    });
}

// ---- field state ----

void frmPlaySlipWizard::enableSave() const
{
    btnSave->setEnabled(true);
}

SlipUnit frmPlaySlipWizard::unit() const
{
    return radUOM[0]->isChecked() ? SlipUnit::Millimeters : SlipUnit::Inches;
}

void frmPlaySlipWizard::setLength(QLineEdit *field, double value)
{
    m_exact.insert(field, value);
    field->setText(SlipUnits::FormatLength(value, unit()));
}

QList<SpecialMark> frmPlaySlipWizard::specialMarks() const
{
    return m_specialMarks->marks();
}

QList<OverrideMark> frmPlaySlipWizard::markCoordinates() const
{
    return m_overrides->marks();
}

void frmPlaySlipWizard::popBoardsAcr_Change()
{
    GlobalModule::Trap("0CE", [&] { boardCountChanged(true); });
}

void frmPlaySlipWizard::popBoardsDwn_Change()
{
    GlobalModule::Trap("155", [&] { boardCountChanged(false); });
}

void frmPlaySlipWizard::boardCountChanged(bool across)
{
    PopulateBoardPlayDir();
    QComboBox *count = across ? popBoardsAcr : popBoardsDwn;
    QLineEdit *interval = across ? txtBdHorInt : txtBdVerInt;
    QLabel *label = labUOM[across ? 2 : 3];
    // One board in a direction has no interval to the next one.
    const bool single = count->currentIndex() == 0;
    if (single)
        setLength(interval, 0);
    interval->setEnabled(!single);
    label->setEnabled(!single);
    enableSave();
}

void frmPlaySlipWizard::PopulateBoardPlayDir()
{
    setDirectionOffer(popBoardPlayDir,
                      PlayDirections::BoardOffer(popBoardsAcr->currentIndex() + 1, popBoardsDwn->currentIndex() + 1));
}

void frmPlaySlipWizard::popShape_Change()
{
    const bool lines = popShape->currentIndex() >= 2;
    for (QWidget *w : std::initializer_list<QWidget *>{labMarkPenWeight, popPenWeight, labPixel})
        w->setEnabled(lines);
    enableSave();
}

void frmPlaySlipWizard::radUOM_Action()
{
    GlobalModule::Trap("2F2", [&] {
        const SlipUnit to = unit();
        const SlipUnit from = to == SlipUnit::Millimeters ? SlipUnit::Inches : SlipUnit::Millimeters;
        if (!Lock) {
            // Converted from the values as entered, so switching back and forth never drifts.
            for (QLineEdit *field : std::as_const(m_lengthFields))
                setLength(field, SlipUnits::ConvertLength(m_exact.value(field), from, to));
        }
        m_specialMarks->setUnit(to, !Lock);
        m_overrides->setUnit(to, !Lock);
        for (QLabel *label : labUOM)
            label->setText(SlipUnits::UnitLabel(to));
        enableSave();
    });
}

// ---- page flow ----

void frmPlaySlipWizard::btnNext_Action()
{
    GlobalModule::Trap("03E", [&] {
        const int page = pagPan->currentIndex() + 1;
        if (page > 5)
            return;
        pagPan->setCurrentIndex(page);
        if (page == 4 && !m_overrides->allowOverride())
            computeMarks();
        if (page == 5)
            GenPreview();
    });
}

void frmPlaySlipWizard::btnBack_Action()
{
    GlobalModule::Trap("2E9", [&] { pagPan->setCurrentIndex(std::max(0, pagPan->currentIndex() - 1)); });
}

void frmPlaySlipWizard::btnRestart_Action()
{
    pagPan->setCurrentIndex(0);
}

void frmPlaySlipWizard::computeMarks()
{
    if (!m_lottery)
        return;
    QFont italic = labPage4->font();
    italic.setBold(false);
    italic.setItalic(true);
    labPage4->setFont(italic);
    labPage4->setText(QStringLiteral("Calculating coordinates, please wait..."));
    labPage4->repaint();
    {
        const WaitCursor wait;
        MarkGeometry::LotteryPools pools;
        pools.isPick = m_lottery->isPick();
        pools.isBonus = m_lottery->isBonus();
        pools.numbersPlayed = m_lottery->numbersPlayed;
        pools.minPool = m_lottery->minPool;
        pools.maxPool = m_lottery->maxPool;
        pools.minBonus = m_lottery->minBonusPool1;
        pools.maxBonus = m_lottery->maxBonusPool1;
        const MarkLayout layout = MarkGeometry::CalcMarks(MarkGrid::fromDefinition(definitionFromFields()), pools);
        QList<OverrideMark> marks;
        for (const MarkPosition &mark : layout.marks)
            marks << OverrideMark{mark.key, mark.name, SlipUnits::FormatLength(mark.h, unit()),
                                  SlipUnits::FormatLength(mark.v, unit())};
        m_overrides->replaceComputed(marks);
        if (!layout.error.isEmpty())
            Prompt::message(layout.error);
    }
    QFont bold = labPage4->font();
    bold.setItalic(false);
    bold.setBold(true);
    labPage4->setFont(bold);
    labPage4->setText(QStringLiteral("Override Mark Coordinates"));
}

void frmPlaySlipWizard::GenPreview()
{
    GlobalModule::Trap("040", [&] {
        p = MarkDrawing::RenderPreview(canMain->size(), SlipUnits::ReadLength(txtPSHSize->text()),
                                       SlipUnits::ReadLength(txtPSVSize->text()),
                                       WizardTestPrint::positionsOf(m_overrides->marks()),
                                       WizardTestPrint::positionsOf(m_specialMarks->marks()), markStyle(),
                                       m_lottery && m_lottery->isBonus());
        QString text = QStringLiteral("The image at the right should closely resemble what your playslip would look "
                                      "like if all of the numbers were marked, following the color scheme of the "
                                      "Mark Legend (above).");
        if (popPenWeight->currentIndex() > 1)
            text += QStringLiteral("\n\nNote that the preview does not reflect the line weight settings, but the Test "
                                   "Print will.");
        labHelp[5]->setText(text);
        canMain->update();
    });
}

MarkStyle frmPlaySlipWizard::markStyle() const
{
    MarkStyle style;
    style.width = SlipUnits::ReadLength(txtMarkHorSize->text());
    style.height = SlipUnits::ReadLength(txtMarkVerSize->text());
    style.shape = popShape->currentIndex();
    style.penWidth = popPenWeight->currentText().toInt();
    return style;
}

void frmPlaySlipWizard::btnTest_Action()
{
    GlobalModule::Trap("03F", [&] {
        TestSheet sheet;
        sheet.unit = unit();
        sheet.marks = WizardTestPrint::positionsOf(m_overrides->marks());
        sheet.specialMarks = WizardTestPrint::positionsOf(m_specialMarks->marks());
        sheet.style = markStyle();
        sheet.timeStamp = chkPrintTimeStamp->isChecked();
        WizardTestPrint::print(sheet);
    });
}

void frmPlaySlipWizard::resizeEvent(QResizeEvent *event)
{
    ToolWindow::resizeEvent(event);
    const QSize grow = event->size() - kWizardSize;
    pagPan->resize(QSize(760, 551) + grow);
    for (QWidget *w : pagPan->findChildren<QWidget *>()) {
        const QVariant home = w->property("anchorHome");
        if (!home.isValid())
            continue;
        QRect place = home.toRect();
        if (w->property("anchorMoves").toBool())
            place.translate(grow.width(), grow.height());
        if (w->property("anchorWide").toBool())
            place.setWidth(place.width() + grow.width());
        if (w->property("anchorHigh").toBool())
            place.setHeight(place.height() + grow.height());
        w->setGeometry(place);
    }
    if (pagPan->currentIndex() == 5 && !m_overrides->marks().isEmpty())
        GenPreview();
}

// ---- lottery and definition ----

void frmPlaySlipWizard::setTitle(bool userCopy)
{
    if (!m_lottery)
        return;
    setWindowTitle(kWizardTitle + QStringLiteral(" : ") + m_lottery->name + QStringLiteral(" [") + m_lottery->lotId
                   + (userCopy ? QStringLiteral("*]") : QStringLiteral("]")));
}

void frmPlaySlipWizard::popSelLottery1_Change()
{
    GlobalModule::Trap("2F1", [&] {
        popSelLottery1->setToolTip(QStringLiteral("Select lottery"));
        const QString name = popSelLottery1->currentText();
        const QList<QWidget *> section{groupUOM, labPSH, labPSV, txtPSHSize, txtPSVSize, labUOM[0], labUOM[1]};
        const bool chosen = popSelLottery1->currentIndex() > 0 && name != kWizardPlaceholder;
        btnNext[0]->setEnabled(false);
        for (QWidget *w : section)
            w->setEnabled(chosen);
        if (!chosen)
            return;
        const auto lottery = PlayslipWizardLottery::lookup(name);
        if (!lottery) {
            // The picker's rows were read when the window opened; the lottery may have gone since.
            for (QWidget *w : section)
                w->setEnabled(false);
            Prompt::message(QStringLiteral("The lottery \"%1\" could not be found.").arg(name));
            return;
        }
        m_lottery = lottery;
        m_specialMarks->setLotteryName(lottery->name);
        m_overrides->setLotteryName(lottery->name);
        groupBonusBoard->setEnabled(lottery->isBonus());
        groupBonusMark->setEnabled(lottery->isBonus());
        // Each lottery starts from the wizard's defaults, never from the slip shown before.
        resetFields();

        bool loaded = false;
        const QString fileTag = QStringLiteral("File name: ") + PlayslipFiles::fileName(lottery->lotId);
        const QString userPath = PlayslipFiles::userPath(lottery->lotId);
        PlaySlipFile.clear();
        if (!userPath.isEmpty() && QFile::exists(userPath)) {
            PlaySlipFile = userPath;
            btnDeletePS->setEnabled(true);
            loaded = LoadPlayslipFile(userPath);
            setTitle(true);
            popSelLottery1->setToolTip(fileTag);
        } else {
            btnDeletePS->setEnabled(false);
        }
        const QString appPath = PlayslipFiles::applicationPath(lottery->lotId);
        if (!loaded && !appPath.isEmpty() && QFile::exists(appPath)) {
            loaded = LoadPlayslipFile(appPath);
            setTitle(false);
            popSelLottery1->setToolTip(fileTag);
        }
        if (!loaded) {
            resetFields();
            Prompt::message(QStringLiteral("Starting a new playslip definition for ") + name + QLatin1Char('.'));
            setTitle(true);
            enableSave();
        }
        btnNext[0]->setEnabled(true);
    });
}

void frmPlaySlipWizard::resetFields()
{
    Lock = true;
    radUOM[0]->setChecked(true);
    Lock = false;
    for (QLabel *label : labUOM)
        label->setText(SlipUnits::UnitLabel(SlipUnit::Millimeters));
    for (QLineEdit *field : std::as_const(m_lengthFields)) {
        m_exact.insert(field, 0);
        field->setText(QStringLiteral("0"));
    }
    const std::array<std::pair<QComboBox *, int>, 11> starts{{{popBoardsAcr, 0},
                                                              {popBoardsDwn, 4},
                                                              {popShape, 1},
                                                              {popPenWeight, 2},
                                                              {popColor, 0},
                                                              {popMarkRows, 9},
                                                              {popMarkCols, 7},
                                                              {popMarkOffset, 0},
                                                              {popBonMarkRows, 9},
                                                              {popBonMarkCols, 7},
                                                              {popBonMarkOffset, 0}}};
    for (const auto &[pop, row] : starts) {
        const QSignalBlocker block(pop);
        pop->setCurrentIndex(row);
    }
    setDirectionOffer(popMarkDir, *PlayDirections::StoredOffer(4));
    boardCountChanged(true);
    boardCountChanged(false);
    popShape_Change();
    m_specialMarks->setUnit(SlipUnit::Millimeters, false);
    m_specialMarks->setMarks({});
    m_overrides->setUnit(SlipUnit::Millimeters, false);
    m_overrides->setAllowOverride(false);
    m_overrides->setMarks({});
    p = QImage();
}

bool frmPlaySlipWizard::LoadPlayslipFile(const QString &path)
{
    return GlobalModule::Trap(
        "2F0",
        [&] {
            txtPSHSize->clear();
            txtPSVSize->clear();
            PlayslipDefinition definition;
            PlayslipFile file;
            if (!file.load(path, definition))
                return false;
            Lock = true;
            applyDefinition(definition);
            Lock = false;
            btnSave->setEnabled(false);
            return true;
        },
        false);
}

void frmPlaySlipWizard::applyDefinition(const PlayslipDefinition &definition)
{
    using D = PlayslipDefinition;
    const QHash<int, QLineEdit *> lengths{
        {D::SlipWidth, txtPSHSize},           {D::SlipHeight, txtPSVSize},           {D::BoardHorInterval, txtBdHorInt},
        {D::BoardVerInterval, txtBdVerInt},   {D::FirstMarkHor, txt1MkHorMar},       {D::FirstMarkVer, txt1MkVerMar},
        {D::FirstBonusMarkHor, txt1BonMkHorMar}, {D::FirstBonusMarkVer, txt1BonMkVerMar}, {D::MarkWidth, txtMarkHorSize},
        {D::MarkHeight, txtMarkVerSize},      {D::MarkHorInterval, txtMarkHorInt},   {D::MarkVerInterval, txtMarkVerInt},
        {D::BonusMarkHorInterval, txtBonMarkHorInt}, {D::BonusMarkVerInterval, txtBonMarkVerInt}};
    const QHash<int, QComboBox *> lists{{D::BoardsAcross, popBoardsAcr}, {D::BoardsDown, popBoardsDwn},
                                        {D::Shape, popShape},            {D::Color, popColor},
                                        {D::MarkColumns, popMarkCols},   {D::MarkRows, popMarkRows},
                                        {D::MarkOffset, popMarkOffset},  {D::BonusMarkColumns, popBonMarkCols},
                                        {D::BonusMarkRows, popBonMarkRows}, {D::BonusMarkOffset, popBonMarkOffset},
                                        {D::PenWeight, popPenWeight}};
    // Keys in file order: the unit before every length, the board counts before the board
    // direction and intervals they reshape.
    for (int key = 0; key < D::SettingCount; ++key) {
        const std::optional<QString> value = definition.setting(key);
        if (!value)
            continue;
        if (key == D::Unit) {
            radUOM[definition.millimetres() ? 0 : 1]->setChecked(true);
        } else if (QLineEdit *field = lengths.value(key)) {
            m_exact.insert(field, definition.number(key));
            field->setText(PlayslipFile::fix(*value, unit() == SlipUnit::Millimeters));
        } else if (QComboBox *pop = lists.value(key)) {
            const int row = definition.listRow(key);
            if (row >= 0 && row < pop->count()) {
                const QSignalBlocker block(pop);
                pop->setCurrentIndex(row);
            }
            if (key == D::BoardsAcross || key == D::BoardsDown)
                boardCountChanged(key == D::BoardsAcross);
            else if (key == D::Shape)
                popShape_Change();
        } else if (key == D::BoardDirection || key == D::MarkDirection) {
            if (const auto offer = PlayDirections::StoredOffer(int(definition.number(key))))
                setDirectionOffer(key == D::BoardDirection ? popBoardPlayDir : popMarkDir, *offer);
        } else if (key == D::UseOverride) {
            m_overrides->setAllowOverride(definition.overrideOn());
        }
    }
    m_specialMarks->setMarks(definition.specialMarks);
    m_overrides->setMarks(definition.overrides);
}

PlayslipDefinition frmPlaySlipWizard::definitionFromFields() const
{
    using D = PlayslipDefinition;
    PlayslipDefinition d;
    d.lotteryName = m_lottery ? m_lottery->name : QString();
    d.setSetting(D::Unit, radUOM[1]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    const std::array<std::pair<int, QLineEdit *>, 14> lengths{{{D::SlipWidth, txtPSHSize},
                                                               {D::SlipHeight, txtPSVSize},
                                                               {D::BoardHorInterval, txtBdHorInt},
                                                               {D::BoardVerInterval, txtBdVerInt},
                                                               {D::FirstMarkHor, txt1MkHorMar},
                                                               {D::FirstMarkVer, txt1MkVerMar},
                                                               {D::FirstBonusMarkHor, txt1BonMkHorMar},
                                                               {D::FirstBonusMarkVer, txt1BonMkVerMar},
                                                               {D::MarkWidth, txtMarkHorSize},
                                                               {D::MarkHeight, txtMarkVerSize},
                                                               {D::MarkHorInterval, txtMarkHorInt},
                                                               {D::MarkVerInterval, txtMarkVerInt},
                                                               {D::BonusMarkHorInterval, txtBonMarkHorInt},
                                                               {D::BonusMarkVerInterval, txtBonMarkVerInt}}};
    for (const auto &[key, field] : lengths)
        d.setSetting(key, PlayslipFile::convert(field->text()));
    const std::array<std::pair<int, QComboBox *>, 9> counts{{{D::BoardsAcross, popBoardsAcr},
                                                             {D::BoardsDown, popBoardsDwn},
                                                             {D::MarkColumns, popMarkCols},
                                                             {D::MarkRows, popMarkRows},
                                                             {D::MarkOffset, popMarkOffset},
                                                             {D::BonusMarkColumns, popBonMarkCols},
                                                             {D::BonusMarkRows, popBonMarkRows},
                                                             {D::BonusMarkOffset, popBonMarkOffset},
                                                             {D::PenWeight, popPenWeight}}};
    for (const auto &[key, pop] : counts)
        d.setSetting(key, pop->currentText());
    d.setSetting(D::BoardDirection, QString::number(PlayDirections::GetScheme(popBoardPlayDir->currentText())));
    d.setSetting(D::MarkDirection, QString::number(PlayDirections::GetScheme(popMarkDir->currentText())));
    d.setSetting(D::Shape, QString::number(popShape->currentIndex()));
    d.setSetting(D::Color, QString::number(popColor->currentIndex()));
    d.setSetting(D::UseOverride, m_overrides->allowOverride() ? QStringLiteral("1") : QStringLiteral("0"));
    for (SpecialMark mark : m_specialMarks->marks()) {
        mark.h = PlayslipFile::convert(mark.h);
        mark.v = PlayslipFile::convert(mark.v);
        d.specialMarks << mark;
    }
    for (OverrideMark mark : m_overrides->marks()) {
        mark.h = PlayslipFile::convert(mark.h);
        mark.v = PlayslipFile::convert(mark.v);
        d.overrides << mark;
    }
    return d;
}

bool frmPlaySlipWizard::SavePlayslip()
{
    if (!m_lottery)
        return false;
    QString error;
    const QString path = PlayslipFiles::saveUserCopy(m_lottery->lotId, definitionFromFields(), error);
    if (path.isEmpty()) {
        Prompt::message(error);
        return false;
    }
    PlaySlipFile = path;
    btnSave->setEnabled(false);
    btnDeletePS->setEnabled(true);
    setTitle(true);
    Prompt::message(PlayslipFiles::savedMessage(m_lottery->name, path));
    return true;
}

void frmPlaySlipWizard::btnSave_Action()
{
    SavePlayslip();
}

void frmPlaySlipWizard::btnTroubleshooter_Action()
{
    SystemLauncher::openUrl(QUrl(GlobalModule::MakerWebSite + QStringLiteral("/QV/playslip_troubleshooter/")));
}

void frmPlaySlipWizard::btnDeletePS_Action()
{
    GlobalModule::Trap("03D", [&] {
        Question question;
        question.message = QStringLiteral("Do you really want to delete your custom playslip?");
        question.explanation = QStringLiteral("You cannot undo this action");
        question.icon = PromptIcon::Caution;
        question.actionCaption = QStringLiteral("Yes");
        question.alternateCaption = QStringLiteral("Cancel");
        if (Prompt::ask(question) != Answer::Action || PlaySlipFile.isEmpty() || !QFile::exists(PlaySlipFile))
            return;
        if (QFile::remove(PlaySlipFile))
            GlobalModule::DisplayMinorMsg(QStringLiteral("Playslip file has been deleted."));
        else
            Prompt::message(QStringLiteral("The playslip file could not be deleted."));
    });
}

void frmPlaySlipWizard::closeEvent(QCloseEvent *event)
{
    if (m_lottery && btnSave->isEnabled()) {
        Question question;
        question.message = QStringLiteral("Do you want to save the changes to the playslip of \"%1\"?").arg(m_lottery->name);
        question.explanation = QStringLiteral("Your changes will be lost if you don't save them.");
        question.icon = PromptIcon::Caution;
        question.actionCaption = QStringLiteral("Save");
        question.alternateCaption = QStringLiteral("Don't Save");
        question.cancelCaption = QStringLiteral("Cancel");
        const Answer answer = Prompt::ask(question);
        if (answer == Answer::Cancel || (answer == Answer::Action && !SavePlayslip())) {
            event->ignore();
            return;
        }
    }
    if (m_tools)
        m_tools->close();
    ToolsOpen = false;
    ToolWindow::closeEvent(event);
}

// ---- settings sheet and mark exports ----

PlayslipSettingsSheet::Fields frmPlaySlipWizard::settingsSheetFields() const
{
    PlayslipSettingsSheet::Fields f;
    f.lottery = popSelLottery1->currentText();
    f.millimetres = radUOM[0]->isChecked();
    f.slipWidth = txtPSHSize->text();
    f.slipHeight = txtPSVSize->text();
    f.boardsAcross = popBoardsAcr->currentText();
    f.boardsDown = popBoardsDwn->currentText();
    f.boardPlayDirection = popBoardPlayDir->currentText();
    f.firstMarkHor = txt1MkHorMar->text();
    f.firstMarkVer = txt1MkVerMar->text();
    f.boardHorInterval = txtBdHorInt->text();
    f.boardVerInterval = txtBdVerInt->text();
    f.firstBonusMarkHor = txt1BonMkHorMar->text();
    f.firstBonusMarkVer = txt1BonMkVerMar->text();
    f.markWidth = txtMarkHorSize->text();
    f.markHeight = txtMarkVerSize->text();
    f.shape = popShape->currentText();
    if (labMarkPenWeight->isEnabled())
        f.penWeight = popPenWeight->currentText();
    f.color = popColor->currentText();
    f.markPlayDirection = popMarkDir->currentText();
    f.markHorInterval = txtMarkHorInt->text();
    f.markVerInterval = txtMarkVerInt->text();
    f.markRows = popMarkRows->currentText();
    f.markColumns = popMarkCols->currentText();
    f.markOffset = popMarkOffset->currentText();
    f.bonusMarkHorInterval = txtBonMarkHorInt->text();
    f.bonusMarkVerInterval = txtBonMarkVerInt->text();
    f.bonusMarkRows = popBonMarkRows->currentText();
    f.bonusMarkColumns = popBonMarkCols->currentText();
    f.bonusMarkOffset = popBonMarkOffset->currentText();
    f.isBonus = m_lottery && m_lottery->isBonus();
    f.allowOverride = m_overrides->allowOverride();
    for (const SpecialMark &mark : m_specialMarks->marks())
        f.specialMarks << PlayslipSettingsSheet::MarkRow{mark.name, mark.h, mark.v};
    for (const OverrideMark &mark : m_overrides->marks())
        f.overrides << PlayslipSettingsSheet::MarkRow{mark.name, mark.h, mark.v};
    return f;
}

void frmPlaySlipWizard::btnPrintSettings_Action()
{
    const QDateTime moment = Clock::now();
    GlobalModule::Trap("2DF", [&] {
        PageLayer page;
        if (!page.begin())
            return;
        PlayslipSettingsSheet::Print(page, settingsSheetFields(), moment);
        page.end();
    });
}

void frmPlaySlipWizard::btnExport_Action()
{
    exportMarks("399", PlayslipMarkWorkbook::Marks::Special, *m_specialMarks->listSpecialMarks);
}

void frmPlaySlipWizard::btnExportOR_Action()
{
    exportMarks("39A", PlayslipMarkWorkbook::Marks::Overrides, *m_overrides->listMarkCoords);
}

void frmPlaySlipWizard::exportMarks(const char *code, PlayslipMarkWorkbook::Marks marks,
                                    const QTableWidget &list)
{
    GlobalModule::Trap(code, [&] {
        const QDateTime moment = Clock::now();
        const QString lottery = popSelLottery1->currentText();
        const std::optional<QString> path =
            AskExportFile(PlayslipMarkWorkbook::SuggestedFileName(marks, lottery));
        if (!path)
            return;

        // Every column of the list, the hidden key of the override list too.
        PlayslipMarkWorkbook::MarkTable table;
        for (int column = 0; column < list.columnCount(); ++column) {
            const QTableWidgetItem *heading = list.horizontalHeaderItem(column);
            table.headings << (heading ? heading->text() : QString());
        }
        for (int row = 0; row < list.rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < list.columnCount(); ++column)
                cells << SlipMarkCells::cellText(list, row, column);
            table.rows << cells;
        }
        const auto workbook =
            PlayslipMarkWorkbook::Build(marks, ExportOptionsFromSettings(lottery, moment), table);
        Prompt::message(workbook->Save(*path) ? PlayslipMarkWorkbook::SuccessMessage(marks)
                                              : ExportSaveFailure(*path, workbook->errorString()));
    });
}
