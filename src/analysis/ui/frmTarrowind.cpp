/*
 * Analyzes the gaps between drawings of a lottery's numbers on three tabs: a text about one
 * number, a table of all numbers and a ranking by predicted date. The lottery picker above the
 * tabs drives them all: its handler loads m_lottery, derives m_passes from it and fills the
 * number, position and pass pickers. The action buttons turn a picker choice into an index into
 * m_passes, read the drawing history afresh and hand both to TarrowindReports. m_lottery and
 * m_passes are replaced together, and the pickers hold positions in m_passes, so the three must be
 * refilled as one.
 */
#include "analysis/ui/frmTarrowind.h"

#include "analysis/AnalysisOutput.h"
#include "analysis/CellOrder.h"
#include "analysis/DrawingHistory.h"
#include "analysis/TarrowindReports.h"
#include "analysis/ui/AnalysisControls.h"
#include "analysis/ui/AnalysisList.h"
#include "analysis/ui/ReportViews.h"
#include "core/ErrorReporting.h"
#include "core/Folders.h"
#include "core/GlobalModule.h"
#include "core/LotteryLists.h"
#include "core/ui/CloseItem.h"
#include "core/ui/LotteryPickers.h"
#include "core/ui/Picture.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Prompt.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kHelpPage = QStringLiteral("05-Tools/01-Tarrowind.html");
// Two values travel with each item of popNumberToAnalyze: the index of its pass in m_passes and
// the bare number. The item text cannot serve for this, as it may carry a prefix before the
// number.
constexpr int kPassRole = Qt::UserRole;
constexpr int kNumberRole = Qt::UserRole + 1;

QLabel *italicLabel(const QString &text, const QString &name, int pointSize, QWidget *parent)
{
    QLabel *l = NewLabel(text, name, parent);
    // font() hands out the label's current font and the changes are made to a copy, so the label
    // keeps its family and takes on only the slant and the size.
    QFont font = l->font();
    font.setItalic(true);
    font.setPointSize(pointSize);
    l->setFont(font);
    return l;
}

// The list as its text file holds it: the headings, then the rows as shown; the last line
// end is the file writer's.
QString listText(const AnalysisList &list)
{
    QString text = AnalysisOutput::ListText(list.table(), list.columnCount());
    text.chop(1);
    return text;
}

} // namespace

frmTarrowind::frmTarrowind(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(QStringLiteral("frmTarrowind"));
    setWindowTitle(QStringLiteral("Tarrowind\u2122"));
    setMinimumSize(579, 400);
    resize(579, 457);

    auto *Label1 = NewLabel(QStringLiteral("Select Lottery:"), QStringLiteral("Label1"), this);
    popSelectLottery = new popSelAllLottery(this);
    popSelectLottery->setObjectName(QStringLiteral("popSelectLottery"));
    popSelectLottery->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    popSelectLottery->setMinimumContentsLength(28);

    TabPanel1 = new QTabWidget(this);
    TabPanel1->setObjectName(QStringLiteral("TabPanel1"));
    // All three tabs must exist before the picker is connected and filled, because
    // popSelectLottery_Change touches widgets on each of them.
    TabPanel1->addTab(buildSingleTab(), QStringLiteral("Single Number"));
    TabPanel1->addTab(buildReportTab(), QStringLiteral("Full Report"));
    TabPanel1->addTab(buildPredictorTab(), QStringLiteral("Gaussian Predictor"));

    auto *top = new QHBoxLayout;
    top->addWidget(Label1);
    top->addWidget(popSelectLottery);
    top->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(top);
    layout->addWidget(TabPanel1, 1);

    connect(popSelectLottery, &QComboBox::currentIndexChanged, this, &frmTarrowind::popSelectLottery_Change);
    popSelectLottery->fill();
    // Runs once by hand so that the first state is right even if filling the picker raised no
    // index change.
    popSelectLottery_Change();
    BindCloseItem(this);
}

QToolButton *frmTarrowind::helpButton(const QString &name)
{
    // Created as a child of the window; the layout of the tab that takes it in makes it a child of
    // that tab. The name is passed in because each tab has its own button, while all of them open
    // the same help page.
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setIcon(HelpPicture());
    button->setIconSize(QSize(20, 20));
    button->setToolTip(QStringLiteral("Invoke help system"));
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this, [] { GlobalModule::InvokeHelp(kHelpPage); });
    return button;
}

QWidget *frmTarrowind::buildSingleTab()
{
    // Made without a parent: addTab in the constructor hands the page to the tab widget, which
    // owns it from then on.
    auto *tab = new QWidget;
    popNumberToAnalyzeCap =
        NewLabel(QStringLiteral("Number to Analyze:"), QStringLiteral("popNumberToAnalyzeCap"), tab);
    popNumberToAnalyze = new QComboBox(tab);
    popNumberToAnalyze->setObjectName(QStringLiteral("popNumberToAnalyze"));
    popNumberToAnalyze->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    popNumberToAnalyze->setMinimumContentsLength(16);
    labNumberPos = NewLabel(QStringLiteral("Position:"), QStringLiteral("labNumberPos"), tab);
    labNumberPos->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    popNumberPos = new QComboBox(tab);
    popNumberPos->setObjectName(QStringLiteral("popNumberPos"));
    popNumberPos->setToolTip(QStringLiteral("Position for Pick Type lotteries only"));
    popNumberPos->setMinimumContentsLength(3);
    btnAnalyze = NewButton(QStringLiteral("Analyze"), QStringLiteral("btnAnalyze"), tab);
    chkVerbose = new QCheckBox(QStringLiteral("Verbose"), tab);
    chkVerbose->setObjectName(QStringLiteral("chkVerbose"));

    GroupBox1 = new QGroupBox(QStringLiteral("Analysis Results"), tab);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    txtAnalysis = new QTextEdit(GroupBox1);
    txtAnalysis->setObjectName(QStringLiteral("txtAnalysis"));
    txtAnalysis->setReadOnly(true);
    txtAnalysis->setAcceptRichText(false);
    txtAnalysis->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    btnCopy = NewButton(QStringLiteral("Copy"), QStringLiteral("btnCopy"), GroupBox1);
    btnCopy->setToolTip(QStringLiteral("Copy analysis to Clipboard"));
    btnSave = NewButton(QStringLiteral("Save"), QStringLiteral("btnSave"), GroupBox1);
    btnSave->setToolTip(QStringLiteral("Save analysis as file"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnCopy);
    buttons->addWidget(btnSave);
    buttons->addWidget(helpButton(QStringLiteral("bevHelp")));
    auto *group = new QVBoxLayout(GroupBox1);
    group->addWidget(txtAnalysis, 1);
    group->addLayout(buttons);

    auto *choice = new QHBoxLayout;
    choice->addWidget(popNumberToAnalyzeCap);
    choice->addWidget(popNumberToAnalyze);
    choice->addSpacing(12);
    choice->addWidget(labNumberPos);
    choice->addWidget(popNumberPos);
    choice->addStretch(1);
    auto *run = new QHBoxLayout;
    run->addWidget(btnAnalyze);
    run->addWidget(chkVerbose);
    run->addStretch(1);
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(choice);
    layout->addLayout(run);
    layout->addWidget(GroupBox1, 1);

    // The choice controls wait for a lottery, and Copy and Save wait for a first analysis. Analyze
    // is not listed because the constructor's call to popSelectLottery_Change sets it.
    popNumberToAnalyzeCap->setEnabled(false);
    popNumberToAnalyze->setEnabled(false);
    labNumberPos->setEnabled(false);
    popNumberPos->setEnabled(false);
    btnCopy->setEnabled(false);
    btnSave->setEnabled(false);
    connect(btnAnalyze, &QPushButton::clicked, this, &frmTarrowind::btnAnalyze_Action);
    connect(btnSave, &QPushButton::clicked, this, &frmTarrowind::btnSave_Action);
    connect(btnCopy, &QPushButton::clicked, this, &frmTarrowind::btnCopy_Action);
    return tab;
}

QWidget *frmTarrowind::buildReportTab()
{
    auto *tab = new QWidget;
    btnGenerate = NewButton(QStringLiteral("Generate"), QStringLiteral("btnGenerate"), tab);
    btnGenerate->setToolTip(QStringLiteral("Generate report"));
    labStatus = italicLabel(QString(), QStringLiteral("labStatus"), 10, tab);
    listReport = new AnalysisList(tab);
    listReport->setObjectName(QStringLiteral("listReport"));
    // The column positions are used elsewhere by number: the sort orders below and the column list
    // in btnExportReport_Action. A column put in between means changing both.
    listReport->setHeadings({QStringLiteral("Type"), QStringLiteral("Number"), QStringLiteral("Incidences"),
                             QStringLiteral("Last Incident"), QStringLiteral("Interval Average"),
                             QStringLiteral("Std Deviation"), QStringLiteral("68% Chance"),
                             QStringLiteral("95% Chance"), QStringLiteral("99.7% Chance")});
    // Number and Incidences compare by their leading number, so 9 comes before 10. Interval
    // Average and Std Deviation use the locale number order instead, and the remaining columns
    // keep the list's default.
    listReport->setOrders(1, 2, CellOrder::LeadingNumber);
    listReport->setOrders(4, 5, CellOrder::LocaleNumber);
    listReport->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Equal columns, each wide enough for the longest heading.
    int columnWidth = 0;
    for (const QString &heading : listReport->headings())
        columnWidth =
            std::max(columnWidth, listReport->horizontalHeader()->fontMetrics().horizontalAdvance(heading));
    // The 20 pixels on top of the widest heading leave room for the margins around the text.
    listReport->horizontalHeader()->setDefaultSectionSize(columnWidth + 20);
    auto *Label2 =
        italicLabel(QStringLiteral("\"Chance\" predictions assume normal (Gaussian) distribution."),
                    QStringLiteral("Label2"), 9, tab);
    Label2->setWordWrap(true);
    btnExportReport = NewButton(QStringLiteral("Export"), QStringLiteral("btnExportReport"), tab);
    btnExportReport->setToolTip(QStringLiteral("Export to Microsoft Excel spreadsheet"));
    btnSaveReport = NewButton(QStringLiteral("Save"), QStringLiteral("btnSaveReport"), tab);
    btnSaveReport->setToolTip(QStringLiteral("Save as Text File"));

    auto *topRow = new QHBoxLayout;
    topRow->addWidget(btnGenerate);
    topRow->addWidget(labStatus, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Label2, 1);
    bottom->addWidget(btnExportReport);
    bottom->addWidget(btnSaveReport);
    bottom->addWidget(helpButton(QStringLiteral("bevHelp1")));
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(topRow);
    layout->addWidget(listReport, 1);
    layout->addLayout(bottom);

    // Export and Save stay off until btnGenerate_Action has got past reading the history.
    btnExportReport->setEnabled(false);
    btnSaveReport->setEnabled(false);
    connect(btnGenerate, &QPushButton::clicked, this, &frmTarrowind::btnGenerate_Action);
    connect(btnSaveReport, &QPushButton::clicked, this, &frmTarrowind::btnSaveReport_Action);
    connect(btnExportReport, &QPushButton::clicked, this, &frmTarrowind::btnExportReport_Action);
    return tab;
}

QWidget *frmTarrowind::buildPredictorTab()
{
    auto *tab = new QWidget;
    labSigma = NewLabel(QStringLiteral("Sigma (\u00b1):"), QStringLiteral("labSigma"), tab);
    popSigma = new QComboBox(tab);
    popSigma->setObjectName(QStringLiteral("popSigma"));
    // The item order carries the value: btnAnalyzeGaussian_Action takes the index plus 1 as the
    // sigma, so the first entry must stay 1 and no step may be skipped.
    popSigma->addItems({QStringLiteral("1 (68%)"), QStringLiteral("2 (95%)"), QStringLiteral("3 (99.7%)")});
    labAnalyze = NewLabel(QStringLiteral("Analyze:"), QStringLiteral("labAnalyze"), tab);
    popAnalyze = new QComboBox(tab);
    popAnalyze->setObjectName(QStringLiteral("popAnalyze"));
    popAnalyze->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    popAnalyze->setMinimumContentsLength(18);
    btnAnalyzeGaussian = NewButton(QStringLiteral("Analyze"), QStringLiteral("btnAnalyzeGaussian"), tab);
    listPredictor = new AnalysisList(tab);
    listPredictor->setObjectName(QStringLiteral("listPredictor"));
    listPredictor->setHeadings({QStringLiteral("Rank"), QStringLiteral("Number"), QStringLiteral("By Date")});
    listPredictor->setOrders(0, 1, CellOrder::LeadingNumber);
    listPredictor->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Rank and Number get narrow starting widths, and the date column takes whatever is left of
    // the list's width.
    listPredictor->horizontalHeader()->setStretchLastSection(true);
    listPredictor->setColumnWidth(0, 50);
    listPredictor->setColumnWidth(1, 70);
    labPredictorStatus = italicLabel(QStringLiteral("Higher ranked numbers are more likely to be drawn"),
                                     QStringLiteral("labPredictorStatus"), 9, tab);
    btnExportPredictor = NewButton(QStringLiteral("Export"), QStringLiteral("btnExportPredictor"), tab);
    btnSavePredictor = NewButton(QStringLiteral("Save"), QStringLiteral("btnSavePredictor"), tab);

    auto *topRow = new QHBoxLayout;
    topRow->addWidget(labSigma);
    topRow->addWidget(popSigma);
    topRow->addSpacing(12);
    topRow->addWidget(labAnalyze);
    topRow->addWidget(popAnalyze);
    topRow->addStretch(1);
    auto *runRow = new QHBoxLayout;
    runRow->addWidget(btnAnalyzeGaussian);
    runRow->addStretch(1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(labPredictorStatus, 1);
    bottom->addWidget(btnExportPredictor);
    bottom->addWidget(btnSavePredictor);
    bottom->addWidget(helpButton(QStringLiteral("bevHelp2")));
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(topRow);
    layout->addLayout(runRow);
    layout->addWidget(listPredictor, 1);
    layout->addLayout(bottom);

    btnExportPredictor->setEnabled(false);
    btnSavePredictor->setEnabled(false);
    connect(btnAnalyzeGaussian, &QPushButton::clicked, this, &frmTarrowind::btnAnalyzeGaussian_Action);
    connect(btnSavePredictor, &QPushButton::clicked, this, &frmTarrowind::btnSavePredictor_Action);
    connect(btnExportPredictor, &QPushButton::clicked, this, &frmTarrowind::btnExportPredictor_Action);
    return tab;
}

void frmTarrowind::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmTarrowind"), [] { return new frmTarrowind; });
}

// Brings the whole window in line with the chosen lottery. Old results go first, then the lottery
// and its passes are loaded, then the pickers are refilled. A digit game offers digits plus a
// position, and any other game offers the numbers of each pass in a single list.
void frmTarrowind::popSelectLottery_Change()
{
    GlobalModule::Trap("330", [&] {
        // The text is compared as well as the index, so the placeholder never counts as a lottery,
        // wherever it stands in the list.
        const bool chosen = popSelectLottery->currentIndex() > 0 &&
                            popSelectLottery->currentText() != GlobalModule::LotteryPlaceholder();
        for (QWidget *w : std::initializer_list<QWidget *>{btnAnalyze, btnGenerate, btnAnalyzeGaussian,
                                                           labSigma, popSigma, popAnalyze, labAnalyze})
            w->setEnabled(chosen);
        if (!chosen) {
            // No lottery (none chosen yet, or the chosen one deleted): no number to choose either.
            for (QWidget *w : std::initializer_list<QWidget *>{popNumberToAnalyzeCap, popNumberToAnalyze,
                                                               labNumberPos, popNumberPos})
                w->setEnabled(false);
            return;
        }
        // The results shown so far belong to the lottery chosen before, so they are cleared before
        // anything that can fail.
        listReport->clearRows();
        listPredictor->clearRows();
        txtAnalysis->clear();
        popNumberToAnalyzeCap->setEnabled(true);
        popNumberToAnalyze->setEnabled(true);
        // The position starts disabled for each lottery and is turned on again below for digit
        // games. btnSave_Action reads this state to decide whether to write a position line.
        labNumberPos->setEnabled(false);
        popNumberPos->setEnabled(false);

        // This text is shown if there is no database; ReadLottery gets the same variable for its
        // own errors.
        QString error = QStringLiteral("There is no open database.");
        m_lottery = GlobalModule::db() ? VistrelSource::ReadLottery(*GlobalModule::db(),
                                                                    popSelectLottery->currentText(), error)
                                       : std::nullopt;
        // Emptied before the check for failure: with no passes, the range checks in
        // btnAnalyze_Action and btnAnalyzeGaussian_Action reject every index.
        m_passes.clear();
        popNumberToAnalyze->clear();
        popAnalyze->clear();
        if (!m_lottery) {
            // Never show another lottery's figures under this one's name.
            for (QWidget *w : std::initializer_list<QWidget *>{popNumberToAnalyzeCap, popNumberToAnalyze,
                                                               btnAnalyze, btnGenerate, btnAnalyzeGaussian})
                w->setEnabled(false);
            Prompt::message(error);
            return;
        }
        m_passes = GapPasses(*m_lottery);
        // One item per pass in the same order, which is why btnAnalyzeGaussian_Action can use the
        // picker's index directly as an index into m_passes.
        for (const GapPass &pass : m_passes)
            popAnalyze->addItem(pass.choice);
        if (GlobalModule::IsDigitGame(m_lottery->lotteryType)) {
            // For a digit game the items are the bare digits of the pool. Their pass is not stored
            // here, because it depends on the position the user picks.
            for (int n = m_lottery->minPool; n <= m_lottery->maxPool; ++n)
                popNumberToAnalyze->addItem(QString::number(n), QVariantList{});
            labNumberPos->setEnabled(true);
            popNumberPos->setEnabled(true);
            popNumberPos->clear();
            // Positions are shown from 1 but used by index: position 1 is item 0 and selects pass
            // 0 in btnAnalyze_Action.
            for (int p = 1; p <= m_lottery->numbersDrawn; ++p)
                popNumberPos->addItem(QString::number(p));
            popNumberPos->setCurrentIndex(0);
        }
        // The digit game test sits in the loop condition, so the loop does nothing for those
        // games, whose items were added above.
        for (int i = 0; i < m_passes.size() && !GlobalModule::IsDigitGame(m_lottery->lotteryType); ++i) {
            for (int n = m_passes.at(i).minNumber; n <= m_passes.at(i).maxNumber; ++n) {
                popNumberToAnalyze->addItem(m_passes.at(i).itemText + QString::number(n));
                // Pass and number are stored on the item just added. With main numbers 1 to 49 and
                // a second pass from 1 to 10, item 49 carries pass 1 and number 1, and so stays
                // distinct from item 0 with pass 0 and number 1.
                popNumberToAnalyze->setItemData(popNumberToAnalyze->count() - 1, i, kPassRole);
                popNumberToAnalyze->setItemData(popNumberToAnalyze->count() - 1, n, kNumberRole);
            }
        }
        // Digit items get their number afterwards, worked out from the position: with a pool
        // starting at 0, item 7 stands for digit 7. This holds because the items were added in
        // steps of one from minPool into a cleared picker.
        for (int i = 0; i < popNumberToAnalyze->count() && GlobalModule::IsDigitGame(m_lottery->lotteryType);
             ++i)
            popNumberToAnalyze->setItemData(i, m_lottery->minPool + i, kNumberRole);
        popNumberToAnalyze->setCurrentIndex(0);
        popAnalyze->setCurrentIndex(0);
    });
}

// Reads the drawings again for each action, so drawings entered while the window is open are
// included. An empty result has two causes: no lottery or database, which is silent, and a failed
// read, which has already been reported here. Callers therefore just return.
std::optional<DrawingHistory> frmTarrowind::readHistory()
{
    if (!m_lottery || !GlobalModule::db())
        return std::nullopt;
    QString error;
    auto history =
        DrawingHistory::Read(*GlobalModule::db(), m_lottery->table, m_lottery->numbersDrawn, &error);
    if (!history)
        Prompt::message(error);
    return history;
}

// Tells the user when a history holds no drawings. It uses m_lottery without a check, so it may be
// called only after readHistory has returned a value, which proves that a lottery is loaded.
bool frmTarrowind::hasDrawings(const DrawingHistory &history)
{
    if (history.count() > 0)
        return true;
    Prompt::message(QStringLiteral("The lottery \"%1\" has no drawings yet: there is nothing to analyze.")
                        .arg(m_lottery->name));
    return false;
}

void frmTarrowind::btnAnalyze_Action()
{
    GlobalModule::Trap("32E", [&] {
        if (!m_lottery || popNumberToAnalyze->currentIndex() < 0)
            return;
        WaitCursor wait;
        // The pass comes from the position picker in a digit game and from the chosen item's own
        // data in any other. For digit 7 in position 3 that is pass 2 with number 7.
        const int passIndex = GlobalModule::IsDigitGame(m_lottery->lotteryType)
                                  ? popNumberPos->currentIndex()
                                  : popNumberToAnalyze->currentData(kPassRole).toInt();
        // Also catches -1 from a position picker without a selection, before the index reaches
        // at().
        if (passIndex < 0 || passIndex >= m_passes.size())
            return;
        const auto history = readHistory();
        if (!history)
            return;
        txtAnalysis->setPlainText(TarrowindReports::SingleAnalysis(
            *history, m_passes.at(passIndex), popNumberToAnalyze->currentData(kNumberRole).toInt(),
            chkVerbose->isChecked(), m_lottery->drawingDays));
        btnCopy->setEnabled(true);
        btnSave->setEnabled(true);
    });
}

void frmTarrowind::btnSave_Action()
{
    GlobalModule::Trap("32F", [&] {
        const QString name = popSelectLottery->currentText();
        const auto path = ReportViews::AskTextFile(
            QStringLiteral("Save Analysis"), QStringLiteral("Save Analysis As"),
            GlobalModule::DefLoc(QStringLiteral("Reports")), name + QStringLiteral(" Tarrowind.txt"));
        if (!path)
            return;
        QString text =
            name + u'\n' + QStringLiteral("Number to analyze: ") + popNumberToAnalyze->currentText() + u'\n';
        // The picker is enabled for digit games only, so its state decides whether the position
        // line is written.
        if (popNumberPos->isEnabled())
            text += QStringLiteral("Number position: ") + popNumberPos->currentText() + u'\n';
        // A line holding a single space separates the header from the analysis.
        text += QStringLiteral(" \n") + txtAnalysis->toPlainText();
        // Unlike the two table files of this window, the analysis text leaves the handling of an
        // existing file to AppendsOnConflict().
        ReportViews::SaveText(*path, text, ReportViews::AppendsOnConflict(),
                              QStringLiteral("Analysis saved."));
    });
}

void frmTarrowind::btnCopy_Action()
{
    GlobalModule::Trap("33B", [&] {
        // Copies the analysis as plain text, without the lottery and number lines that the saved
        // file starts with.
        QGuiApplication::clipboard()->setText(txtAnalysis->toPlainText());
        GlobalModule::DisplayMinorMsg(
            QStringLiteral("The analysis have been copied to the system clipboard."));
    });
}

void frmTarrowind::btnGenerate_Action()
{
    GlobalModule::Trap("3CB", [&] {
        WaitCursor wait;
        listReport->clearRows();
        // Has to come before setRows: a sort column left over from the previous report would
        // rearrange the new rows.
        listReport->sortBy(-1); // new rows in the report's own order
        // A failed read returns before the lines at the end, so Export and Save keep the state
        // they had.
        const auto history = readHistory();
        if (!history)
            return;
        if (hasDrawings(*history)) {
            CellRows rows = TarrowindReports::FullReport(*history, m_passes, m_lottery->drawingDays,
                                                         [this](const QString &status) {
                                                             labStatus->setText(status);
                                                             // The report runs inside this click handler, and the
                                                             // event loop cannot paint until it returns.
                                                             // repaint() draws the progress text at once.
                                                             labStatus->repaint();
                                                         });
            // The list gets the numbers next to the display texts; both are moved, as rows is not
            // used again.
            listReport->setRows(std::move(rows.texts), std::move(rows.numbers));
        }
        // Reached with or without drawings, so an empty table with its headings can be saved and
        // exported too.
        btnExportReport->setEnabled(true);
        btnSaveReport->setEnabled(true);
        labStatus->clear();
    });
}

void frmTarrowind::btnSaveReport_Action()
{
    GlobalModule::Trap("39F", [&] {
        const auto path = ReportViews::AskTextFile(
            QStringLiteral("Save Report"), QStringLiteral("Export Report As"),
            GlobalModule::GetDefFileLoc(QStringLiteral("Reports")),
            popSelectLottery->currentText() + QStringLiteral(" Tarrowind report.txt"));
        if (path)
            ReportViews::SaveText(*path, listText(*listReport), false,
                                  QStringLiteral("Report has been successfully saved."));
    });
}

void frmTarrowind::btnExportReport_Action()
{
    GlobalModule::Trap("3A1", [&] {
        ReportViews::ExportList(*listReport, popSelectLottery->currentText(),
                                popSelectLottery->currentText() + QStringLiteral(" Tarrowind report.xls"), 75,
                                {1, 2, 4, 5}, QStringLiteral("Report has been successfully exported."));
    });
}

void frmTarrowind::btnAnalyzeGaussian_Action()
{
    GlobalModule::Trap("475", [&] {
        WaitCursor wait;
        listPredictor->clearRows();
        listPredictor->sortBy(-1); // new rows by rank
        // Checked before the history is read, so an empty picker costs no database access. The
        // list has been cleared by then and stays empty.
        const int passIndex = popAnalyze->currentIndex();
        if (passIndex < 0 || passIndex >= m_passes.size())
            return;
        const auto history = readHistory();
        if (!history)
            return;
        // The sigma is the picker's index plus 1, so the second entry gives 2. The status callback
        // repaints the label directly for the same reason as in btnGenerate_Action.
        if (hasDrawings(*history))
            listPredictor->setRows(
                TarrowindReports::Predictor(*history, m_passes.at(passIndex), m_lottery->drawingDays,
                                            popSigma->currentIndex() + 1, [this](const QString &status) {
                                                labPredictorStatus->setText(status);
                                                labPredictorStatus->repaint();
                                            }));
        // The progress texts have overwritten the standing note under the list. It is put back for
        // games with numbers, while a digit game keeps the last progress text.
        if (!GlobalModule::IsDigitGame(m_lottery->lotteryType))
            labPredictorStatus->setText(QStringLiteral("Higher ranked numbers are more likely to be drawn"));
        btnExportPredictor->setEnabled(true);
        btnSavePredictor->setEnabled(true);
    });
}

void frmTarrowind::btnSavePredictor_Action()
{
    GlobalModule::Trap("473", [&] {
        // The suggested name differs from the one in btnSaveReport_Action, so both tables of one
        // lottery can lie side by side in the Reports folder.
        const auto path = ReportViews::AskTextFile(
            QStringLiteral("Save Report"), QStringLiteral("Export Report As"),
            GlobalModule::GetDefFileLoc(QStringLiteral("Reports")),
            popSelectLottery->currentText() + QStringLiteral(" Tarrowind report (Gaussian Predictor).txt"));
        if (path)
            ReportViews::SaveText(*path, listText(*listPredictor), false,
                                  QStringLiteral("Report has been successfully saved."));
    });
}

void frmTarrowind::btnExportPredictor_Action()
{
    GlobalModule::Trap("474", [&] {
        // Column 1, Number, is the one column listed here; Rank and By Date are left out of the
        // set.
        ReportViews::ExportList(*listPredictor, popSelectLottery->currentText(),
                                popSelectLottery->currentText() +
                                    QStringLiteral(" Tarrowind report (Predictor).xls"),
                                100, {1}, QStringLiteral("Report has been successfully exported."));
    });
}
