/*
 * Builds three tab pages from static field tables and keeps each page's navigator, slider and
 * caption on the same record. A navigator move goes through moved() to Update(), which sets
 * caption and slider with the slider's signals blocked; a slider change goes to
 * slider_ValueChanged(), which sends the navigator to the record. Both paths share the page's
 * recordNumber, counted from 1. The queries set in buildPage() run only once Event_Open() has
 * given the navigators a database, and ApplyQuery() later replaces one page's query. Page numbers
 * double as positions in BrowserSearch::Tables().
 */
#include "database/ui/frmDataBrowser.h"

#include "core/Connection.h"
#include "core/ErrorReporting.h"
#include "core/Folders.h"
#include "core/ui/CloseItem.h"
#include "core/ui/EscapeKey.h"
#include "core/ui/Picture.h"
#include "core/ui/WindowRegistry.h"
#include "database/ui/RecordNavigator.h"
#include "database/ui/frmSearch.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>

namespace {

// One labelled field: caption, label left, top, width; column; field left, top, width, in the
// window's coordinates.
struct FieldPlace
{
    const char *caption;
    int labelX, labelY, labelW;
    // Serves twice in buildPage(): as the column bound to the navigator and as the object name of
    // the line edit.
    const char *column;
    int fieldX, fieldY, fieldW;
};

// The rows are created in this order, and Qt's default tab order follows creation, so moving a row
// also changes where the Tab key goes next.
const FieldPlace lotdefFields[] = {
    {"LOTID:", 34, 58, 62, "LOTID", 97, 57, 259},
    {"DRAWTIME:", 368, 58, 125, "DRAWTIME", 513, 57, 93},
    {"LOTTERYTABLE:", 34, 89, 111, "LOTTERYTABLE", 146, 88, 210},
    {"NUMBERSDRAWN:", 368, 89, 125, "NUMBERSDRAWN", 513, 88, 93},
    {"LOTTERYNAME:", 34, 120, 100, "LOTTERYNAME", 139, 119, 217},
    {"NUMBERSPLAYED:", 368, 120, 125, "NUMBERSPLAYED", 513, 119, 93},
    {"LOTTERYTYPE:", 34, 151, 105, "LOTTERYTYPE", 139, 150, 217},
    {"UPDATED:", 368, 151, 125, "UPDATED", 513, 150, 93},
    {"MINPOOLNUMBER:", 34, 182, 132, "MINPOOLNUMBER", 164, 181, 192},
    {"STATE:", 368, 182, 64, "STATE", 513, 181, 93},
    {"MAXPOOLNUMBER:", 34, 213, 132, "MAXPOOLNUMBER", 164, 212, 192},
    {"DRAWINGDAYS:", 368, 213, 125, "DRAWINGDAYS", 513, 213, 93},
    {"MINBONUSPOOLNUMBER1:", 34, 244, 179, "MINBONUSPOOLNUMBER1", 213, 243, 143},
    {"FIELDSIZE:", 368, 244, 100, "FIELDSIZE", 513, 243, 93},
    {"MAXBONUSPOOLNUMBER1:", 34, 275, 179, "MAXBONUSPOOLNUMBER1", 213, 274, 143},
    {"MINBONUSPOOLNUMBER2:", 34, 306, 179, "MINBONUSPOOLNUMBER2", 213, 305, 143},
    {"MAXBONUSPOOLNUMBER2:", 34, 337, 179, "MAXBONUSPOOLNUMBER2", 213, 336, 143},
    {"URL:", 35, 369, 40, "URL", 87, 369, 519},
};

// A column shown here needs no other code: buildPage() makes the label and the field and binds
// them from the row alone. The positions are fixed, so a new row must find free space above the
// navigator, which starts at y 432 in the same coordinates.
const FieldPlace lotteriesFields[] = {
    {"LOTID:", 34, 58, 62, "LOTID", 88, 57, 50},
    {"LOTTERYTYPE:", 147, 58, 105, "LOTTERYTYPE", 248, 57, 35},
    {"TABLETYPE:", 300, 59, 83, "TABLETYPE", 385, 58, 35},
    {"MINPOOLNUMBER:", 435, 58, 132, "MINPOOLNUMBER", 565, 57, 41},
    {"LOTTERYTABLE:", 34, 89, 111, "LOTTERYTABLE", 146, 88, 50},
    {"VIRTUALMEMBER:", 212, 89, 124, "VIRTUALMEMBER", 333, 88, 50},
    {"MAXPOOLNUMBER:", 435, 89, 132, "MAXPOOLNUMBER", 565, 88, 41},
    {"LOTTERYNAME:", 34, 120, 100, "LOTTERYNAME", 139, 119, 281},
    {"DRAWINGDAYS:", 435, 120, 125, "DRAWINGDAYS", 565, 119, 41},
    {"MINBONUSPOOLNUMBER1:", 34, 152, 179, "MINBONUSPOOLNUMBER1", 213, 151, 39},
    {"DRAWTIME:", 435, 151, 125, "DRAWTIME", 565, 150, 41},
    {"MAXBONUSPOOLNUMBER1:", 34, 183, 179, "MAXBONUSPOOLNUMBER1", 213, 182, 39},
    {"NUMBERSDRAWN:", 435, 182, 125, "NUMBERSDRAWN", 565, 181, 41},
    {"MINBONUSPOOLNUMBER2:", 34, 214, 179, "MINBONUSPOOLNUMBER2", 213, 213, 39},
    {"NUMBERSPLAYED:", 435, 213, 125, "NUMBERSPLAYED", 565, 212, 41},
    {"MAXBONUSPOOLNUMBER2:", 34, 245, 179, "MAXBONUSPOOLNUMBER2", 213, 244, 39},
    {"UPDATED:", 435, 244, 125, "UPDATED", 565, 243, 41},
    {"ASSERTCALC:", 34, 275, 100, "ASSERTCALC", 139, 274, 281},
    {"CHECKNUMBERS:", 435, 275, 119, "CHECKNUMBERS", 565, 274, 41},
    {"NUDGE:", 34, 308, 100, "NUDGE", 139, 306, 217},
    {"FLAG1:", 368, 306, 52, "FLAG1", 425, 305, 55},
    {"FLAG4:", 492, 306, 52, "FLAG4", 565, 305, 41},
    {"PARAMETERS:", 34, 338, 100, "PARAMETERS", 139, 337, 217},
    {"FLAG2:", 368, 337, 52, "FLAG2", 425, 336, 55},
    {"FLAG5:", 492, 337, 52, "FLAG5", 565, 336, 41},
    {"REJ:", 34, 368, 41, "REJ", 72, 367, 284},
    {"FLAG3:", 368, 369, 52, "FLAG3", 424, 368, 55},
    {"FLAG6:", 492, 369, 52, "FLAG6", 565, 368, 41},
    {"URL:", 35, 401, 61, "URL", 72, 400, 407},
    {"FIELDSIZE:", 492, 401, 74, "FIELDSIZE", 565, 400, 41},
};

// The wheel table keeps lower-case names; the captions are in capitals like the others.
const FieldPlace wheelsFields[] = {
    {"WHEELNAME:", 34, 58, 100, "wheelname", 172, 57, 434},
    {"WHEELDESC:", 34, 89, 100, "wheeldesc", 172, 88, 434},
    {"NUMBERSDRAWN:", 34, 120, 126, "numbersdrawn", 172, 119, 434},
    {"NUMBERSPERWHEEL:", 34, 151, 138, "numbersperwheel", 172, 150, 434},
    {"NUMBEROFTICKETS:", 34, 182, 138, "numberoftickets", 172, 181, 434},
    {"NUMBERSMATCH:", 34, 213, 138, "numbersmatch", 172, 212, 434},
    {"WHEELLOCATION:", 34, 244, 126, "wheellocation", 172, 243, 434},
};

// Window coordinates of a control on a page: the page's area starts below the tab bar.
constexpr QPoint pageOrigin(21, 40);

// Shifts a window position into the page's own coordinates and leaves the size alone: a label
// given at (34, 58) lands at (34 - 21, 58 - 40) = (13, 18) on the page.
QRect onPage(int x, int y, int w, int h)
{
    return QRect(QPoint(x, y) - pageOrigin, QSize(w, h));
}

const QString helpPage = QStringLiteral("06-Utilities/05-Database Utilities/14-Database Browser.html");

} // namespace

// The order matters: the pages come first, then the pointers and codes taken from or stored in
// them, then the search window, and the first queries last.
frmDataBrowser::frmDataBrowser(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(QStringLiteral("frmDataBrowser"));
    setWindowTitle(QStringLiteral("Database Browser"));
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowTitleHint);
    // The controls sit at fixed coordinates without layouts, so the window must not be resized;
    // the flags above accordingly offer no maximize button.
    setFixedSize(640, 512);

    tabMain = new QTabWidget(this);
    tabMain->setObjectName(QStringLiteral("tabMain"));
    tabMain->setGeometry(20, 14, 600, 478);
    // The tabs are added in the order of the enum LD, LO, WH, so a tab's index equals its page
    // number. The last argument is the slider's page step: a click in the groove moves 20 records
    // here and on WHEELS, but a single one on LOTTERIES.
    tabMain->addTab(
        buildPage(LD, QStringLiteral("LOTDEF"), QStringLiteral("select * from LOTDEF order by LOTID"), 20),
        QStringLiteral("LOTDEF"));
    tabMain->addTab(buildPage(LO, QStringLiteral("LOTTERIES"),
                              QStringLiteral("select * from LOTTERIES order by LOTID"), 1),
                    QStringLiteral("LOTTERIES"));
    tabMain->addTab(buildPage(WH, QStringLiteral("WHEELS"),
                              QStringLiteral("select * from wheels order by wheelname"), 20),
                    QStringLiteral("WHEELS"));
    // These public pointers are second names for what buildPage() stored in m_pages, so they can
    // be set only after all three pages exist.
    LDDataControl = m_pages[LD].navigator;
    LODataControl = m_pages[LO].navigator;
    WHDataControl = m_pages[WH].navigator;
    slidLD = m_pages[LD].slider;
    slidLO = m_pages[LO].slider;
    slidWH = m_pages[WH].slider;
    // Page gives these codes no initial value; they must be set before Event_Open() below, whose
    // Update() calls already hand them to Trap.
    m_pages[LD].updateCode = "092";
    m_pages[LO].updateCode = "093";
    m_pages[WH].updateCode = "094";
    m_pages[LD].sliderCode = "08F";
    m_pages[LO].sliderCode = "090";
    m_pages[WH].sliderCode = "091";

    // As a child of this window, the search window is deleted with it. SearchOpen is written only
    // by this connection, so the button and closeEvent() go by what the search window itself
    // reports.
    search = new frmSearch(this);
    connect(search, &frmSearch::visibilityChanged, this, [this](bool visible) { SearchOpen = visible; });
    BindCloseItem(this);
    // Esc closes the browser, as it closes the other tool windows.
    AnswerEscape(this, [this] { close(); });

    Event_Open();
}

// Creates one page's controls, stores its navigator and slider in m_pages and connects them, but
// loads no rows. The returned widget has no parent yet; addTab() takes ownership of it.
QWidget *frmDataBrowser::buildPage(int page, const QString &table, const QString &query, int pageStep)
{
    auto *content = new QWidget;
    content->setObjectName(table);
    // The parameter is auto because the field tables are arrays of different lengths: a reference
    // keeps each array's length, which the range-based loop needs.
    const auto addFields = [&](const auto &fields, RecordNavigator *navigator) {
        for (const FieldPlace &f : fields) {
            auto *label = new QLabel(QString::fromLatin1(f.caption), content);
            label->setGeometry(onPage(f.labelX, f.labelY, f.labelW, 20));
            auto *field = new QLineEdit(content);
            field->setObjectName(QString::fromLatin1(f.column));
            field->setGeometry(onPage(f.fieldX, f.fieldY, f.fieldW, 22));
            navigator->bind(field, QString::fromLatin1(f.column));
        }
    };

    // Must exist before addFields runs, since each field is bound to it as it is created.
    auto *navigator = new RecordNavigator(content);
    navigator->setObjectName(page == LD ? "LDDataControl" : page == LO ? "LODataControl" : "WHDataControl");
    navigator->setGeometry(onPage(34, 432, 572, 25));
    navigator->setTableName(table);
    navigator->setSQLQuery(query);
    if (page == LD)
        addFields(lotdefFields, navigator);
    else if (page == LO)
        addFields(lotteriesFields, navigator);
    else
        addFields(wheelsFields, navigator);

    auto *slider = new QSlider(Qt::Horizontal, content);
    slider->setObjectName(page == LD ? "slidLD" : page == LO ? "slidLO" : "slidWH");
    slider->setGeometry(onPage(87, 462, 466, 23));
    // Only a starting range: Update() replaces it with 1 to the record count. It is set before
    // valueChanged is connected below, so it cannot trigger a jump.
    slider->setRange(0, 100);
    slider->setSingleStep(1);
    slider->setPageStep(pageStep);
    // With tracking on, valueChanged comes during a drag and not just on release, so the records
    // pass by as the handle moves.
    slider->setTracking(true);

    bevSearch[page] = new QToolButton(content);
    bevSearch[page]->setObjectName(QStringLiteral("bevSearch"));
    bevSearch[page]->setIcon(Picture(QStringLiteral("search")));
    bevSearch[page]->setToolTip(QStringLiteral("Search"));
    bevHelp[page] = new QToolButton(content);
    bevHelp[page]->setObjectName(QStringLiteral("bevHelp"));
    bevHelp[page]->setIcon(HelpPicture());
    bevHelp[page]->setToolTip(QStringLiteral("Invoke help system"));
    for (QToolButton *button : {bevSearch[page], bevHelp[page]}) {
        button->setAutoRaise(true);
        // Clicking either button leaves the keyboard focus where it was, for instance in a field.
        button->setFocusPolicy(Qt::NoFocus);
    }
    bevSearch[page]->setGeometry(onPage(34, 459, 26, 26));
    bevHelp[page]->setGeometry(onPage(580, 459, 26, 26));

    m_pages[page].navigator = navigator;
    m_pages[page].slider = slider;
    // The navigator has already moved when these arrive; the handlers only work out the new
    // number. First gives 1, last gives the record count, and next and previous count from the
    // stored number, so from record 7 they give 8 and 6. moved() takes the number as it comes, so
    // each signal must stand for one real step.
    connect(navigator, &RecordNavigator::MoveFirst, this, [this, page] { moved(page, 1); });
    connect(navigator, &RecordNavigator::MoveLast, this,
            [this, page] { moved(page, m_pages[page].navigator->RecordCount()); });
    connect(navigator, &RecordNavigator::MoveNext, this,
            [this, page] { moved(page, m_pages[page].recordNumber + 1); });
    connect(navigator, &RecordNavigator::MovePrevious, this,
            [this, page] { moved(page, m_pages[page].recordNumber - 1); });
    connect(slider, &QSlider::valueChanged, this, [this, page] { slider_ValueChanged(page); });
    connect(bevSearch[page], &QToolButton::clicked, this, [this, page] { bevSearch_Action(page); });
    connect(bevHelp[page], &QToolButton::clicked, this, &frmDataBrowser::bevHelp_Action);
    return content;
}

void frmDataBrowser::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmDataBrowser"), [] { return new frmDataBrowser; });
}

void frmDataBrowser::Event_Open()
{
    // All queries run before any caption is set, and each navigator needs its database before
    // RunQuery(). An exception from one page's query leaves the whole lambda, skipping the
    // remaining pages and every Update().
    GlobalModule::Trap("343", [&] {
        Database &db = GlobalModule::Connection();
        for (Page &page : m_pages) {
            page.navigator->setDatabase(&db);
            page.navigator->RunQuery();
        }
        for (int page : {LD, WH, LO}) {
            m_pages[page].recordNumber = 1;
            Update(page);
        }
    });
}

void frmDataBrowser::ApplyQuery(const QString &table, const BrowserSearch::Query &query)
{
    // The position in Tables() is used directly as the page number, so that list must keep the
    // order LD, LO, WH. An unknown table gives -1 and changes nothing.
    const int page = BrowserSearch::Tables().indexOf(table);
    if (page < 0)
        return;
    RecordNavigator *navigator = m_pages[page].navigator;
    navigator->setSQLQuery(query.sql, query.values);
    // Each key of the search term runs the search anew: off the window thread, each ending the
    // one before it.
    navigator->RunQueryInBackground([this, page](bool) {
        // Reset here rather than when the search starts, so the old number stays with the old rows
        // until the new result is in.
        m_pages[page].recordNumber = 1;
        Update(page);
    });
}

bool frmDataBrowser::isSearching() const
{
    for (const Page &page : m_pages)
        if (page.navigator->isQuerying())
            return true;
    return false;
}

void frmDataBrowser::Update(int page)
{
    Page &p = m_pages[page];
    // Needs recordNumber to be set already; the count is read afresh from the navigator each time,
    // as a search can change it.
    GlobalModule::Trap(p.updateCode, [&] {
        const int count = p.navigator->RecordCount();
        p.navigator->setCaption(QStringLiteral("Record %1 of %2").arg(p.recordNumber).arg(count));
        // The navigator already stands on the record; the slider only follows it.
        const QSignalBlocker quiet(p.slider);
        // The range goes before the value because a slider clamps its value to the current range:
        // with an old maximum of 100, setting record 150 first would leave it at 100. When there
        // are no records, setMaximum(0) pulls the minimum down to 0 as well, so the minimum has to
        // be set to 1 again each time.
        p.slider->setMinimum(1);
        p.slider->setMaximum(count);
        p.slider->setValue(p.recordNumber);
        p.slider->update();
    });
}

void frmDataBrowser::moved(int page, int newRecordNumber)
{
    m_pages[page].recordNumber = newRecordNumber;
    Update(page);
}

void frmDataBrowser::slider_ValueChanged(int page)
{
    Page &p = m_pages[page];
    GlobalModule::Trap(p.sliderCode, [&] {
        // The reverse of Update(): the slider already shows the new place, so the number is taken
        // from it, the navigator follows, and only the caption is left to refresh.
        p.recordNumber = p.slider->value();
        p.navigator->GoToRecord(p.recordNumber);
        p.navigator->setCaption(
            QStringLiteral("Record %1 of %2").arg(p.recordNumber).arg(p.navigator->RecordCount()));
    });
}

void frmDataBrowser::bevSearch_Action(int index)
{
    GlobalModule::Trap("166", [&] {
        // An open search window is hidden whichever page's button was pressed; moving it to
        // another table takes a second press.
        if (SearchOpen) {
            search->hide();
            return;
        }
        // Attached below the browser, as a drawer would slide out.
        search->move(frameGeometry().bottomLeft() + QPoint(20, 1));
        search->show();
        // Must be set before the lists are filled, since both are looked up by this table's name.
        TABLE = BrowserSearch::Tables().at(index);
        // clear(), addItems() and setCurrentIndex() would otherwise emit index changes while the
        // lists are half filled, and listeners would act on them.
        const QSignalBlocker quietField(search->popField);
        const QSignalBlocker quietOrder(search->popOrder);
        search->popField->clear();
        search->popOrder->clear();
        search->popField->addItems(BrowserSearch::FieldNames(TABLE));
        search->popField->setCurrentIndex(0);
        search->popOrder->addItems(BrowserSearch::SortNames(TABLE));
        search->popOrder->setCurrentIndex(0);
    });
}

void frmDataBrowser::bevHelp_Action()
{
    GlobalModule::InvokeHelp(helpPage);
}

void frmDataBrowser::closeEvent(QCloseEvent *event)
{
    // Hidden explicitly so that the search window does not stay on screen without the browser it
    // searches for.
    if (SearchOpen)
        search->hide();
    ToolWindow::closeEvent(event);
}
