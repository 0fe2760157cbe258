/*
 * Builds the page that shows a suggestion run and its results, and switches its controls between
 * idle and usable states. The constructor creates and lays out the widgets with the output buttons
 * disabled. Starting, stopping and filling the list are left to code that reaches the public
 * widgets and the model. Clearing the list and switching the output buttons are separate calls, so
 * one does not imply the other. Double-clicks and key presses are caught here and turned into a
 * signal or a press of Start.
 */
#include "main/ui/ResultsPage.h"

#include "core/ui/BusyWheel.h"
#include "main/SuggestionListModel.h"
#include "main/ui/DefaultButton.h"
#include "main/ui/HelpButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Gives the button its parent at construction, so the page owns it and deletes it. The name is
// read as Latin-1, so it must stay within that character set.
QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QString &tip)
{
    auto *result = new QPushButton(caption, parent);
    result->setObjectName(QLatin1String(name));
    result->setToolTip(tip);
    return result;
}

// Works on a copy, because a widget's font() is read-only; the result takes effect only once it is
// passed to setFont.
QFont pointSize(QFont font, int size)
{
    font.setPointSize(size);
    return font;
}

} // namespace

ResultsPage::ResultsPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ResultsPage"));
    btnStart =
        button(this, "btnStart", QStringLiteral("Start"), QStringLiteral("Start the generation process"));
    btnStart->setDefault(true);
    progWheelMain = new BusyWheel(this);
    progWheelMain->setObjectName(QStringLiteral("progWheelMain"));
    progWheelMain->setToolTip(QStringLiteral("Suggestion process is running"));
    progWheelMain->setFixedSize(16, 16);
    progWheelMain->hide();
    btnStop = button(this, "btnStop", QStringLiteral("Stop"), QStringLiteral("Stop the generation process"));
    btnStop->setEnabled(false);
    labGenerationProgress = new QLabel(QStringLiteral("Waiting for user to click the Start button..."), this);
    labGenerationProgress->setObjectName(QStringLiteral("labGenerationProgress"));
    labGenerationProgress->setWordWrap(true);
    labGenerationProgress->setFont(pointSize(labGenerationProgress->font(), 10));
    // Reserves two text lines, so a message that wraps onto a second line does not push the rows
    // below down. The height is measured after setFont, since the line spacing depends on the
    // 10-point font.
    labGenerationProgress->setMinimumHeight(2 * labGenerationProgress->fontMetrics().lineSpacing());

    auto *StaticText10 = new QLabel(QStringLiteral("Suggestions"), this);
    StaticText10->setObjectName(QStringLiteral("StaticText10"));
    QFont bold = StaticText10->font();
    bold.setBold(true);
    StaticText10->setFont(bold);
    progMain = new QProgressBar(this);
    progMain->setObjectName(QStringLiteral("progMain"));
    progMain->setRange(0, 100);
    progMain->setValue(0);
    progMain->hide();

    // The page is made the model's parent because QListView::setModel does not take ownership.
    suggestionModel = new SuggestionListModel(this);
    listSuggestions = new QListView(this);
    listSuggestions->setObjectName(QStringLiteral("listSuggestions"));
    // Rows of one height let the view lay out any number of them without measuring each.
    listSuggestions->setUniformItemSizes(true);
    listSuggestions->setModel(suggestionModel);
    listSuggestions->setSelectionMode(QAbstractItemView::SingleSelection);
    listSuggestions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listSuggestions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listSuggestions->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A scroll area's mouse events arrive at its viewport, so a filter on the list view itself
    // would miss the double-clicks.
    listSuggestions->viewport()->installEventFilter(this);

    labSuggestionCount = new QLabel(QStringLiteral("0 suggestions shown."), this);
    labSuggestionCount->setObjectName(QStringLiteral("labSuggestionCount"));
    QFont italic = pointSize(labSuggestionCount->font(), 10);
    italic.setItalic(true);
    labSuggestionCount->setFont(italic);
    labSuggestionCount->hide();

    btnBack = button(this, "btnBack", QStringLiteral("< Back"),
                     QStringLiteral("Move back to Projection parameters page"));
    btnPrint =
        button(this, "btnPrint", QStringLiteral("Print"), QStringLiteral("Print suggestions on sheet"));
    btnPrintPlayslips = button(this, "btnPrintPlayslips", QStringLiteral("Print Playslips"),
                               QStringLiteral("Print on playslip"));
    btnExport = button(this, "btnExport", QStringLiteral("Export"),
                       QStringLiteral("Export suggestions to Excel spreadsheet"));
    btnEdit = button(this, "btnEdit", QStringLiteral("Edit"), QStringLiteral("Edit suggestions"));
    btnCopy =
        button(this, "btnCopy", QStringLiteral("Copy"), QStringLiteral("Copy suggestions to the clipboard"));
    btnSave =
        button(this, "btnSave", QStringLiteral("Save"), QStringLiteral("Save suggestions to a text file"));
    // Must follow the creation of all six output buttons: it dereferences each pointer, and none
    // has a value before its assignment above.
    setOutputsEnabled(false);
    bevHelp = CreateHelpButton(this, 2);

    auto *controlRow = new QHBoxLayout;
    controlRow->addWidget(btnStart);
    controlRow->addWidget(progWheelMain);
    controlRow->addWidget(btnStop);
    controlRow->addWidget(labGenerationProgress, 1);
    auto *headingRow = new QHBoxLayout;
    headingRow->addWidget(StaticText10);
    headingRow->addWidget(progMain, 1);
    auto *bottomRow = new QHBoxLayout;
    bottomRow->addWidget(btnBack);
    bottomRow->addStretch(1);
    for (QPushButton *output : {btnPrint, btnPrintPlayslips, btnExport, btnEdit, btnCopy, btnSave})
        bottomRow->addWidget(output);
    // Together with the equal stretch after Back, this keeps the output buttons grouped in the
    // middle of the row.
    bottomRow->addStretch(1);
    bottomRow->addWidget(bevHelp);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(controlRow);
    layout->addLayout(headingRow);
    layout->addWidget(listSuggestions, 1);
    layout->addWidget(labSuggestionCount);
    layout->addLayout(bottomRow);
    setTabOrder(btnSave, progMain); // the progress bar comes last
}

// Leaves the output buttons as they are; a caller that empties the list and wants them off also
// calls setOutputsEnabled(false).
void ResultsPage::clearSuggestions()
{
    suggestionModel->clear();
    labSuggestionCount->hide();
}

void ResultsPage::setOutputsEnabled(bool enabled)
{
    for (QPushButton *output : {btnPrint, btnPrintPlayslips, btnExport, btnEdit, btnCopy, btnSave})
        output->setEnabled(enabled);
}

// Touches neither the list nor Stop nor the progress widgets, so old suggestions stay visible
// until clearSuggestions is called.
void ResultsPage::readyForLottery()
{
    setOutputsEnabled(false);
    btnStart->setEnabled(true);
    btnStart->setDefault(true);
}

bool ResultsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == listSuggestions->viewport() && event->type() == QEvent::MouseButtonDblClick)
        Q_EMIT listSuggestionsDoubleClicked();
    // The base filter returns false, so the view still handles the double-click itself after the
    // signal has gone out.
    return QWidget::eventFilter(watched, event);
}

void ResultsPage::keyPressEvent(QKeyEvent *event)
{
    // Keys that do not press Start go to the base class, which lets them travel on to the parent
    // widget.
    if (!pressDefaultButton(event, btnStart))
        QWidget::keyPressEvent(event);
}
