#include "scripting/ui/frmScriptLab.h"

#include "core/Colors.h"
#include "core/ErrorReporting.h"
#include "core/Folders.h"
#include "core/LotteryLists.h"
#include "core/WindowThreadRuns.h"
#include "core/ui/CloseItem.h"
#include "core/ui/MainLottery.h"
#include "core/ui/Picture.h"
#include "core/ui/ReportLineView.h"
#include "core/ui/TabKey.h"
#include "platform/NumberFormat.h"
#include "platform/Prompt.h"
#include "scripting/LabReports.h"
#include "scripting/ScriptDatabase.h"
#include "scripting/Scripter.h"
#include "scripting/ui/LabControls.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kLabHelpPage = QStringLiteral("06-Utilities/13-Scripting Laboratory.html");

QLabel *stateLabel(QWidget *parent, int index, int width)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QStringLiteral("labState%1").arg(index));
    QFont font = label->font();
    font.setPointSize(10);
    label->setFont(font);
    label->setMinimumWidth(width);
    return label;
}

const char *stateText(int state)
{
    switch (state) {
    case script::Engine::Ready:
        return "Ready.";
    case script::Engine::Running:
        return "Running.";
    case script::Engine::Completed:
        return "Completed.";
    case script::Engine::Aborted:
        return "Aborted.";
    default:
        return "";
    }
}

} // namespace

frmScriptLab::frmScriptLab(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(QStringLiteral("frmScriptLab"));
    setWindowTitle(QStringLiteral("Scripting Laboratory"));
    setMinimumSize(700, 400);
    setMaximumSize(32000, 32000);
    resize(700, 400);

    tabMain = new QTabWidget(this);
    tabMain->setObjectName(QStringLiteral("tabMain"));
    tabMain->addTab(buildSourcePage(), QStringLiteral("Source Code"));
    tabMain->addTab(buildOutputPage(), QStringLiteral("Output"));
    tabMain->addTab(buildGridPage(), QStringLiteral("Grid"));
    tabMain->addTab(buildGraphicsPage(), QStringLiteral("Graphics"));
    tabMain->addTab(buildBatchPage(), QStringLiteral("Batch"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 20);
    layout->addWidget(tabMain);

    // The engine state shows from the opening on; a run also shows its start and end at once.
    timerScript = new QTimer(this);
    timerScript->setObjectName(QStringLiteral("timerScript"));
    timerScript->setInterval(250);
    connect(timerScript, &QTimer::timeout, this, &frmScriptLab::timerScript_Action);
    timerScript->start();
    timerBatch = new QTimer(this);
    timerBatch->setObjectName(QStringLiteral("timerBatch"));
    timerBatch->setSingleShot(true);
    timerBatch->setInterval(250);
    connect(timerBatch, &QTimer::timeout, this, &frmScriptLab::timerBatch_Action);

    m_engine.onPrint = [this](const QString &text) { scrEngine_Print(text); };
    m_engine.onCompileError = [this](int line, int number, const QString &message) {
        scrEngine_CompilerError(line, number, message);
    };
    m_engine.onRuntimeError = [this](int line, const script::RuntimeError &error) {
        scrEngine_RuntimeError(line, error);
    };
    m_engine.onYield = [this] { engineYield(); };

    connect(btnRun, &QPushButton::clicked, this, &frmScriptLab::btnRun_Action);
    for (QPushButton *stop : btnStop)
        connect(stop, &QPushButton::clicked, this, &frmScriptLab::stopRun);
    connect(btnReset, &QPushButton::clicked, this, &frmScriptLab::btnReset_Action);
    connect(btnClear, &QPushButton::clicked, this, &frmScriptLab::btnClear_Action);
    connect(btnClear1, &QPushButton::clicked, this, &frmScriptLab::btnClear1_Action);
    connect(btnLoad, &QPushButton::clicked, this, &frmScriptLab::btnLoad_Action);
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSave_Action(); });
    connect(btnSaveAs, &QPushButton::clicked, this, [this] { btnSaveAs_Action(); });
    connect(bevHelp, &QToolButton::clicked, this, [] { GlobalModule::InvokeHelp(kLabHelpPage); });
    listMain->viewport()->installEventFilter(this);
    for (int i = 0; i < tabMain->count(); ++i)
        tabMain->widget(i)->installEventFilter(this);
    BindCloseItem(this);

    GlobalModule::Trap(
        "463", [&] { applySourceAppearance(); }, false);
}

// A run is never in progress here: closing during one waits for it to stop (closeEvent). The
// pages go first, while the grid and the canvas they show are still there.
frmScriptLab::~frmScriptLab()
{
    listMain->viewport()->removeEventFilter(this);
    for (int i = 0; i < tabMain->count(); ++i)
        tabMain->widget(i)->removeEventFilter(this);
    delete tabMain;
}

QWidget *frmScriptLab::buildSourcePage()
{
    txtSource = new QPlainTextEdit;
    txtSource->setObjectName(QStringLiteral("txtSource"));
    txtSource->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtSource->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab indents the script; Ctrl+Tab moves on.
    TabKey::keepTabAsText(txtSource);
    txtSource->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(txtSource, &QPlainTextEdit::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu *menu = sourceMenu();
        menu->exec(txtSource->mapToGlobal(at));
        menu->deleteLater();
    });
    connect(txtSource, &QPlainTextEdit::textChanged, this, [this] {
        btnSave->setEnabled(true);
        clearError();
    });
    // The reason of a failed run, under the script, so that it is seen where the script is
    // written; hidden until a run fails, and again once the script changes or runs again.
    labError = new QLabel;
    labError->setObjectName(QStringLiteral("labError"));
    labError->setWordWrap(true);
    labError->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette errorPalette = labError->palette();
    errorPalette.setColor(QPalette::WindowText, QColor(0xb0, 0x00, 0x00));
    labError->setPalette(errorPalette);
    labError->hide();
    auto *sourceArea = new QWidget;
    auto *sourceColumn = new QVBoxLayout(sourceArea);
    sourceColumn->setContentsMargins(0, 0, 0, 0);
    sourceColumn->setSpacing(4);
    sourceColumn->addWidget(txtSource, 1);
    sourceColumn->addWidget(labError);

    btnSave = LabControls::button("btnSave", "Save", "Save source code file");
    btnSaveAs = LabControls::button("btnSaveAs", "Save As", "");
    btnLoad = LabControls::button("btnLoad", "Load", "Load source code file");
    btnClear = LabControls::button("btnClear", "Clear", "Clear source code area");
    labState[0] = stateLabel(nullptr, 0, 60);
    btnReset = LabControls::button("btnReset", "Reset", "Reset compiler");
    btnRun = LabControls::button("btnRun", "Run", "Run source code file");
    btnStop[0] = LabControls::button("btnStop", "Stop", "Stop the running script");
    bevHelp = new QToolButton;
    bevHelp->setObjectName(QStringLiteral("bevHelp"));
    bevHelp->setToolTip(QStringLiteral("Invoke help system"));
    bevHelp->setIcon(HelpPicture());
    bevHelp->setIconSize(QSize(20, 20));
    bevHelp->setFixedSize(26, 26);
    bevHelp->setFocusPolicy(Qt::NoFocus);

    auto *row = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{btnSave, btnSaveAs, btnLoad, btnClear, labState[0]})
        row->addWidget(w);
    row->addStretch(1);
    for (QWidget *w : std::initializer_list<QWidget *>{btnReset, btnRun, btnStop[0], bevHelp})
        row->addWidget(w);
    btnStop[0]->hide();
    return LabControls::page(sourceArea, row);
}

QWidget *frmScriptLab::buildOutputPage()
{
    // The output's lines, each made when it is drawn: a print of millions of characters, or
    // millions of prints, show at once (a line past 1,000 characters is shown cut; Save and
    // Copy take it whole).
    txtOutput = new ReportLineView;
    txtOutput->setObjectName(QStringLiteral("txtOutput"));
    txtOutput->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtOutput->setLineModel(m_output.lineModel());

    btnSaveOutput = LabControls::button("btnSaveOutput", "Save", "Save output");
    btnCopy = LabControls::button("btnCopy", "Copy", "Copy output to system clipboard");
    btnClear1 = LabControls::button("btnClear1", "Clear", "Clear output area");
    labState[1] = stateLabel(nullptr, 1, 130);
    btnStop[1] = LabControls::button("btnStop1", "Stop", "Stop the running script");
    btnStop[1]->hide();

    // The area follows the output's lines (the prints of a run reach it at each yield), and
    // the look the scripts set applies at once.
    connect(&m_output, &scripting::ScriptOutput::lookChanged, this, &frmScriptLab::applyOutputLook);
    connect(btnSaveOutput, &QPushButton::clicked, this, &frmScriptLab::btnSaveOutput_Action);
    connect(btnCopy, &QPushButton::clicked, this, &frmScriptLab::btnCopy_Action);

    auto *row = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{btnSaveOutput, btnCopy, btnClear1, labState[1]})
        row->addWidget(w);
    row->addStretch(1);
    row->addWidget(btnStop[1]);
    return LabControls::page(txtOutput, row);
}

void frmScriptLab::applySourceAppearance()
{
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    QFont sourceFont = fixed;
    const QString &size = GlobalModule::settings.SLTextSize;
    const double points = size == QLatin1String("System") ? 0 : Val(size);
    if (points > 0)
        sourceFont.setPointSizeF(points);
    txtSource->setFont(sourceFont);
    applyOutputLook();

    QPalette palette = txtSource->palette();
    palette.setColor(QPalette::Base, GlobalModule::GetColor(GlobalModule::settings.SLBackground));
    palette.setColor(QPalette::Text, GlobalModule::GetColor(GlobalModule::settings.SLForeground));
    txtSource->setPalette(palette);
}

// The colours and text size that scripts set (SetBackground, SetForeground, SetFontSize);
// until they do, the area keeps the system's colours and the fixed font's standard size.
void frmScriptLab::applyOutputLook()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (m_output.fontSize() > 0)
        font.setPointSize(m_output.fontSize());
    txtOutput->setFont(font);
    QPalette palette = txtOutput->palette();
    if (m_output.background().isValid())
        palette.setColor(QPalette::Base, m_output.background());
    if (m_output.foreground().isValid())
        palette.setColor(QPalette::Text, m_output.foreground());
    txtOutput->setPalette(palette);
}

// --- Running ---

void frmScriptLab::btnRun_Action()
{
    if (m_running)
        return;
    GlobalModule::Trap(
        "41D",
        [&] {
            m_output.clear();
            clearError();
            runScript(txtSource->isEnabled() ? txtSource->toPlainText() : Source);
        },
        false);
}

void frmScriptLab::runScript(const QString &source)
{
    // A new context for every run: what a script sets there lasts for that run only.
    m_scripter = std::make_unique<scripting::Scripter>(*this);
    m_engine.setContext(m_scripter.get());
    m_engine.setSource(source);
    m_running = true;
    m_stopAsked = false;
    m_printedThisRun = false;
    showRunning(true);
    {
        // The program waits for the run's end, its changes saved, before it quits.
        const WindowThreadRuns::Scope counted;
        const QStringList lotteries = GlobalModule::StoredLotteryNames(GlobalModule::db());
        m_engine.run();
        m_running = false;
        const QString unsaved = scripting::ScriptDatabase::FinishRun(
            GlobalModule::db(), *this, m_engine.state() != script::Engine::Completed);
        if (!unsaved.isEmpty())
            Prompt::message(scripting::ScriptDatabase::UnsavedChangesMessage(unsaved));
        // A lottery the run added, removed or renamed shows in the main window's list at once.
        if (GlobalModule::StoredLotteryNames(GlobalModule::db()) != lotteries)
            MainLottery::rebuildList();
    }
    m_output.showPrinted();
    showRunning(false);
    if (m_closeAfterRun) {
        close();
        return;
    }
    if (m_tickAfterRun) {
        m_tickAfterRun = false;
        armBatchTimer(0);
    }
}

// A run's print goes to the end of the output. The first print of a run started from the
// Source Code tab brings the Output tab to the front, so that what the run prints is seen;
// a run that chose a tab itself (ShowTab), or a batch run watched on its own tab, keeps it.
void frmScriptLab::scrEngine_Print(const QString &text)
{
    m_scripter->print(text);
    if (!m_printedThisRun) {
        m_printedThisRun = true;
        if (tabMain->currentIndex() == SourceTab)
            tabMain->setCurrentIndex(OutputTab);
    }
}

// Between the steps of a run: the prints so far go into the Output area, and the window
// answers its user (Stop, Reset, closing, another tab) before the script goes on.
void frmScriptLab::engineYield()
{
    m_output.showPrinted();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool frmScriptLab::answerDuringWork()
{
    engineYield();
    return m_stopAsked;
}

void frmScriptLab::stopRun()
{
    m_stopAsked = true;
    m_engine.stop();
}

void frmScriptLab::showRunning(bool running)
{
    btnRun->setVisible(!running);
    for (QPushButton *stop : btnStop)
        stop->setVisible(running);
    // The engine says "running" only once the script has compiled: the labels say it at once.
    showState(running ? script::Engine::Running : m_engine.state());
}

void frmScriptLab::timerScript_Action()
{
    GlobalModule::Trap(
        "3E0", [&] { showState(m_engine.state()); }, false);
}

void frmScriptLab::showState(int state)
{
    const QString text = QString::fromLatin1(stateText(state));
    for (QLabel *label : labState) {
        label->setText(text);
        label->repaint();
    }
}

void frmScriptLab::btnReset_Action()
{
    if (!askToKeepChanges(SourceLoss::Reset))
        return;
    GlobalModule::Trap(
        "460",
        [&] {
            stopRun();
            m_engine.reset();
            FileName.clear();
            setSourceText(QString());
            m_output.clear();
            m_grid.clearRows();
            Prompt::message(QStringLiteral("Compiler has been reset."));
        },
        false);
}

void frmScriptLab::btnClear_Action()
{
    setSourceText(QString());
    txtSource->setEnabled(true);
    btnSaveAs->setEnabled(true);
    Source.clear();
    btnSave->setEnabled(false);
    FileName.clear();
}

void frmScriptLab::btnClear1_Action()
{
    m_output.clear();
}

void frmScriptLab::scrEngine_CompilerError(int line, int number, const QString &message)
{
    GlobalModule::Trap(
        "3DE",
        [&] {
            showError(scripting::CompilerErrorBlock(line, number, message), line,
                      scripting::CompilerErrorLine(line, number, message));
        },
        false);
}

void frmScriptLab::scrEngine_RuntimeError(int line, const script::RuntimeError &error)
{
    GlobalModule::Trap(
        "3DF",
        [&] {
            showError(scripting::RuntimeErrorBlock(line, error.number, error.message), line,
                      scripting::RuntimeErrorLine(line, error.number, error.message));
        },
        false);
}

// The block follows what the run printed before the error, on a line of its own (or stands
// alone when nothing is there). On the Source Code tab the offending line is selected and
// marked, and `reason` shows under the script.
void frmScriptLab::showError(const QString &block, int line, const QString &reason)
{
    Prompt::beep();
    if (m_output.isEmpty())
        m_output.setText(block);
    else
        m_output.printReport(block);
    const scripting::TextSpan span = scripting::LineSpan(txtSource->toPlainText(), line);
    QTextCursor cursor = txtSource->textCursor();
    cursor.setPosition(int(span.start));
    cursor.setPosition(int(span.start + span.length), QTextCursor::KeepAnchor);
    txtSource->setTextCursor(cursor);
    QTextEdit::ExtraSelection mark;
    mark.cursor = QTextCursor(txtSource->document());
    mark.cursor.setPosition(int(span.start));
    mark.format.setBackground(QColor(0xff, 0xd8, 0xd8));
    mark.format.setProperty(QTextFormat::FullWidthSelection, true);
    txtSource->setExtraSelections({mark});
    labError->setText(reason);
    labError->show();
}

void frmScriptLab::clearError()
{
    labError->hide();
    labError->clear();
    txtSource->setExtraSelections({});
}

bool frmScriptLab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == listMain->viewport())
            layOutGridColumns();
        else if (watched == tabMain->currentWidget())
            sizeCanvasLikeCurrentPage();
    }
    return ToolWindow::eventFilter(watched, event);
}

void frmScriptLab::closeEvent(QCloseEvent *event)
{
    if (!m_closeAfterRun && !askToKeepChanges(SourceLoss::Closing)) {
        event->ignore();
        return;
    }
    if (m_running) {
        // The run is below us on the stack: the window goes once it has unwound.
        stopRun();
        m_closeAfterRun = true;
        timerBatch->stop();
        hide();
        event->ignore();
        return;
    }
    timerBatch->stop();
    ToolWindow::closeEvent(event);
}
