/*
 * Writes the permutations of a short seed to a text file the user names, with a worker doing the
 * writing and a timer polling it. Start is open only while Permutations::CanStart accepts the seed
 * and no run is active, a rule kept in Able. The seed is fixed when the run starts, whereas the
 * separator is shared with the worker through the atomic m_separator and can be changed on the
 * way. Each run ends in endRun, and the window then stays open for another.
 */
#include "tools/ui/calculators/frmPermCalc.h"

#include "core/ErrorReporting.h"
#include "core/Folders.h"
#include "core/NumberLists.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Prompt.h"
#include "tools/calculators/Permutations.h"
#include "tools/ui/calculators/CalculatorWindowParts.h"
#include "tools/ui/random/RandomWindowParts.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolButton>

// The separator row lives in a shared atomic so that the worker can read it without touching the
// combo box. Its first value, 4, must equal the row selected below, because that selection is made
// before the signal is connected and is not stored.
frmPermCalc::frmPermCalc(QWidget *parent)
    : ToolWindow(parent), m_separator(std::make_shared<std::atomic<int>>(4))
{
    auto *StaticText1 =
        CalculatorWindowParts::label(this, "StaticText1", QStringLiteral("Permutation Seed:"));
    txtSeed = new QLineEdit(this);
    txtSeed->setObjectName(QStringLiteral("txtSeed"));
    txtSeed->setToolTip(QStringLiteral("Enter 3 to 9 numbers or characters"));
    txtSeed->setMaxLength(10);
    // Only letters and numbers of any script get through. The seed also becomes the suggested file
    // name, so this keeps path characters such as a slash out of it.
    txtSeed->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\p{L}\\p{N}]{0,10}")), txtSeed));
    labSeparator = CalculatorWindowParts::label(this, "labSeparator", QStringLiteral("Result Separator:"));
    popSeparator = new QComboBox(this);
    popSeparator->setObjectName(QStringLiteral("popSeparator"));
    popSeparator->setToolTip(QStringLiteral("Choose separating character"));
    popSeparator->addItems(GlobalModule::SeparatorLabels(17));
    popSeparator->setCurrentIndex(4);
    btnStart = RandomWindowParts::button(this, QStringLiteral("btnStart"), QStringLiteral("Start"),
                                         QStringLiteral("Click to start permutation process"));
    btnStop = RandomWindowParts::button(this, QStringLiteral("btnStop"), QStringLiteral("Stop"),
                                        QStringLiteral("Stop permutation calculation process"));
    btnStop->setEnabled(false);
    bevHelp = RandomWindowParts::helpButton(
        this, QStringLiteral("06-Utilities/01-Calculators/03-Permutations Calculator.html"));
    labResults = CalculatorWindowParts::label(this, "labResults", QStringLiteral("-"));
    QFont italic = labResults->font();
    italic.setItalic(true);
    italic.setPointSize(10);
    labResults->setFont(italic);
    labResults->setMinimumWidth(300);

    auto *fields = new QGridLayout;
    fields->addWidget(StaticText1, 0, 0);
    fields->addWidget(txtSeed, 0, 1);
    fields->addWidget(labSeparator, 1, 0);
    fields->addWidget(popSeparator, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnStart);
    buttons->addStretch(1);
    buttons->addWidget(btnStop);
    buttons->addStretch(1);
    auto *status = new QHBoxLayout;
    status->addWidget(labResults, 1);
    status->addWidget(bevHelp);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addLayout(status);
    CalculatorWindowParts::setUpWindow(this, QStringLiteral("frmPermCalc"),
                                       QStringLiteral("Permutations Calculator"));
    // The seed is still empty and no textChanged has come yet, so the disabled state is set by
    // hand.
    Able(false);

    timerProc = new QTimer(this);
    timerProc->setInterval(250);
    connect(timerProc, &QTimer::timeout, this, &frmPermCalc::timerProc_Action);
    connect(txtSeed, &QLineEdit::textChanged, this, &frmPermCalc::txtSeed_TextChange);
    connect(btnStart, &QPushButton::clicked, this, &frmPermCalc::btnStart_Action);
    connect(btnStop, &QPushButton::clicked, this, &frmPermCalc::btnStop_Action);
    // The lambda holds its own reference to the atomic and stores the row number, the same number
    // the worker hands to GetSeparator.
    connect(popSeparator, &QComboBox::currentIndexChanged, this,
            [separator = m_separator](int row) { separator->store(row, std::memory_order_release); });
}

// A run still going when the window goes is stopped and its file closed.
frmPermCalc::~frmPermCalc() = default;

void frmPermCalc::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmPermCalc"), [] { return new frmPermCalc; });
}

// The timer stops before the run ends, so no later tick can poll a run that the closing window has
// given up.
void frmPermCalc::closeEvent(QCloseEvent *event)
{
    timerProc->stop();
    m_run.end();
    ToolWindow::closeEvent(event);
}

// Start needs more than the flag: typing in the seed field during a run calls this with true, and
// without the isActive check Start would come back while the worker is still writing. The
// separator list has no such check and stays usable during the run.
void frmPermCalc::Able(bool enabled)
{
    popSeparator->setEnabled(enabled);
    labSeparator->setEnabled(enabled);
    btnStart->setEnabled(enabled && !m_run.isActive());
}

// The repaint draws the text at once instead of at the next pass of the event loop, so it is
// visible even if more work follows in the same handler.
void frmPermCalc::DisplayStatus(const QString &text)
{
    labResults->setText(text);
    labResults->repaint();
}

void frmPermCalc::txtSeed_TextChange()
{
    GlobalModule::Trap("08D", [&] { Able(Permutations::CanStart(txtSeed->text())); });
}

void frmPermCalc::btnStart_Action()
{
    GlobalModule::Trap("2DB", [&] {
        FileRequest request;
        request.title = QStringLiteral("Save Permutation Results");
        request.prompt = QStringLiteral("Save Permutations As");
        request.initialFolder = GlobalModule::DefLoc(QStringLiteral("Permutations"));
        request.suggestedName = txtSeed->text() + QStringLiteral(".txt");
        request.filters = {QStringLiteral("Text Files (*.txt)")};
        // Cancelling returns before anything has changed, so the seed and the buttons stay as they
        // were.
        const std::optional<QString> path = Prompt::get().saveFile(request);
        if (!path)
            return;
        // The worker gets this copy, so editing the field during the run affects neither the
        // output nor the worker's thread.
        const QString seed = txtSeed->text();
        QString error;
        const bool started = m_run.start(
            *path,
            [seed, separator = m_separator](QIODevice &out, const StopToken &stop,
                                            CalculatorRun::Progress &progress) {
                // The separator is passed as a function, not a value, so each call picks up the
                // row chosen at that moment. The references it captures are to this lambda's own
                // copies and parameters, which last as long as the Generate call.
                Permutations::Generate(
                    seed,
                    [&] { return GlobalModule::GetSeparator(separator->load(std::memory_order_acquire)); },
                    out, stop, progress);
            },
            &error);
        if (!started) {
            Prompt::message(QStringLiteral("The permutations file could not be created.\n\n") + *path +
                            QStringLiteral(": ") + error);
            return;
        }
        // Reached only with a run in progress; after a failed start, Start remains enabled for
        // another try.
        btnStart->setEnabled(false);
        btnStop->setEnabled(true);
        timerProc->start();
    });
}

void frmPermCalc::timerProc_Action()
{
    GlobalModule::Trap("126", [&] {
        CalculatorRun::Progress &progress = m_run.progress();
        // The worker's latest status is shown before the state is looked at, so a running poll
        // needs nothing more. For a failed or finished run the text set further down replaces it.
        DisplayStatus(progress.status.get());
        switch (m_run.state()) {
        case GeneratorRun::State::Idle:
            timerProc->stop();
            return;
        case GeneratorRun::State::Running:
            return;
        case GeneratorRun::State::Failed: {
            // Copied before endRun ends the run, so the exception is still there to be handed to
            // ErrHandler.
            const std::exception_ptr failure = m_run.failure();
            endRun();
            DisplayStatus(QStringLiteral("Permutation generation process failed."));
            GlobalModule::ErrHandler(QStringLiteral("129"), failure);
            return;
        }
        case GeneratorRun::State::Finished:
            break;
        }
        // The end time is taken at this poll, not by the worker, so it includes the wait since the
        // worker finished, normally no more than one 250 ms interval. Reading it before the
        // message keeps the user's reading time out.
        const qint64 endTick = CalculatorRun::Ticks();
        const QString result = CalculatorRun::Count(progress.currentLine.load(std::memory_order_relaxed)) +
                               QStringLiteral(" permutations generated in ") +
                               CalculatorRun::Seconds(m_run.startTick(), endTick) +
                               QStringLiteral(" seconds.");
        DisplayStatus(result);
        // Stops the timer before the message, so that a tick during the prompt cannot report the
        // same run again.
        endRun();
        Prompt::beep();
        Prompt::message(QStringLiteral("Permutation generation process is finished; ") + result);
    });
}

// The text is set after endRun has stopped the polling; otherwise the next tick would put the
// worker's status back over it.
void frmPermCalc::btnStop_Action()
{
    GlobalModule::Trap("125", [&] {
        endRun();
        labResults->setText(QStringLiteral("Permutation generation process aborted."));
    });
}

// Able must come after m_run.end(), because it asks whether a run is active and would otherwise
// leave Start disabled. The seed is checked again here, since it may have been edited during the
// run: if it was cleared, Start stays off.
void frmPermCalc::endRun()
{
    timerProc->stop();
    m_run.end();
    btnStop->setEnabled(false);
    Able(Permutations::CanStart(txtSeed->text()));
}
