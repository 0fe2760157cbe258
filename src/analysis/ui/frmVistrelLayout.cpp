/*
 * Builds the six pages of the window and stacks them in tabMain, giving each control its object
 * name, tip and starting state. Small helpers make the labels, buttons, lists and rows that the
 * pages share, so that pages look alike. buildPages makes the help buttons first, then calls one
 * builder per page, and each builder places its own help button. Buttons start disabled unless the
 * builder asks otherwise, and the computations open them when their results are there. Lists whose
 * row names are fixed get those names here and their values later.
 */
#include "analysis/ui/frmVistrel.h"

#include "analysis/ColumnSummary.h"
#include "analysis/FrequencyDistribution.h"
#include "analysis/ui/AnalysisList.h"
#include "analysis/ui/ChartCanvas.h"
#include "core/ui/DateControl.h"
#include "core/ui/LotteryPickers.h"
#include "core/ui/Picture.h"
#include "core/ui/popCol.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The parent owns the label and deletes it with the page, so nobody else needs to. The object name
// lets the control be found by findChild or a style sheet.
QLabel *vistrelLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// The font is copied, changed and set back, since QWidget hands it out by const reference; the
// family and size stay those of the label.
QLabel *vistrelHeading(QWidget *parent, const char *name, const QString &text)
{
    QLabel *label = vistrelLabel(parent, name, text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// The status labels: italic, 10 points, empty until a computation runs.
QLabel *vistrelStatus(QWidget *parent, const char *name, Qt::Alignment alignment)
{
    QLabel *label = vistrelLabel(parent, name, QString());
    QFont font = label->font();
    font.setItalic(true);
    font.setPointSize(10);
    label->setFont(font);
    // setAlignment replaces both directions at once, so vertical centring has to be given again
    // with the horizontal one.
    label->setAlignment(alignment | Qt::AlignVCenter);
    // An empty label would shrink to almost nothing; the minimum keeps room so that the row does
    // not jump when a status appears.
    label->setMinimumWidth(110);
    return label;
}

// Disabled unless asked otherwise: most commands need results that do not exist when the pages are
// built. The minimum width keeps short captions such as "Copy" and "Save" equally wide.
QPushButton *vistrelButton(QWidget *parent, const char *name, const QString &caption, const QString &tip,
                           bool enabled = false)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    button->setEnabled(enabled);
    button->setMinimumWidth(72);
    return button;
}

QPushButton *backButton(QWidget *parent, const char *name)
{
    return vistrelButton(parent, name, QStringLiteral("< Back"), QStringLiteral("Move to previous page"));
}

// The page's default button: Return goes to the next page from any control of it.
QPushButton *nextButton(QWidget *parent, const char *name)
{
    QPushButton *button =
        vistrelButton(parent, name, QStringLiteral("Next >"), QStringLiteral("Move to next page"));
    // An auto-default button takes and loses the default role with the focus; Next holds it by
    // setDefault instead.
    button->setAutoDefault(false);
    button->setDefault(true);
    return button;
}

AnalysisList *vistrelList(QWidget *parent, const char *name)
{
    auto *list = new AnalysisList(parent);
    list->setObjectName(QLatin1String(name));
    return list;
}

// A fixed list of first cells (the summary and weekday lists keep their rows).
void fixedRows(AnalysisList *list, const QStringList &firsts)
{
    // Each row starts with its name as the single cell. The value in column 1 is written later by
    // row number, so the order given here is the order the values must follow.
    QList<QStringList> rows;
    for (const QString &first : firsts)
        rows.append({first});
    list->setRows(rows);
}

} // namespace

void frmVistrel::buildPages()
{
    tabMain = new QStackedWidget(this);
    tabMain->setObjectName(QStringLiteral("tabMain"));
    // Made before the pages, because each page builder puts bevHelpBtn of its own index into its
    // bottom row. They start as children of the window and move to the page when its layout takes
    // them.
    for (int index = 0; index < 6; ++index) {
        QToolButton *help = new QToolButton(this);
        help->setObjectName(QStringLiteral("bevHelpBtn%1").arg(index));
        help->setIcon(HelpPicture());
        help->setToolTip(QStringLiteral("Invoke help system"));
        help->setFixedSize(26, 26);
        // Keeps the help buttons out of the Tab order, and a click on one leaves the focus where
        // it was.
        help->setFocusPolicy(Qt::NoFocus);
        bevHelpBtn[size_t(index)] = help;
    }
    // The order of these calls gives the page indexes, which must match the Page enum. Frequency
    // is added last to get index 5, although the user sees it second; moving a line would make
    // setCurrentIndex show another page.
    tabMain->addWidget(buildDataParameters());
    tabMain->addWidget(buildDataDisplay());
    tabMain->addWidget(buildSummaryDisplay());
    tabMain->addWidget(buildGraphSetup());
    tabMain->addWidget(buildGraphDisplay());
    tabMain->addWidget(buildFrequency());
    tabMain->setCurrentIndex(DataParameters);

    auto *window = new QVBoxLayout(this);
    // The window alone sets the outer margins; the pages set theirs to zero, so the two do not add
    // up.
    window->setContentsMargins(20, 14, 20, 20);
    window->addWidget(tabMain);
}

QWidget *frmVistrel::buildDataParameters()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("page0"));
    QLabel *heading = vistrelHeading(page, "StaticText9", QStringLiteral("Data Parameters"));
    ImageWell1 = vistrelLabel(page, "ImageWell1", QString());
    // The label has the size asked of the picture, so the choices beside it keep their place
    // whatever size the pixmap really has.
    ImageWell1->setFixedSize(240, 225);
    ImageWell1->setAlignment(Qt::AlignCenter);
    ImageWell1->setPixmap(Picture(QStringLiteral("vistrel")).pixmap(QSize(240, 225)));

    QLabel *lotteryLabel = vistrelLabel(page, "StaticText1", QStringLiteral("Lottery:"));
    popSelectLottery = new popSelAllLottery(page);
    popSelectLottery->setObjectName(QStringLiteral("popSelectLottery"));
    popSelectLottery->setToolTip(QStringLiteral("Choose lottery"));
    labStartDate = vistrelLabel(page, "labStartDate", QStringLiteral("Start Date:"));
    DateConStart = new DateControl(page);
    DateConStart->setObjectName(QStringLiteral("DateConStart"));
    DateConStart->setToolTip(QStringLiteral("Select starting date"));
    btnFirst = vistrelButton(page, "btnFirst", QStringLiteral("First"), QStringLiteral("Set to first date"));
    labEndDay = vistrelLabel(page, "labEndDay", QStringLiteral("End Date:"));
    DateConEnd = new DateControl(page);
    DateConEnd->setObjectName(QStringLiteral("DateConEnd"));
    DateConEnd->setToolTip(QStringLiteral("Select ending date"));
    btnLast = vistrelButton(page, "btnLast", QStringLiteral("Last"), QStringLiteral("Set to last date"));
    for (QDateEdit *date : {DateConStart, DateConEnd})
        date->setCalendarPopup(true);
    labAnalyze = vistrelLabel(page, "labAnalyze", QStringLiteral("Analyze:"));
    popAnalyze = new QComboBox(page);
    popAnalyze->setObjectName(QStringLiteral("popAnalyze"));
    popAnalyze->setToolTip(QStringLiteral("Choose analysis parameter"));
    // Label and box are hidden together. A layout gives hidden widgets no room, so row 6 stays
    // closed until they are shown.
    labAnalyze->hide();
    popAnalyze->hide();
    btnNext0 = nextButton(page, "btnNext0");

    // Two columns: labels and the lottery box span both, while each date shares its row with the
    // button that sets it, First in row 3 and Last in row 5.
    auto *choices = new QGridLayout;
    choices->addWidget(lotteryLabel, 0, 0, 1, 2);
    choices->addWidget(popSelectLottery, 1, 0, 1, 2);
    choices->addWidget(labStartDate, 2, 0, 1, 2);
    choices->addWidget(DateConStart, 3, 0);
    choices->addWidget(btnFirst, 3, 1);
    choices->addWidget(labEndDay, 4, 0, 1, 2);
    choices->addWidget(DateConEnd, 5, 0);
    choices->addWidget(btnLast, 5, 1);
    auto *analyze = new QHBoxLayout;
    analyze->addWidget(labAnalyze);
    analyze->addWidget(popAnalyze, 1);
    choices->addLayout(analyze, 6, 0, 1, 2);
    // Row 7 holds nothing and takes the spare height, which pushes the Next and help buttons of
    // row 8 to the bottom.
    choices->setRowStretch(7, 1);
    choices->setColumnStretch(0, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btnNext0);
    bottom->addWidget(bevHelpBtn[0]);
    choices->addLayout(bottom, 8, 0, 1, 2);

    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(heading, 0, 0, 1, 2);
    // The alignment keeps the picture in the top left corner of its cell when the page grows.
    grid->addWidget(ImageWell1, 1, 0, Qt::AlignTop | Qt::AlignLeft);
    grid->addLayout(choices, 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    // Comes after the controls have been made. The dates mean nothing until a lottery has been
    // chosen.
    enableDateControls(false);
    return page;
}

namespace {

// The bottom row of the list pages: status or outputs on the left, then Back, Next and help.
QHBoxLayout *listPageButtons(std::initializer_list<QWidget *> left, QWidget *back, QWidget *next,
                             QWidget *help)
{
    auto *row = new QHBoxLayout;
    for (QWidget *w : left)
        row->addWidget(w);
    row->addStretch(1);
    row->addWidget(back);
    if (next)
        row->addWidget(next);
    row->addWidget(help);
    return row;
}

// Passing the page to the constructor installs the layout on it. A widget takes one layout, so
// this is called once per page and further rows are added to the result.
QVBoxLayout *pageColumn(QWidget *page)
{
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    return column;
}

QHBoxLayout *headingRow(QLabel *heading, std::initializer_list<QWidget *> right)
{
    auto *row = new QHBoxLayout;
    row->addWidget(heading);
    row->addStretch(1);
    for (QWidget *w : right)
        row->addWidget(w);
    return row;
}

} // namespace

QWidget *frmVistrel::buildDataDisplay()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("page1"));
    labRecordCount = vistrelStatus(page, "labRecordCount", Qt::AlignRight);
    listLottery = vistrelList(page, "listLottery");
    // A single blank column stands in until SetupListLottery knows the fields of the lottery and
    // sets the real headings.
    listLottery->setHeadings({QString()});
    // Stays off until Calculate has put complete rows into it.
    listLottery->setEnabled(false);
    btnExport1 = vistrelButton(page, "btnExport1", QStringLiteral("Export"),
                               QStringLiteral("Export to Excel spreadsheet"));
    btnCopy1 =
        vistrelButton(page, "btnCopy1", QStringLiteral("Copy"), QStringLiteral("Copy to system clipboard"));
    btnSave1 = vistrelButton(page, "btnSave1", QStringLiteral("Save"), QStringLiteral("Save to file"));
    btnBack1 = backButton(page, "btnBack1");
    btnNext1 = nextButton(page, "btnNext1");
    QVBoxLayout *column = pageColumn(page);
    column->addLayout(
        headingRow(vistrelHeading(page, "StaticText10", QStringLiteral("Data Display")), {labRecordCount}));
    // The stretch of 1 gives the list all the spare height; the heading and button rows keep their
    // own.
    column->addWidget(listLottery, 1);
    column->addLayout(listPageButtons({btnExport1, btnCopy1, btnSave1}, btnBack1, btnNext1, bevHelpBtn[1]));
    return page;
}

QWidget *frmVistrel::buildSummaryDisplay()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("page2"));
    labStatus = vistrelStatus(page, "labStatus", Qt::AlignRight);
    listSummary = vistrelList(page, "listSummary");
    // The summary has the same headings for any lottery, so they are set once here, unlike those
    // of the drawings list.
    listSummary->setHeadings(ColumnSummary::Headings());
    listSummary->fitColumns();
    btnExport2 = vistrelButton(page, "btnExport2", QStringLiteral("Export"),
                               QStringLiteral("Export to Excel spreadsheet"));
    btnCopy2 =
        vistrelButton(page, "btnCopy2", QStringLiteral("Copy"), QStringLiteral("Copy to system clipboard"));
    btnSave2 = vistrelButton(page, "btnSave2", QStringLiteral("Save"), QStringLiteral("Save to file"));
    btnBack2 = backButton(page, "btnBack2");
    btnNext2 = nextButton(page, "btnNext2");
    QVBoxLayout *column = pageColumn(page);
    column->addLayout(
        headingRow(vistrelHeading(page, "StaticText11", QStringLiteral("Summary Display")), {labStatus}));
    column->addWidget(listSummary, 1);
    column->addLayout(listPageButtons({btnExport2, btnCopy2, btnSave2}, btnBack2, btnNext2, bevHelpBtn[2]));
    return page;
}

QWidget *frmVistrel::buildGraphSetup()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("page3"));
    QLabel *graphLabel = vistrelLabel(page, "StaticText2", QStringLiteral("Graph:"));
    popChart = new QComboBox(page);
    popChart->setObjectName(QStringLiteral("popChart"));
    popChart->setToolTip(QStringLiteral("Select graph type"));
    // Entry 0 is the bar chart of the frequencies; the statistics follow in the order of RowNames.
    // Entry k, from 1 on, is therefore the statistic with index k - 1, and an item inserted
    // between them would shift that.
    popChart->addItem(QStringLiteral("Frequency Distribution"));
    popChart->addItems(ColumnSummary::RowNames());
    popChart->setCurrentIndex(0);

    GroupBox2 = new QGroupBox(QStringLiteral("Colors"), page);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    // The row number ties a label to its popColor and canColor, so these texts must keep the order
    // in which the colours are used: row 0 is the border, row 5 the other colour.
    const QStringList colourLabels = {QStringLiteral("Border:"), QStringLiteral("Bars:"),
                                      QStringLiteral("Datum:"),  QStringLiteral("Background:"),
                                      QStringLiteral("Text:"),   QStringLiteral("Other:")};
    auto *colours = new QGridLayout(GroupBox2);
    colours->setVerticalSpacing(2);
    colours->setContentsMargins(8, 4, 8, 4);
    for (int row = 0; row < 6; ++row) {
        auto *label = new QLabel(colourLabels.at(row), GroupBox2);
        // Rows 0 to 5 become StaticText3 to StaticText8, which continues after StaticText2 above.
        label->setObjectName(QStringLiteral("StaticText%1").arg(3 + row));
        popColor[size_t(row)] = new popCol(GroupBox2);
        popColor[size_t(row)]->setObjectName(QStringLiteral("popColor%1").arg(row));
        canColor[size_t(row)] = new QLabel(GroupBox2);
        canColor[size_t(row)]->setObjectName(QStringLiteral("canColor%1").arg(row));
        canColor[size_t(row)]->setFixedSize(20, 20);
        // A label does not paint its background by itself; with this on, it fills the 20 by 20
        // square from its palette.
        canColor[size_t(row)]->setAutoFillBackground(true);
        colours->addWidget(label, row, 0);
        colours->addWidget(popColor[size_t(row)], row, 1);
        colours->addWidget(canColor[size_t(row)], row, 2);
    }

    GroupBox1 = new QGroupBox(QStringLiteral("Display:"), page);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    // Index 0 is the average, and from 1 to 3 the index equals the number of standard deviations.
    // The plus-minus sign is written as an escape, so the source file's encoding does not matter.
    const QStringList shows = {QStringLiteral("Average"), QStringLiteral("\u00b11 Standard Deviation"),
                               QStringLiteral("\u00b12 Standard Deviations"),
                               QStringLiteral("\u00b13 Standard Deviations")};
    auto *display = new QVBoxLayout(GroupBox1);
    display->setSpacing(2);
    for (int i = 0; i < 4; ++i) {
        chkShow[size_t(i)] = new QCheckBox(shows.at(i), GroupBox1);
        chkShow[size_t(i)]->setObjectName(QStringLiteral("chkShow%1").arg(i));
        chkShow[size_t(i)]->setChecked(true);
        display->addWidget(chkShow[size_t(i)]);
    }
    // Default and Save work on the settings, not on computed results, so they are enabled from the
    // start.
    btnDefault = vistrelButton(page, "btnDefault", QStringLiteral("Default"),
                               QStringLiteral("Set to default settings"), true);
    btnSave = vistrelButton(page, "btnSave", QStringLiteral("Save"), QStringLiteral("Save settings"), true);
    btnBack3 = backButton(page, "btnBack3");
    btnNext3 = nextButton(page, "btnNext3");

    auto *chartRow = new QHBoxLayout;
    chartRow->addWidget(graphLabel);
    chartRow->addWidget(popChart, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(GroupBox1);
    auto *settingButtons = new QHBoxLayout;
    settingButtons->addWidget(btnDefault);
    settingButtons->addWidget(btnSave);
    settingButtons->addStretch(1);
    right->addLayout(settingButtons);
    right->addStretch(1);
    auto *groups = new QHBoxLayout;
    groups->addWidget(GroupBox2, 1);
    groups->addLayout(right, 1);

    QVBoxLayout *column = pageColumn(page);
    column->setSpacing(4);
    column->addWidget(vistrelHeading(page, "StaticText12", QStringLiteral("Graph Display Setup")));
    column->addLayout(chartRow);
    column->addLayout(groups, 1);
    // With nothing on the left, the stretch alone moves Back, Next and help to the right, in line
    // with the other pages.
    column->addLayout(listPageButtons({}, btnBack3, btnNext3, bevHelpBtn[3]));
    return page;
}

QWidget *frmVistrel::buildGraphDisplay()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("page4"));
    // Refresh and Restart are usable from the start, while Copy, Save and Print below begin
    // disabled because no chart has been drawn yet.
    btnRefresh = vistrelButton(page, "btnRefresh", QStringLiteral("Refresh"),
                               QStringLiteral("Force Graph Refresh"), true);
    btnRestart = vistrelButton(page, "btnRestart", QStringLiteral("Restart"),
                               QStringLiteral("Return to beginning"), true);
    canChart = new ChartCanvas(page);
    canChart->setObjectName(QStringLiteral("canChart"));
    // Lets the chart area take the spare room both ways when the window grows.
    canChart->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    btnCopy4 =
        vistrelButton(page, "btnCopy4", QStringLiteral("Copy"), QStringLiteral("Copy to system clipboard"));
    btnSave4 = vistrelButton(page, "btnSave4", QStringLiteral("Save"), QStringLiteral("Save to file"));
    btnPrint4 = vistrelButton(page, "btnPrint4", QStringLiteral("Print"), QStringLiteral("Print graph"));
    btnBack4 = backButton(page, "btnBack4");
    QVBoxLayout *column = pageColumn(page);
    column->addLayout(headingRow(vistrelHeading(page, "StaticText13", QStringLiteral("Graph Display")),
                                 {btnRefresh, btnRestart}));
    column->addWidget(canChart, 1);
    // The last page of the sequence has no Next, hence the null; Restart in the heading row leads
    // back to the beginning.
    column->addLayout(listPageButtons({btnCopy4, btnSave4, btnPrint4}, btnBack4, nullptr, bevHelpBtn[4]));
    return page;
}

QWidget *frmVistrel::buildFrequency()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("page5"));
    listFreqDist = vistrelList(page, "listFreqDist");
    listFreqDist->setHeadings({QStringLiteral("Number"), QStringLiteral("Count"), QStringLiteral("%")});
    // The columns are given as first and last, both included, so this covers all three. Ordered as
    // plain text, 10 would come before 9.
    listFreqDist->setOrders(0, 2, CellOrder::LeadingNumber);
    listFreqDist->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listFDSummary = vistrelList(page, "listFDSummary");
    listFDSummary->setHeadings({QStringLiteral("Parameter"), QStringLiteral("Value")});
    // Rows must keep their places: CalcFreqDist writes each value by row number, and after a sort
    // it would land beside the wrong name. The same holds for the weekday list below.
    listFDSummary->setSortingEnabled(false);
    // The names must be in before fitColumns below, which measures them.
    fixedRows(listFDSummary, FrequencyDistribution::SummaryNames());
    listFDSummary->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listDrawDays = vistrelList(page, "listDrawDays");
    listDrawDays->setHeadings({QStringLiteral("Day"), QStringLiteral("%")});
    listDrawDays->setSortingEnabled(false);
    fixedRows(listDrawDays, FrequencyDistribution::DayNames());
    listDrawDays->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // These lists have no horizontal scroll bar: their columns share the list's width.
    listFreqDist->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The parameter names are known from the start: the list is as wide as the longest.
    listFDSummary->fitColumns();
    // Until there are results the value column takes the width left over. CalcFreqDist turns this
    // off and gives the spare width to the names instead.
    listFDSummary->horizontalHeader()->setStretchLastSection(true);
    listDrawDays->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Left-aligned because this status begins the bottom row; those of the other two list pages
    // end the heading row on the right.
    labStatus5 = vistrelStatus(page, "labStatus5", Qt::AlignLeft);
    btnCopy5 = vistrelButton(page, "btnCopy5", QStringLiteral("Copy"),
                             QStringLiteral("Copy frequency distribution to system clipboard"));
    btnSave5 = vistrelButton(page, "btnSave5", QStringLiteral("Save"),
                             QStringLiteral("Save frequency distribution to file"));
    btnBack5 = backButton(page, "btnBack5");
    btnNext5 = nextButton(page, "btnNext5");

    auto *left = new QVBoxLayout;
    left->addWidget(vistrelHeading(page, "StaticText14", QStringLiteral("Frequency Distribution")));
    left->addWidget(listFreqDist, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(vistrelHeading(page, "StaticText15", QStringLiteral("Summary")));
    // The 3 here and the 2 of the weekday list divide the spare height between them: of 250 spare
    // pixels the summary gets about 150 and the weekdays 100.
    right->addWidget(listFDSummary, 3);
    right->addWidget(vistrelHeading(page, "Label1", QStringLiteral("Day Distribution")));
    right->addWidget(listDrawDays, 2);
    auto *lists = new QHBoxLayout;
    // The frequencies get two parts of the width and the two lists on the right three, as these
    // hold the longer texts.
    lists->addLayout(left, 2);
    lists->addLayout(right, 3);
    QVBoxLayout *column = pageColumn(page);
    column->addLayout(lists, 1);
    column->addLayout(listPageButtons({labStatus5, btnCopy5, btnSave5}, btnBack5, btnNext5, bevHelpBtn[5]));
    return page;
}
