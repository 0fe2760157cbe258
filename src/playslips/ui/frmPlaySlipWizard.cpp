/*
 * Leads the user page by page through describing where the marks of a lottery's playslip fall,
 * then previews, test-prints, exports and saves that description. Choosing a lottery resets the
 * fields and fills them from the user's file or, failing that, the application's. From then on the
 * fields are the working state, and definitionFromFields reads them back for computing marks and
 * for saving. Next computes the mark list on reaching page 4 and draws the preview from it on page
 * 5. Shared state ties this together: m_exact keeps the numbers behind the length texts, Lock
 * stops unit conversion while code fills the fields, and an enabled btnSave means unsaved changes.
 */
#include "playslips/ui/frmPlaySlipWizard.h"

#include "playslips/ui/OverrideMarkList.h"
#include "playslips/ui/SlipMarkCells.h"
#include "playslips/ui/SpecialMarkEditor.h"
#include "playslips/ui/WizardTestPrint.h"

#include "core/ErrorReporting.h"
#include "core/Features.h"
#include "core/Folders.h"
#include "core/ui/LotteryPickers.h"
#include "core/ui/MakerPages.h"
#include "core/ui/Picture.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Clock.h"
#include "platform/NumberFormat.h"
#include "platform/PageLayer.h"
#include "platform/Prompt.h"
#include "playslips/MarkGeometry.h"
#include "playslips/PlayDirections.h"
#include "playslips/PlayslipFieldHelp.h"
#include "playslips/PlayslipFile.h"
#include "spreadsheet/ExcelExporterWorkbook.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableWidget>

namespace {

// Counts as no choice wherever it stands in the picker; popSelLottery1_Change would otherwise look
// this text up as a lottery name.
const QString kWizardPlaceholder = QStringLiteral("(Select lottery from this list)");

} // namespace

QString frmPlaySlipWizard::baseTitle()
{
    return QStringLiteral("Playslip Setup Wizard");
}

// Swaps the whole list and selects the offer's own row. Clearing and refilling move the current
// index several times, so signals are blocked; a caller that wants the change to count as an edit
// has to call enableSave itself.
void frmPlaySlipWizard::setDirectionOffer(QComboBox *pop, const DirectionOffer &offer)
{
    const QSignalBlocker block(pop);
    pop->clear();
    pop->addItems(offer.texts());
    pop->setCurrentIndex(offer.selected);
}

void frmPlaySlipWizard::timerMain_Action()
{
    // Marks land where they belong only on a calibrated printer, so a slip is set up after a
    // calibration; a program without the calibration window has nowhere to send the user,
    // and then the wizard stays open.
    if (GlobalModule::settings.Calibrated || !Features::isBuilt(QStringLiteral("frmCalibrate")))
        return;
    GlobalModule::Trap("154", [&] {
        Question question;
        question.title = baseTitle();
        question.message = QStringLiteral("You will need to calibrate your printer before you can setup any "
                                          "playslips for printing.");
        question.explanation = QStringLiteral("Click Calibrate Printer to start the Calibrate Printer function.");
        question.icon = PromptIcon::Caution;
        question.actionCaption = QStringLiteral("Calibrate Printer");
        question.cancelCaption = QStringLiteral("Cancel");
        if (Prompt::ask(question) == Answer::Action)
            Features::open(QStringLiteral("frmCalibrate"));
        // Reached after either answer: the wizard closes whether the user went on to calibrate or
        // cancelled.
        close();
    });
}

// ---- help corner ----

void frmPlaySlipWizard::showHelp(int page, const QString &picture, const QString &text)
{
    // Pages 0 to 4 have a help picture. Page 5 gets its text from GenPreview, and -1 arrives from
    // eventFilter when the widget lies on no page.
    if (page < 0 || page > 4)
        return;
    imgWell[page]->setProperty("picture", picture);
    imgWell[page]->setPixmap(Picture(PlayslipFieldHelp::pictureFile(picture)).pixmap(320, 320));
    labHelp[page]->setText(text);
}

// A page without a default entry keeps the help it is showing.
void frmPlaySlipWizard::SetDefaultImage(int page)
{
    if (const auto help = PlayslipFieldHelp::pageDefault(page))
        showHelp(page, help->picture, help->text);
}

// Does two unrelated jobs for the watched widgets: swaps the help as the mouse enters and leaves a
// field, and keeps anchored widgets in place. It consumes no event itself; the base class gives
// the result.
bool frmPlaySlipWizard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        auto *field = qobject_cast<QWidget *>(watched);
        QWidget *page = field;
        // Climbs until the parent is pagPan, which makes the widget reached the page itself. A
        // widget outside the pages runs out of parents and ends as null, hence index -1.
        while (page && page->parentWidget() != pagPan)
            page = page->parentWidget();
        const int pageIndex = page ? pagPan->indexOf(page) : -1;
        if (event->type() == QEvent::Leave) {
            SetDefaultImage(pageIndex);
        } else {
            // The same field can need different help depending on the lottery and the board
            // counts. Before a lottery is chosen m_lottery is null, and both flags are false.
            FieldHelpContext context;
            context.isBonus = m_lottery && m_lottery->isBonus();
            context.isPick = m_lottery && m_lottery->isPick();
            context.boardsAcrossRow = popBoardsAcr->currentIndex();
            context.boardsDownRow = popBoardsDwn->currentIndex();
            // The page to write on comes from the help entry, not from the climb above. A field
            // without an entry leaves the current help alone.
            if (const auto help = PlayslipFieldHelp::forField(watched->objectName(), context))
                showHelp(help->page, help->picture, help->text);
        }
    }
    // A widget with an anchorHome property that moves to a new parent must have that new holder
    // watched. Resize events also reach objects that are not widgets, so that branch checks the
    // type before its cast.
    if (event->type() == QEvent::ParentChange && watched->property("anchorHome").isValid())
        watchAnchorHolder(static_cast<QWidget *>(watched));
    else if (event->type() == QEvent::Resize && watched->isWidgetType())
        placeAnchored(static_cast<QWidget *>(watched));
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
        // If no window came back the flag stays false, so the next click tries to show the drawer
        // again.
        ToolsOpen = m_tools != nullptr;
    });
}

// ---- field state ----

void frmPlaySlipWizard::enableSave() const
{
    // Handlers run by code while a slip is loaded end up here too, which is why LoadPlayslipFile
    // switches the button off after the fields are filled.
    btnSave->setEnabled(true);
}

SlipUnit frmPlaySlipWizard::unit() const
{
    return radUOM[0]->isChecked() ? SlipUnit::Millimeters : SlipUnit::Inches;
}

// Stores the full number beside the text, since the text may carry fewer digits. Unit changes
// convert from the stored number, not from what is shown.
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

// Brings everything that depends on a board count into line: the direction list, the interval
// field and its unit label (labUOM 2 for across, 3 for down). The direction list is rebuilt, so a
// direction picked earlier gives way to the offer's own selection; set the counts before the
// direction.
void frmPlaySlipWizard::boardCountChanged(bool across)
{
    PopulateBoardPlayDir();
    QComboBox *count = across ? popBoardsAcr : popBoardsDwn;
    QLineEdit *interval = across ? txtBdHorInt : txtBdVerInt;
    QLabel *label = labUOM[across ? 2 : 3];
    // One board in a direction has no interval to the next one.
    const bool single = count->currentIndex() == 0;
    // The zero is not undone: going from one board back to several enables the field again, but
    // the interval has to be entered anew.
    if (single)
        setLength(interval, 0);
    interval->setEnabled(!single);
    label->setEnabled(!single);
    enableSave();
}

void frmPlaySlipWizard::PopulateBoardPlayDir()
{
    // Rows count from 0 and boards from 1, so row 4 of the down list asks for the directions of
    // five boards.
    setDirectionOffer(popBoardPlayDir,
                      PlayDirections::BoardOffer(popBoardsAcr->currentIndex() + 1, popBoardsDwn->currentIndex() + 1));
}

void frmPlaySlipWizard::popShape_Change()
{
    // Shape rows 0 and 1 take no pen weight. The enabled state of the label set here also decides
    // whether settingsSheetFields lists the weight.
    const bool lines = popShape->currentIndex() >= 2;
    for (QWidget *w : std::initializer_list<QWidget *>{labMarkPenWeight, popPenWeight, labPixel})
        w->setEnabled(lines);
    enableSave();
}

void frmPlaySlipWizard::radUOM_Action()
{
    GlobalModule::Trap("2F2", [&] {
        // The radio buttons have already switched when this runs, so unit() is the new unit and
        // the old one is simply the other.
        const SlipUnit to = unit();
        const SlipUnit from = to == SlipUnit::Millimeters ? SlipUnit::Inches : SlipUnit::Millimeters;
        // Under Lock the numbers are being set by code in the unit just selected, and converting
        // them would spoil them. Otherwise a field holding 25.4 millimetres becomes 1 inch, in
        // m_exact as well as in the text.
        if (!Lock) {
            // Converted from the values as entered, so switching back and forth never drifts.
            for (QLineEdit *field : std::as_const(m_lengthFields))
                setLength(field, SlipUnits::ConvertLength(m_exact.value(field), from, to));
        }
        // The mark lists hold their own coordinates, so they get the new unit together with the
        // same decision about converting.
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
        // Page 5 is the last; Next does nothing there.
        if (page > 5)
            return;
        // The page is shown before the work starts, so that the user sees the waiting text
        // computeMarks puts on page 4.
        pagPan->setCurrentIndex(page);
        // With the override on, the list holds the user's own coordinates, and computing would
        // replace them. With it off, the list is renewed on each pass, so a field changed after
        // going back takes effect here.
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
    // Only the page changes; the lottery and all entered values stay.
    pagPan->setCurrentIndex(0);
}

// Fills the override list with the positions that follow from the current fields. Without a
// lottery it must stop early, because lotteryPools reads m_lottery without a test.
void frmPlaySlipWizard::computeMarks()
{
    if (!m_lottery)
        return;
    QFont italic = labPage4->font();
    italic.setBold(false);
    italic.setItalic(true);
    labPage4->setFont(italic);
    labPage4->setText(QStringLiteral("Calculating coordinates, please wait..."));
    // The calculation below holds up the event loop, so the text is painted at once; an ordinary
    // update would not appear until the work is over.
    labPage4->repaint();
    {
        const WaitCursor wait;
        // The fields go through the same definition that saving uses, so the computed marks match
        // what the saved slip would give.
        const MarkLayout layout = MarkGeometry::CalcMarks(MarkGrid::fromDefinition(definitionFromFields()), lotteryPools());
        // Coordinates are written with the C locale, a point for the decimals whatever the user's
        // settings, because the list keeps them in the plain form that definitionFromFields
        // expects.
        QList<OverrideMark> marks;
        for (const MarkPosition &mark : layout.marks)
            marks << OverrideMark{mark.key, mark.name, SlipUnits::FormatLength(mark.h, unit(), QLocale::c()),
                                  SlipUnits::FormatLength(mark.v, unit(), QLocale::c())};
        // Runs before the error is looked at, so whatever marks the layout did return are listed
        // even when a message follows.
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
        // Draws from both mark lists as they stand and computes nothing, so the list on page 4 has
        // to be filled first. The slip size is read from the texts, in the same unit as the
        // coordinates.
        p = MarkDrawing::RenderPreview(canMain->size(), SlipUnits::ReadLength(txtPSHSize->text()),
                                       SlipUnits::ReadLength(txtPSVSize->text()),
                                       WizardTestPrint::positionsOf(m_overrides->marks()),
                                       WizardTestPrint::positionsOf(m_specialMarks->marks()), markStyle(),
                                       m_lottery && m_lottery->isBonus());
        QString text = QStringLiteral("The image at the right should closely resemble what your playslip would look "
                                      "like if all of the numbers were marked, following the color scheme of the "
                                      "Mark Legend (above).");
        // Goes by the row, not the weight. Since resetFields selects row 2, a fresh slip already
        // shows this note.
        if (popPenWeight->currentIndex() > 1)
            text += QStringLiteral("\n\nNote that the preview does not reflect the line weight settings, but the Test "
                                   "Print will.");
        labHelp[5]->setText(text);
        canMain->update();
    });
}

// Shared by the preview and the test print, so that both draw marks of one size and shape.
MarkStyle frmPlaySlipWizard::markStyle() const
{
    MarkStyle style;
    style.width = SlipUnits::ReadLength(txtMarkHorSize->text());
    style.height = SlipUnits::ReadLength(txtMarkVerSize->text());
    style.shape = popShape->currentIndex();
    // Read from the row's text, so the rows must be plain integers; toInt gives 0 for anything
    // else.
    style.penWidth = popPenWeight->currentText().toInt();
    return style;
}

void frmPlaySlipWizard::btnTest_Action()
{
    GlobalModule::Trap("03F", [&] {
        TestSheet sheet;
        // Positions and sizes are passed as the fields hold them, so the sheet needs the unit to
        // make sense of them. Unsaved changes are printed too.
        sheet.unit = unit();
        sheet.marks = WizardTestPrint::positionsOf(m_overrides->marks());
        sheet.specialMarks = WizardTestPrint::positionsOf(m_specialMarks->marks());
        sheet.style = markStyle();
        sheet.timeStamp = chkPrintTimeStamp->isChecked();
        WizardTestPrint::print(sheet);
    });
}


// ---- lottery and definition ----

void frmPlaySlipWizard::setTitle(bool userCopy)
{
    if (!m_lottery)
        return;
    // The asterisk stands for the user's own copy, as in "Playslip Setup Wizard : Name [ID*]". A
    // new definition gets it as well, because saving writes a user copy.
    setWindowTitle(baseTitle() + QStringLiteral(" : ") + m_lottery->name + QStringLiteral(" [") + m_lottery->lotId
                   + (userCopy ? QStringLiteral("*]") : QStringLiteral("]")));
}

void frmPlaySlipWizard::popSelLottery1_Change()
{
    GlobalModule::Trap("2F1", [&] {
        popSelLottery1->setToolTip(QStringLiteral("Select lottery"));
        const QString name = popSelLottery1->currentText();
        const QList<QWidget *> section{groupUOM, labPSH, labPSV, txtPSHSize, txtPSVSize, labUOM[0], labUOM[1]};
        const bool chosen = popSelLottery1->currentIndex() > 0 && name != kWizardPlaceholder;
        // Next stays off until the end of this handler, so each early return leaves the user on
        // the first page.
        btnNext[0]->setEnabled(false);
        for (QWidget *w : section)
            w->setEnabled(chosen);
        if (!chosen)
            return;
        QString refusal;
        // On failure refusal carries the text to show, and the lottery chosen before stays in
        // m_lottery.
        const auto lottery = PlayslipWizardLottery::lookup(name, &refusal);
        if (!lottery) {
            // The picker's rows were read when the window opened; the lottery may have gone since.
            for (QWidget *w : section)
                w->setEnabled(false);
            Prompt::message(refusal);
            return;
        }
        // Has to be set before a slip is loaded: setTitle below takes the name and LOTID from it,
        // not from the picker.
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
        // Emptied first so that it cannot go on naming the previous lottery's file, which
        // btnDeletePS_Action would then delete.
        PlaySlipFile.clear();
        // The user's file wins over the application's. One that exists but does not load still
        // enables Delete, and the application's file is then tried in its place.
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
            // Needed a second time because a failed load has already emptied the two slip size
            // fields; this puts them back to 0.
            resetFields();
            Prompt::message(QStringLiteral("Starting a new playslip definition for ") + name + QLatin1Char('.'));
            setTitle(true);
            // A new definition exists nowhere on disk, so it counts as unsaved and closing the
            // window asks about it.
            enableSave();
        }
        btnNext[0]->setEnabled(true);
    });
}

// Puts each field back to the wizard's starting values in millimetres. It leaves Save enabled,
// because the handlers called below report a change.
void frmPlaySlipWizard::resetFields()
{
    // Keeps radUOM_Action from converting the old slip's lengths when this switches the unit.
    Lock = true;
    radUOM[0]->setChecked(true);
    Lock = false;
    // Set directly, because a radio button that is already checked sends no signal and the handler
    // would not run.
    for (QLabel *label : labUOM)
        label->setText(SlipUnits::UnitLabel(SlipUnit::Millimeters));
    for (QLineEdit *field : std::as_const(m_lengthFields)) {
        m_exact.insert(field, 0);
        field->setText(QStringLiteral("0"));
    }
    // The numbers are rows, not values: row 0 across is one board and row 4 down is five.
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
        // With signals blocked no handler sees a half-reset form; the ones whose effects are
        // needed are called once below.
        const QSignalBlocker block(pop);
        pop->setCurrentIndex(row);
    }
    // Scheme 4 has to stay one that PlayDirections knows, since the result is used without a test.
    setDirectionOffer(popMarkDir, *PlayDirections::StoredOffer(4));
    // Must follow the rows set above. Row 0 across sets the horizontal interval to 0 and disables
    // it, while row 4 down leaves the vertical one enabled.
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

// Returns whether the slip was read and applied. On failure the two size fields are left empty and
// the others untouched, so the caller has to load another file or reset.
bool frmPlaySlipWizard::LoadPlayslipFile(const QString &path)
{
    return GlobalModule::Trap(
        "2F0",
        [&] {
            txtPSHSize->clear();
            txtPSVSize->clear();
            // The file is read completely into this local before fields are filled from it, so one
            // that cannot be loaded never leaves a mixture of two slips.
            PlayslipDefinition definition;
            PlayslipFile file;
            if (!file.load(path, definition))
                return false;
            // The file's numbers are already in the file's unit; without Lock, selecting that unit
            // would convert the fields.
            Lock = true;
            applyDefinition(definition);
            Lock = false;
            // Comes last because applying the definition enables the button through the handlers;
            // at this point the fields match the file.
            btnSave->setEnabled(false);
            return true;
        },
        false);
}

// Fills the fields from a definition, the reverse of definitionFromFields. A setting added to one
// of the two must be added to the other, or it is lost between loading and saving.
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
        // A setting absent from the file keeps its field's present value, which is the wizard's
        // default because resetFields ran before the load.
        const std::optional<QString> value = definition.setting(key);
        if (!value)
            continue;
        if (key == D::Unit) {
            radUOM[definition.millimetres() ? 0 : 1]->setChecked(true);
        } else if (QLineEdit *field = lengths.value(key)) {
            // The number is kept as read, while the text shown is adapted to the unit, which was
            // set by an earlier key.
            m_exact.insert(field, definition.number(key));
            field->setText(PlayslipFile::fix(*value, unit() == SlipUnit::Millimeters));
        } else if (QComboBox *pop = lists.value(key)) {
            const int row = definition.listRow(key);
            // A row outside the list is ignored and the current one stays.
            if (row >= 0 && row < pop->count()) {
                // The handler is not triggered by the signal but called directly just below, also
                // when the row did not change.
                const QSignalBlocker block(pop);
                pop->setCurrentIndex(row);
            }
            if (key == D::BoardsAcross || key == D::BoardsDown)
                boardCountChanged(key == D::BoardsAcross);
            else if (key == D::Shape)
                popShape_Change();
        } else if (key == D::BoardDirection || key == D::MarkDirection) {
            // The stored scheme brings its own list along with its selection. An unknown one
            // leaves the list as it is, for the boards the one made from their counts.
            if (const auto offer = PlayDirections::StoredOffer(int(definition.number(key))))
                setDirectionOffer(key == D::BoardDirection ? popBoardPlayDir : popMarkDir, *offer);
        } else if (key == D::UseOverride) {
            m_overrides->setAllowOverride(definition.overrideOn());
        }
    }
    // Handed over after the loop, when the unit the coordinates belong to is settled.
    m_specialMarks->setMarks(definition.specialMarks);
    m_overrides->setMarks(definition.overrides);
}

// Collects the fields into the form that is saved and computed from. It only reads the window, so
// it can run at any time, with an empty name when no lottery is chosen.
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
    // Lengths are turned from the text the user typed into the file's plain number form.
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
    // These lists are stored by the text of their row, unlike shape and colour below, which are
    // stored by row number.
    for (const auto &[key, pop] : counts)
        d.setSetting(key, pop->currentText());
    // The direction is stored as the number of its scheme, found from the text shown;
    // applyDefinition turns it back with StoredOffer.
    d.setSetting(D::BoardDirection, QString::number(PlayDirections::GetScheme(popBoardPlayDir->currentText())));
    d.setSetting(D::MarkDirection, QString::number(PlayDirections::GetScheme(popMarkDir->currentText())));
    d.setSetting(D::Shape, QString::number(popShape->currentIndex()));
    d.setSetting(D::Color, QString::number(popColor->currentIndex()));
    d.setSetting(D::UseOverride, m_overrides->allowOverride() ? QStringLiteral("1") : QStringLiteral("0"));
    // The mark lists give their coordinates in the file's plain form already.
    for (SpecialMark mark : m_specialMarks->marks()) {
        // The C locale is named because the text already uses a decimal point. Read by the rules
        // of a locale that groups digits with points, 12.5 could be mistaken for 125.
        mark.h = PlayslipFile::convert(mark.h, QLocale::c());
        mark.v = PlayslipFile::convert(mark.v, QLocale::c());
        d.specialMarks << mark;
    }
    for (OverrideMark mark : m_overrides->marks()) {
        mark.h = PlayslipFile::convert(mark.h, QLocale::c());
        mark.v = PlayslipFile::convert(mark.v, QLocale::c());
        d.overrides << mark;
    }
    return d;
}

// m_lottery must be set. Both routes here, computeMarks and SavePlayslip, check it first.
MarkGeometry::LotteryPools frmPlaySlipWizard::lotteryPools() const
{
    MarkGeometry::LotteryPools pools;
    pools.isPick = m_lottery->isPick();
    pools.isBonus = m_lottery->isBonus();
    pools.numbersPlayed = m_lottery->numbersPlayed;
    pools.minPool = m_lottery->minPool;
    pools.maxPool = m_lottery->maxPool;
    pools.minBonus = m_lottery->minBonusPool1;
    pools.maxBonus = m_lottery->maxBonusPool1;
    return pools;
}

// Returns the text that refuses the save, or an empty string when no mark lies off the slip.
QString frmPlaySlipWizard::marksOffTheSlip() const
{
    // With the override on, the listed coordinates count. Otherwise they are computed afresh,
    // because the list may be older than the fields if page 4 was not passed again after a change.
    // Special marks are checked in both cases.
    QList<MarkPosition> marks =
        m_overrides->allowOverride()
            ? WizardTestPrint::positionsOf(m_overrides->marks())
            : MarkGeometry::CalcMarks(MarkGrid::fromDefinition(definitionFromFields()), lotteryPools()).marks;
    marks += WizardTestPrint::positionsOf(m_specialMarks->marks());
    return MarkGeometry::MarksOffTheSlip(marks, SlipUnits::ReadLength(txtPSHSize->text()),
                                         SlipUnits::ReadLength(txtPSVSize->text()), unit());
}

// Checks, writes and reports. It returns false for each failure, after showing the message, and
// closeEvent relies on that to keep the window open.
bool frmPlaySlipWizard::SavePlayslip()
{
    if (!m_lottery)
        return false;
    // A test print would put such a mark off the paper.
    if (const QString off = marksOffTheSlip(); !off.isEmpty()) {
        Prompt::message(off);
        return false;
    }
    QString error;
    // Writes the user's copy even when the slip came from the application's file. An empty path
    // means failure, with the reason in error.
    const QString path = PlayslipFiles::saveUserCopy(m_lottery->lotId, definitionFromFields(), error);
    if (path.isEmpty()) {
        Prompt::message(error);
        return false;
    }
    // From here on Delete refers to the file just written, also when there was none before.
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
    OpenMakerPage(u"/QV/playslip_troubleshooter/");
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
        // Cancel is the alternate answer and the default, so confirming without reading deletes
        // nothing.
        question.defaultAnswer = Answer::Alternate;
        // The file is looked for again because it may have gone since the slip was loaded.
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
    // An enabled Save button is the sign of unsaved changes; without a lottery there is nothing to
    // save them under.
    if (m_lottery && btnSave->isEnabled()) {
        Question question;
        question.message = QStringLiteral("Do you want to save the changes to the playslip of \"%1\"?").arg(m_lottery->name);
        question.explanation = QStringLiteral("Your changes will be lost if you don't save them.");
        question.icon = PromptIcon::Caution;
        question.actionCaption = QStringLiteral("Save");
        question.alternateCaption = QStringLiteral("Don't Save");
        question.cancelCaption = QStringLiteral("Cancel");
        const Answer answer = Prompt::ask(question);
        // The window stays open on Cancel and also when the user chose Save but the save failed,
        // so the entries are not lost. Don't Save passes through and closes.
        if (answer == Answer::Cancel || (answer == Answer::Action && !SavePlayslip())) {
            event->ignore();
            return;
        }
    }
    // Done after the question, so a cancelled close leaves the tools drawer open.
    if (m_tools)
        m_tools->close();
    ToolsOpen = false;
    ToolWindow::closeEvent(event);
}

// ---- settings sheet and mark exports ----

PlayslipSettingsSheet::Fields frmPlaySlipWizard::settingsSheetFields() const
{
    PlayslipSettingsSheet::Fields f;
    // Takes the texts as displayed, not the values of the definition, because the sheet is meant
    // for reading.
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
    // Left unset for shapes that use no pen weight; popShape_Change keeps this label's state in
    // step with the shape.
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
    // The sheet is read by people: positions as the lists show them.
    for (const SpecialMark &mark : m_specialMarks->marks())
        f.specialMarks << PlayslipSettingsSheet::MarkRow{mark.name, UserNumberText(mark.h),
                                                         UserNumberText(mark.v)};
    for (const OverrideMark &mark : m_overrides->marks())
        f.overrides << PlayslipSettingsSheet::MarkRow{mark.name, UserNumberText(mark.h),
                                                      UserNumberText(mark.v)};
    return f;
}

void frmPlaySlipWizard::btnPrintSettings_Action()
{
    // Taken before the page is begun, so the sheet carries the time of the click.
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
    QList<QStringList> rows;
    // The order of the cells must follow the columns of the list, because exportMarks takes the
    // headings from there.
    for (const SpecialMark &mark : m_specialMarks->marks())
        rows << QStringList{mark.name, mark.h, mark.v};
    exportMarks("399", PlayslipMarkWorkbook::Marks::Special, *m_specialMarks->listSpecialMarks, rows);
}

void frmPlaySlipWizard::btnExportOR_Action()
{
    QList<QStringList> rows;
    // The id comes first, under the list's hidden key column, which makes four cells a row against
    // three for the special marks.
    for (const OverrideMark &mark : m_overrides->marks())
        rows << QStringList{mark.id, mark.name, mark.h, mark.v};
    exportMarks("39A", PlayslipMarkWorkbook::Marks::Overrides, *m_overrides->listMarkCoords, rows);
}

// Common part of both exports: asks for a path, builds the workbook and reports the outcome. The
// code tells the two apart for Trap.
void frmPlaySlipWizard::exportMarks(const char *code, PlayslipMarkWorkbook::Marks marks,
                                    const QTableWidget &list, const QList<QStringList> &rows)
{
    GlobalModule::Trap(code, [&] {
        const QDateTime moment = Clock::now();
        const QString lottery = popSelLottery1->currentText();
        const std::optional<QString> path =
            AskExportFile(PlayslipMarkWorkbook::SuggestedFileName(marks, lottery));
        // Without a path nothing is built or written, and no message appears.
        if (!path)
            return;

        // Every column of the list, the hidden key of the override list too.
        PlayslipMarkWorkbook::MarkTable table;
        for (int column = 0; column < list.columnCount(); ++column) {
            const QTableWidgetItem *heading = list.horizontalHeaderItem(column);
            // A column without a heading item still adds an empty text, so the headings after it
            // stay above their own cells.
            table.headings << (heading ? heading->text() : QString());
        }
        // The rows as the definition keeps them: the positions in the plain form, not as shown.
        table.rows = rows;
        const auto workbook =
            PlayslipMarkWorkbook::Build(marks, ExportOptionsFromSettings(lottery, moment), table);
        Prompt::message(workbook->Save(*path) ? PlayslipMarkWorkbook::SuccessMessage(marks)
                                              : ExportSaveFailure(*path, workbook->errorString()));
    });
}
