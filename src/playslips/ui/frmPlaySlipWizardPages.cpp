/*
 * Builds the wizard's window once, in the constructor, and keeps its controls in place when the
 * window is resized. The constructor creates bare pages, lets each buildPage method fill one with
 * controls, adds the shared picture, help and buttons through buildCommon, and only then connects
 * signals and installs event filters. Controls are given in window coordinates and converted to
 * their parent's as they are placed. Those that must follow the window's edges carry their
 * original geometry as properties, from which placeAnchored works out new positions. The order
 * matters: wiring relies on the controls existing, and later steps find some of them by object
 * name.
 */
#include "playslips/ui/frmPlaySlipWizard.h"

#include "playslips/ui/OverrideMarkList.h"
#include "playslips/ui/SpecialMarkEditor.h"

#include "core/ui/CloseItem.h"
#include "core/ui/LotteryPickers.h"
#include "core/ui/Picture.h"
#include "core/ui/ReturnKey.h"
#include "core/ui/WindowRegistry.h"
#include "playslips/PlayDirections.h"
#include "playslips/PlayslipFieldHelp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariant>

// How the wizard's six pages are laid out: every control at the place the layout draws it,
// anchored so that a larger window gives the lists and the preview the room.

namespace {

// The difference between the two sizes is the border around the pages: 40 pixels of width and 36
// of height, which the constructor splits into the layout's margins.
const QSize kWizardSize(800, 587);
// Each page's controls are placed for this size; a larger page gives the lists and the preview
// the room.
const QSize kPageSize(760, 551);

// The preview of the last page: the picture GenPreview drew, or the pale background until
// there is one.
class WizardPreviewCanvas : public QWidget
{
public:
    // Keeps only the pointer, so the image must stay at the same address while the canvas paints;
    // the wizard passes its own member p.
    WizardPreviewCanvas(const QImage *picture, QWidget *parent) : QWidget(parent), m_picture(picture) {}

protected:
    // The picture is drawn unscaled from the top left corner, so resizing the canvas does not
    // stretch it. To fill a new size it has to be drawn again, which is what the delayed redraw
    // after placeAnchored does.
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
    // The start value is the page's own place in the window, equal to the left and top margins of
    // the constructor's layout; change one and the other must follow. The loop adds the position
    // of each parent below the page and stops at the widget marked wizardPage. For groupUOM, put
    // at (39, 432), the page gives the origin (20, 16), so the group lands at (19, 416) inside it.
    // For a radio button within that group the origin becomes (39, 432), and (56, 460) turns into
    // (17, 28).
    QPoint origin(20, 16);
    for (QWidget *w = parent; w && !w->property("wizardPage").toBool(); w = w->parentWidget())
        origin += w->pos();
    return origin;
}

// Names and places a widget, then hands it back with its own type so that creation and placement
// fit in one expression. A group box has to be placed before its contents, because wizardOrigin
// reads the parent's current position. The name is more than a label: the constructor looks up
// fields with help by it.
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

// Every length field starts at 0, matching the 0 the constructor enters in m_exact. The limit of
// seven characters also cuts texts set by code, one more reason why the shown text cannot serve as
// the exact value.
QLineEdit *wizardLength(QWidget *parent, const char *name, int x, int y, const QString &tip)
{
    auto *field = wizardPut(new QLineEdit(QStringLiteral("0"), parent), parent, name, x, y, 80, 22);
    field->setAlignment(Qt::AlignRight);
    field->setMaxLength(7);
    field->setToolTip(tip);
    return field;
}

// Both ends are included, so a row converts to its value by adding `from`: in wizardNumbers(1, 12)
// row 4 reads 5, while in wizardNumbers(0, 32) row and value are equal. The starting rows passed
// to wizardPop are to be read this way.
QStringList wizardNumbers(int from, int to)
{
    QStringList items;
    for (int i = from; i <= to; ++i)
        items << QString::number(i);
    return items;
}

// `row` is an index into the items, not the number shown; -1 leaves the list without a selection.
// The row is set before the constructor connects any signal, so these starting choices do not run
// the change handlers.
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
    // Call this after the control has its final design geometry, since that is recorded here,
    // relative to the parent, as the base for every later placement. The presence of anchorHome is
    // also what marks a control as anchored for the constructor and placeAnchored.
    w->setProperty("anchorHome", w->geometry());
    w->setProperty("anchorMoves", moves);
    w->setProperty("anchorWide", growsWide);
    w->setProperty("anchorHigh", growsHigh);
}


// A page without default help gives an empty text rather than an error.
QString pageHelpText(int page)
{
    const auto help = PlayslipFieldHelp::pageDefault(page);
    return help ? help->text : QString();
}

} // namespace

// Works in a fixed order: empty pages, their contents, the common controls, help texts, signals,
// event filters, and last the first filling of the lists. Moving a step forward would make it use
// member pointers that have not been set yet.
frmPlaySlipWizard::frmPlaySlipWizard(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(QStringLiteral("frmPlaySlipWizard"));
    setWindowTitle(baseTitle());
    setMaximumSize(32000, 32000);
    resize(kWizardSize);

    // The least size is the pages' own, so that a screen that cannot hold a page scrolls it.
    pagPan = new QStackedWidget(this);
    pagPan->setObjectName(QStringLiteral("pagPan"));
    auto *layout = new QVBoxLayout(this);
    // Comes to margins of 20 left, 16 top, 20 right (800 - 760 - 20) and 20 bottom (587 - 551 -
    // 16), so that at the starting size a page gets exactly kPageSize and anchored controls have
    // nothing to grow by.
    layout->setContentsMargins(20, 16, kWizardSize.width() - kPageSize.width() - 20,
                               kWizardSize.height() - kPageSize.height() - 16);
    layout->addWidget(pagPan);
    for (int i = 0; i < 6; ++i) {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("page%1").arg(i));
        // wizardOrigin stops climbing at this mark. It must be set before the page is built, or
        // the positions of the page and its parents would be added to every offset.
        page->setProperty("wizardPage", true);
        page->setMinimumSize(kPageSize);
        pagPan->addWidget(page);
    }
    buildPage0(pagPan->widget(0));
    buildPage1(pagPan->widget(1));
    buildPage2(pagPan->widget(2));
    buildPage3(pagPan->widget(3));
    buildPage4(pagPan->widget(4));
    buildPage5(pagPan->widget(5));
    // Runs after the pages have been built because buildCommon also searches each page for
    // controls in the bottom row and anchors what it finds, including the Save button made by
    // buildPage5.
    for (int i = 0; i < 6; ++i)
        buildCommon(i);

    labHelp[0]->setText(QStringLiteral("Hold the playslip so that both the narrow side and the first number is facing "
                                       "up, shown above. \n\nAs you are entering the dimensions for the different "
                                       "attributes, do not change this orientation.\n"));
    labHelp[1]->setText(QStringLiteral("This page sets up the boards of the playslip. A 'board', also called a "
                                       "'panel', is one play of the lottery: a playslip on which five plays can be "
                                       "filled out, as in the example picture, has five boards."));
    for (int i = 2; i < 5; ++i)
        labHelp[i]->setText(pageHelpText(i));
    labHelp[5]->setText(QStringLiteral("The image at the right should closely resemble what your playslip would look "
                                       "like if all of the numbers were marked, following the color scheme of the "
                                       "Mark Legend (above)."));

    // Entry i is the field that labUOM[i] stands beside: index 2 is txtBdHorInt with labUOM2,
    // index 4 is txt1MkHorMar with labUOM4. Keep both in step when adding a length field.
    m_lengthFields = {txtPSHSize,     txtPSVSize,     txtBdHorInt,      txtBdVerInt,      txt1MkHorMar,
                      txt1MkVerMar,   txt1BonMkHorMar, txt1BonMkVerMar, txtMarkHorSize,   txtMarkVerSize,
                      txtMarkHorInt,  txtMarkVerInt,  txtBonMarkHorInt, txtBonMarkVerInt};
    for (QLineEdit *field : m_lengthFields) {
        m_exact.insert(field, 0);
        // textEdited fires only when the user types, whereas textChanged also fires when code sets
        // the text. The exact length is therefore replaced only by typing; code that writes a
        // rounded text into the field leaves m_exact alone and has to store the exact value
        // itself. The state of Save is refreshed in both cases.
        connect(field, &QLineEdit::textEdited, this,
                [this, field](const QString &text) { m_exact.insert(field, SlipUnits::ReadLength(text)); });
        connect(field, &QLineEdit::textChanged, this, [this] { enableSave(); });
    }
    // These lists only affect whether Save is available. The board counts, the shape and the
    // lottery are missing here because they are connected to handlers of their own below.
    for (QComboBox *pop : {popBoardPlayDir, popPenWeight, popColor, popMarkDir, popMarkRows, popMarkCols,
                           popMarkOffset, popBonMarkRows, popBonMarkCols, popBonMarkOffset})
        connect(pop, &QComboBox::currentIndexChanged, this, [this] { enableSave(); });
    connect(m_specialMarks, &SpecialMarkEditor::changed, this, [this] { enableSave(); });
    // An empty picture name means there is nothing particular to show, so the page returns to its
    // default image.
    connect(m_specialMarks, &SpecialMarkEditor::hint, this, [this](const QString &picture, const QString &text) {
        if (picture.isEmpty())
            SetDefaultImage(3);
        else
            showHelp(3, picture, text);
    });
    connect(m_overrides, &OverrideMarkList::changed, this, [this] { enableSave(); });
    // This hint carries a picture but no text, so the text already in the label is passed back to
    // showHelp unchanged. Without a picture the page's base image is used.
    connect(m_overrides, &OverrideMarkList::hint, this, [this](const QString &picture) {
        showHelp(4, picture.isEmpty() ? QStringLiteral("PSW_4_BASE") : picture, labHelp[4]->text());
    });
    connect(popBoardsAcr, &QComboBox::currentIndexChanged, this, &frmPlaySlipWizard::popBoardsAcr_Change);
    connect(popBoardsDwn, &QComboBox::currentIndexChanged, this, &frmPlaySlipWizard::popBoardsDwn_Change);
    connect(popShape, &QComboBox::currentIndexChanged, this, &frmPlaySlipWizard::popShape_Change);
    connect(popSelLottery1, &QComboBox::currentIndexChanged, this, &frmPlaySlipWizard::popSelLottery1_Change);
    // One button is enough: the two radio buttons share a parent and exclude each other, so a
    // switch in either direction toggles the first one. Connecting both would run the handler
    // twice for each switch.
    connect(radUOM[0], &QRadioButton::toggled, this, &frmPlaySlipWizard::radUOM_Action);
    connect(btnSave, &QPushButton::clicked, this, &frmPlaySlipWizard::btnSave_Action);
    connect(btnDeletePS, &QPushButton::clicked, this, &frmPlaySlipWizard::btnDeletePS_Action);
    connect(btnTest, &QPushButton::clicked, this, &frmPlaySlipWizard::btnTest_Action);
    connect(btnTroubleshooter, &QPushButton::clicked, this, &frmPlaySlipWizard::btnTroubleshooter_Action);
    connect(btnPrintSettings, &QPushButton::clicked, this, &frmPlaySlipWizard::btnPrintSettings_Action);
    connect(btnExport, &QPushButton::clicked, this, &frmPlaySlipWizard::btnExport_Action);
    connect(btnExportOR, &QPushButton::clicked, this, &frmPlaySlipWizard::btnExportOR_Action);
    connect(btnRestart, &QPushButton::clicked, this, &frmPlaySlipWizard::btnRestart_Action);

    // Help fields are matched to controls by object name, so renaming a control in a buildPage
    // method silently drops its help unless the name in PlayslipFieldHelp changes too. A name with
    // no matching control is skipped.
    for (const QString &name : PlayslipFieldHelp::fields())
        if (QWidget *field = findChild<QWidget *>(name))
            field->installEventFilter(this);
    // Needs the anchors set by the buildPage methods and buildCommon; a control anchored after
    // this loop would not be watched.
    for (QWidget *anchored : pagPan->findChildren<QWidget *>())
        if (anchored->property("anchorHome").isValid())
            watchAnchorHolder(anchored);
    // The timer fires once, 100 ms after the last start; each start while it is running begins the
    // wait anew, so a continuous drag keeps putting the redraw off.
    m_previewRedraw = new QTimer(this);
    m_previewRedraw->setSingleShot(true);
    m_previewRedraw->setInterval(100);
    connect(m_previewRedraw, &QTimer::timeout, this, [this] {
        // Other pages do not show the canvas, and with no marks in the override list the redraw is
        // skipped, so a resize then costs nothing more than moving the controls.
        if (pagPan->currentIndex() == 5 && !m_overrides->marks().isEmpty())
            GenPreview();
    });

    // Filled only after popSelLottery1_Change is connected, so a change of selection caused by the
    // filling reaches that handler.
    popSelLottery1->fill();
    // The starting counts and shape were chosen before their signals were connected, so nothing
    // has reacted to them yet. These calls bring the controls that depend on them into line once
    // by hand.
    boardCountChanged(true);
    boardCountChanged(false);
    popShape_Change();
    BindCloseItem(this);
    AnswerReturn(this);
    // Runs once from the event loop, half a second after construction. Passing `this` as the
    // context drops the call if the wizard is destroyed before then.
    QTimer::singleShot(500, this, &frmPlaySlipWizard::timerMain_Action);
}

// Registers a factory under the window's name; each call of it makes a new wizard without a
// parent.
void frmPlaySlipWizard::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmPlaySlipWizard"), [] { return new frmPlaySlipWizard; });
}

// Adds what the pages have in common. The first five get a picture, help below it, and the tools
// and Next buttons; the last gets a narrow help text under the legend, and its Save button takes
// the place of Next. Fills imgWell, labHelp, btnNext and btnBack, so the constructor may use those
// arrays only after this has run for the page.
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
        // On the last page the help may grow only downwards: the preview begins to the right of it
        // and takes up the additional width.
        labHelp[page] = wizardLabel(w, "labHelp", QString(), 39, 306, 180, 208);
        wizardAnchor(labHelp[page], false, false, true);
    }
    labHelp[page]->setWordWrap(true);
    labHelp[page]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Every page has a help label, so the page number is added to keep the names distinct for
    // lookups by name in the whole window. The Next and Back buttons are renamed for the same
    // reason.
    labHelp[page]->setObjectName(QStringLiteral("labHelp%1").arg(page));

    auto *help = wizardPut(new QToolButton(w), w, "bevHelp", 738, 526, 26, 26);
    help->setIcon(HelpPicture());
    // Without a focus policy a click on the button leaves the keyboard focus in the field the user
    // was working in.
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
        // Return goes to the next page from any field of this one (AnswerReturn).
        btnNext[page]->setDefault(true);
        connect(btnNext[page], &QPushButton::clicked, this, &frmPlaySlipWizard::btnNext_Action);
    }
    btnBack[page] = wizardButton(w, "btnBack", QStringLiteral("Back"), 479, 526, 80,
                                 page ? QStringLiteral("Go to previous page") : QString());
    btnBack[page]->setObjectName(QStringLiteral("btnBack%1").arg(page));
    connect(btnBack[page], &QPushButton::clicked, this, &frmPlaySlipWizard::btnBack_Action);
    // Anchors the row of buttons at the bottom right. The geometry is relative to the page, hence
    // the page's origin is taken off the window coordinates: the test is top >= 510 and left >=
    // 459. Back, at window position (479, 526), sits at (459, 510) and just passes. Only direct
    // children are examined, as coordinates inside a group box count from the group and would not
    // compare.
    for (QWidget *bottom : w->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (bottom->geometry().top() >= 526 - 16 && bottom->geometry().left() >= 479 - 20)
            wizardAnchor(bottom, true, false, false);
    // The first page has nowhere to go back to, but its button is still created so that btnBack
    // holds a valid pointer for each page. Next starts disabled here.
    if (page == 0) {
        btnBack[0]->hide();
        btnBack[0]->setEnabled(false);
        btnNext[0]->setEnabled(false);
    }
    return w;
}

// Builds the page for the lottery, the unit and the slip's size. The unit group is placed before
// its radio buttons because their positions are worked out from it.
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
    // Millimeters is the starting unit, in agreement with the "mm" the unit labels are created
    // with. The signal is not connected yet, so no conversion is triggered.
    radUOM[0]->setChecked(true);

    labPSH = wizardLabel(page, "labPSH", QStringLiteral("Playslip Horizontal Size (H):"), 39, 497, 187);
    txtPSHSize = wizardLength(page, "txtPSHSize", 250, 496, QStringLiteral("Enter horizontal width of playslip"));
    labUOM[0] = wizardLabel(page, "labUOM0", QStringLiteral("mm"), 339, 497, 85);
    labPSV = wizardLabel(page, "labPSV", QStringLiteral("Playslip Vertical Size (V):"), 39, 522, 187);
    txtPSVSize = wizardLength(page, "txtPSVSize", 250, 522, QStringLiteral("Enter vertical height of playslip"));
    labUOM[1] = wizardLabel(page, "labUOM1", QStringLiteral("mm"), 339, 522, 85);
    // Of the page's input controls only the lottery list starts enabled. Disabling groupUOM also
    // disables the radio buttons inside it, so they need no entry of their own.
    for (QWidget *w : std::initializer_list<QWidget *>{groupUOM, labPSH, txtPSHSize, labUOM[0], labPSV, txtPSVSize,
                                                        labUOM[1]})
        w->setEnabled(false);
}

void frmPlaySlipWizard::buildPage1(QWidget *page)
{
    // This box is only a frame: the controls within its outline are children of the page. It must
    // be created before them, since later siblings are stacked on top; created last, it would lie
    // over the fields and take their clicks.
    wizardGroup(page, "GroupBox3", QStringLiteral("Board Properties"), 39, 29, 393, 215);
    wizardLabel(page, "StaticText9", QStringLiteral("Boards Across:"), 52, 59, 110);
    // Starts at row 0, one board across; the list for boards down starts at row 4, which is five.
    popBoardsAcr = wizardPop(page, "popBoardsAcr", wizardNumbers(1, 12), 0, 174, 58, 80,
                             QStringLiteral("Number of vertical columns of boards"));
    wizardLabel(page, "StaticText10", QStringLiteral("Boards Down:"), 52, 85, 110);
    popBoardsDwn = wizardPop(page, "popBoardsDwn", wizardNumbers(1, 12), 4, 174, 84, 80,
                             QStringLiteral("Number of horizontal rows of boards"));
    wizardLabel(page, "StaticText11", QStringLiteral("Board Play Direction:"), 52, 111, 146);
    // Created empty and without a selection, unlike the mark direction list on the next page,
    // which receives its choices as it is built.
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

    // Here the fields are real children of the box, so enabling or hiding the box acts on all of
    // them together. Their window coordinates are converted through it: the box at (41, 255) puts
    // the field given as (250, 284) at (209, 29) inside.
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

// Builds the page for the look of a mark and its grid. All three boxes own their controls, so each
// is placed before its contents.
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
    // Row 2 of a list starting at 1 is a pen weight of 3. By the same rule the grid below starts
    // with 10 rows (row 9) and 8 columns (row 7), for ordinary and bonus marks alike.
    popPenWeight = wizardPop(attributes, "popPenWeight", wizardNumbers(1, 25), 2, 250, 136, 119,
                             QStringLiteral("Select the thickness of the mark"));
    labPixel = wizardLabel(attributes, "labPixel", QStringLiteral("px"), 381, 137, 42);
    wizardLabel(attributes, "StaticText20", QStringLiteral("Mark Color:"), 52, 163, 150);
    popColor = wizardPop(attributes, "popColor", {QStringLiteral("Black"), QStringLiteral("Blue")}, 0, 250, 163, 164,
                         QStringLiteral("Select the color of the mark"));
    wizardLabel(attributes, "StaticText34", QStringLiteral("Mark Play Direction:"), 52, 189, 150);
    popMarkDir = wizardPop(attributes, "popMarkDir", {}, -1, 209, 189, 215,
                           QStringLiteral("Select the direction of the mark play"));
    // The result is dereferenced directly, so this relies on StoredOffer having an offer for 4.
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
    // The offset list begins at 0, so here the row equals the value; in the row and column lists
    // the value is the row plus one.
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
    // The editor reaches down to y 552, below the top of the button row at 526. That fits because
    // it ends at x 432 while the leftmost button, Back, begins at 479; widening it would make them
    // overlap.
    m_specialMarks = wizardPut(new SpecialMarkEditor(page), page, "specialMarks", 39, 61, 393, 491);
    // Takes away the layout's own border so that the contents line up with the title at x 39. This
    // needs the editor to have created its layout in its constructor. The override list on the
    // next page is treated the same way.
    m_specialMarks->layout()->setContentsMargins(0, 0, 0, 0);
    btnExport = wizardButton(page, "btnExport", QStringLiteral("Export"), 352, 29, 80,
                             QStringLiteral("Export to Microsoft Excel spreadsheet"));
}

// Follows the arrangement of the special marks page: title and Export button at the top, the list
// below. The list is not anchored, so it keeps its size when the page grows and the help label
// takes the room.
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

// Builds the last page: legend, preview, printing and saving. The button row here is wider than on
// the other pages, so part of it is anchored in this method instead of in buildCommon.
void frmPlaySlipWizard::buildPage5(QWidget *page)
{
    auto *title = wizardLabel(page, "StaticText41", QStringLiteral("Finish"), 39, 29, 100);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    // The canvas reads the member p by address and sees a new picture without being handed one,
    // but Qt repaints it only when asked, so a change to p has to be followed by an update of the
    // canvas.
    canMain = wizardPut(new WizardPreviewCanvas(&p, page), page, "canMain", 231, 29, 504, 485);
    auto *legend = wizardGroup(page, "GroupBox1", QStringLiteral("Mark Legend"), 39, 145, 165, 149);
    const std::array<std::pair<const char *, QColor>, 3> swatches{
        {{"Standard", QColor(0, 0, 0)}, {"Bonus", QColor(0, 0, 255)}, {"Special", QColor(0, 255, 0)}}};
    for (int i = 0; i < 3; ++i) {
        // The swatches and their texts share a row 32 pixels apart, at y 185, 217 and 249. Both
        // are numbered from 1 in their object names.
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
    // Restart, Delete and Troubleshooter lie left of x 479, outside the search in buildCommon, and
    // would stay behind on a larger page if they were not anchored here. Save lies within that
    // search too, which merely records the same values again.
    for (QWidget *w : std::initializer_list<QWidget *>{btnRestart, btnDeletePS, btnSave, btnTroubleshooter})
        wizardAnchor(w, true, false, false);
    wizardAnchor(canMain, false, true, true);
}

// Anchored controls follow the widget that holds them: their page, or, on a screen too small
// for the page, the content of the scroll area the page then shows them in.
void frmPlaySlipWizard::watchAnchorHolder(QWidget *anchored)
{
    // The filter on the control itself lets the wizard notice when it is given another parent, as
    // Qt sends that event to the child; the filter on the parent reports its resizing. Several
    // controls may share a parent: installing the same filter again does not make it run twice.
    anchored->installEventFilter(this);
    if (QWidget *holder = anchored->parentWidget())
        holder->installEventFilter(this);
}

// Moves or stretches the anchored children of one holder by the difference between its size and
// kPageSize. With a holder of 860 x 601 the difference is (100, 50): Next goes from (581, 510) to
// (681, 560) and the preview grows from 504 x 485 to 604 x 535.
void frmPlaySlipWizard::placeAnchored(QWidget *holder)
{
    const QSize grow = holder->size() - kPageSize;
    bool placed = false;
    // Limited to direct children because the recorded geometry is relative to the immediate
    // parent.
    for (QWidget *w : holder->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        const QVariant home = w->property("anchorHome");
        if (!home.isValid())
            continue;
        // Starts from the recorded design geometry, not the current one. Adding the difference to
        // the current place would pile up with every resize event, and the control would not
        // return when the window shrinks back.
        QRect place = home.toRect();
        if (w->property("anchorMoves").toBool())
            place.translate(grow.width(), grow.height());
        if (w->property("anchorWide").toBool())
            place.setWidth(place.width() + grow.width());
        if (w->property("anchorHigh").toBool())
            place.setHeight(place.height() + grow.height());
        w->setGeometry(place);
        placed = true;
    }
    // A holder without anchored children leaves the preview alone. The timer must exist by now, so
    // the constructor may not let a placement happen before it has created m_previewRedraw.
    if (placed)
        m_previewRedraw->start();
}
