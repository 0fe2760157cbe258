/*
 * Collects the choices for a lottery combinations list, tells how large the file would be, and has
 * a worker write it while a timer follows the progress. The widgets are read in one place,
 * currentChoices, whose result Combinations::Prepare turns into a Run; the estimate, the refusal
 * check and the writing all work from that Run. Start asks for a path and hands the Run to m_run,
 * then timerProc polls m_run's state on the window's thread. A failed, finished or stopped run
 * passes through endRun before its outcome is reported, so no poll is pending while a message is
 * up.
 */
#include "tools/ui/calculators/frmCombCalc.h"

#include "core/ErrorReporting.h"
#include "core/Folders.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Prompt.h"
#include "tools/calculators/Combinations.h"
#include "tools/ui/calculators/CalculatorWindowParts.h"
#include "tools/ui/random/RandomWindowParts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStorageInfo>
#include <QTimer>
#include <QToolButton>

namespace {

QFrame *separatorLine(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Makes one bound of the sum filter. Three characters and the 0 to 999 validator keep out signs
// and letters, but the field can still be empty, so the text goes on unparsed to
// Combinations::Prepare. It starts disabled to match its unticked check box.
QLineEdit *sumField(QWidget *parent, const char *name, const QString &tip)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setToolTip(tip);
    field->setMaxLength(3);
    field->setValidator(new QIntValidator(0, 999, field));
    field->setFixedWidth(48);
    field->setEnabled(false);
    return field;
}

// Files past this size are more than a user expects of a list of combinations: the run asks
// first.
constexpr qint64 kLargeFile = 100'000'000;

// The free room for a file at `path`, counting the file it replaces; nothing where the disk
// cannot say or the target is no plain file (a device writes no disk).
std::optional<qint64> roomFor(const QString &path)
{
    const QFileInfo target(path);
    // A path that does not exist yet passes this test, since a new file is the usual case; only
    // something present that is not a regular file gives no answer.
    if (target.exists() && !target.isFile())
        return std::nullopt;
    // The folder is asked about rather than the file, because the file may not exist yet.
    const QStorageInfo disk(target.absolutePath());
    if (!disk.isValid() || !disk.isReady())
        return std::nullopt;
    // Overwriting gives the old file's bytes back: with 500 MB free and a 200 MB file at the path,
    // the room is 700 MB.
    return disk.bytesAvailable() + (target.exists() ? target.size() : 0);
}

} // namespace

frmCombCalc::frmCombCalc(QWidget *parent) : ToolWindow(parent)
{
    GroupBox1 = new QGroupBox(QStringLiteral("Lottery Type"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    radLotto = new QRadioButton(QStringLiteral("Lotto"), GroupBox1);
    radLotto->setObjectName(QStringLiteral("radLotto"));
    radLotto->setChecked(true);
    radPick = new QRadioButton(QStringLiteral("Pick-type"), GroupBox1);
    radPick->setObjectName(QStringLiteral("radPick"));
    auto *types = new QHBoxLayout(GroupBox1);
    types->addWidget(radLotto);
    types->addWidget(radPick);
    types->addStretch(1);

    labGenCom = CalculatorWindowParts::label(this, "labGenCom", QStringLiteral("Generate Combinations for:"));
    popNumbersPlayed = RandomWindowParts::numberList(this, "popNumbersPlayed", 2, 10, 5);
    labNumbers = CalculatorWindowParts::label(this, "labNumbers", QStringLiteral("Numbers"));
    labFrom = CalculatorWindowParts::label(this, "labFrom", QStringLiteral("From "));
    popStart = RandomWindowParts::numberList(this, "popStart", 0, 1, 1);
    labTo = CalculatorWindowParts::label(this, "labTo", QStringLiteral("to"));
    popEnd = RandomWindowParts::numberList(this, "popEnd", 5, 99, 36);
    labPickType = CalculatorWindowParts::label(this, "labPickType", QStringLiteral("Pick-type:"));
    popPickType = new QComboBox(this);
    popPickType->setObjectName(QStringLiteral("popPickType"));
    // Row 0 is "Pick 2", so the digit count is the row plus 2; currentChoices relies on that
    // offset. The row 1 chosen below is therefore "Pick 3".
    for (int n = 2; n <= 8; ++n)
        popPickType->addItem(QStringLiteral("Pick %1").arg(n));
    popPickType->setCurrentIndex(1);

    chkContstrain = new QCheckBox(QStringLiteral("Constrained Set:"), this);
    chkContstrain->setObjectName(QStringLiteral("chkContstrain"));
    txtConstrain = new QLineEdit(this);
    txtConstrain->setObjectName(QStringLiteral("txtConstrain"));
    txtConstrain->setToolTip(QStringLiteral("Enter comma-separted list of values"));
    txtConstrain->setEnabled(false);
    chkConstrainSum = new QCheckBox(QStringLiteral("Constrained Sum From:"), this);
    chkConstrainSum->setObjectName(QStringLiteral("chkConstrainSum"));
    txtConstrainLow = sumField(this, "txtConstrainLow", QStringLiteral("Enter low sum value"));
    auto *Label1 = CalculatorWindowParts::label(this, "Label1", QStringLiteral("to"));
    txtConstrainHigh = sumField(this, "txtConstrainHigh", QStringLiteral("Enter high sum value"));

    labResults = CalculatorWindowParts::label(this, "labResults", QStringLiteral("-"));
    QFont italic = labResults->font();
    italic.setItalic(true);
    labResults->setFont(italic);
    labResults->setMinimumWidth(330);
    progWheel = new QProgressBar(this);
    progWheel->setObjectName(QStringLiteral("progWheel"));
    // An empty range makes Qt show a moving busy bar instead of a percentage; the count itself
    // appears in labResults.
    progWheel->setRange(0, 0);
    progWheel->setTextVisible(false);
    progWheel->setFixedWidth(60);
    progWheel->hide();
    btnStart = RandomWindowParts::button(this, QStringLiteral("btnStart"), QStringLiteral("Start"),
                                         QStringLiteral("Start generating combinations"));
    btnStop = RandomWindowParts::button(this, QStringLiteral("btnStop"), QStringLiteral("Stop"),
                                        QStringLiteral("Stop generating combinations"));
    btnStop->setEnabled(false);
    bevHelp = RandomWindowParts::helpButton(
        this, QStringLiteral("06-Utilities/01-Calculators/05-Combinations Calculator.html"));

    auto *rows = new QGridLayout;
    rows->addWidget(labGenCom, 0, 0);
    auto *lotto = new QHBoxLayout;
    lotto->addWidget(popNumbersPlayed);
    lotto->addWidget(labNumbers);
    lotto->addWidget(labFrom);
    lotto->addWidget(popStart);
    lotto->addWidget(labTo);
    lotto->addWidget(popEnd);
    lotto->addStretch(1);
    rows->addLayout(lotto, 0, 1);
    rows->addWidget(labPickType, 1, 0);
    auto *pick = new QHBoxLayout;
    pick->addWidget(popPickType);
    pick->addStretch(1);
    rows->addLayout(pick, 1, 1);
    rows->addWidget(chkContstrain, 2, 0);
    rows->addWidget(txtConstrain, 2, 1);
    rows->addWidget(chkConstrainSum, 3, 0);
    auto *sum = new QHBoxLayout;
    sum->addWidget(txtConstrainLow);
    sum->addWidget(Label1);
    sum->addWidget(txtConstrainHigh);
    sum->addStretch(1);
    rows->addLayout(sum, 3, 1);
    auto *status = new QHBoxLayout;
    status->addWidget(labResults, 1);
    status->addWidget(progWheel);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnStart);
    buttons->addWidget(btnStop);
    buttons->addStretch(1);
    buttons->addWidget(bevHelp);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(rows);
    layout->addWidget(separatorLine(this));
    layout->addLayout(status);
    layout->addWidget(separatorLine(this));
    layout->addLayout(buttons);
    CalculatorWindowParts::setUpWindow(this, QStringLiteral("frmCombCalc"),
                                       QStringLiteral("Combinations Calculator"));
    // radLotto was checked before any signal was connected, so the enabled states for the first
    // display have to be set by a direct call.
    radType_Action();

    // The timer is only set up here; btnStart_Action starts it once a run exists. At 250 ms the
    // count changes about four times a second, however fast the worker writes.
    timerProc = new QTimer(this);
    timerProc->setInterval(250);
    connect(timerProc, &QTimer::timeout, this, &frmCombCalc::timerProc_Action);
    connect(btnStart, &QPushButton::clicked, this, &frmCombCalc::btnStart_Action);
    connect(btnStop, &QPushButton::clicked, this, &frmCombCalc::btnStop_Action);
    // The two radio buttons exclude each other within GroupBox1, so radLotto toggles on a switch
    // in either direction and one connection serves both.
    connect(radLotto, &QRadioButton::toggled, this, &frmCombCalc::radType_Action);
    connect(chkContstrain, &QCheckBox::toggled, txtConstrain, &QWidget::setEnabled);
    connect(chkConstrainSum, &QCheckBox::toggled, this, [this](bool on) {
        txtConstrainLow->setEnabled(on);
        txtConstrainHigh->setEnabled(on);
    });
    // Until a run starts, the status line tells what the choices would write.
    for (QComboBox *list : {popNumbersPlayed, popStart, popEnd, popPickType})
        connect(list, &QComboBox::currentIndexChanged, this, &frmCombCalc::showExpected);
    // The check boxes are connected as well as their fields, because ticking a filter changes the
    // expected output even when its text stays the same.
    for (QAbstractButton *box :
         std::initializer_list<QAbstractButton *>{radLotto, chkContstrain, chkConstrainSum})
        connect(box, &QAbstractButton::toggled, this, &frmCombCalc::showExpected);
    for (QLineEdit *field : {txtConstrain, txtConstrainLow, txtConstrainHigh})
        connect(field, &QLineEdit::textChanged, this, &frmCombCalc::showExpected);
    showExpected();
}

// A run still going when the window goes is stopped and its file closed.
frmCombCalc::~frmCombCalc() = default;

void frmCombCalc::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmCombCalc"), [] { return new frmCombCalc; });
}

// Also reached through close() after a finished or stopped run, when endRun has already ended it,
// so the timer stop and m_run.end() here must bear being repeated. For a window closed in the
// middle of a run, this is where the polling and the run end.
void frmCombCalc::closeEvent(QCloseEvent *event)
{
    GlobalModule::Trap("38A", [&] {
        timerProc->stop();
        m_run.end();
    });
    ToolWindow::closeEvent(event);
}

// Takes a snapshot of every control, including those disabled for the other lottery type; the
// pick, setFilter and sumFilter flags tell which values count. The filter texts are passed as
// typed, empty or not, and Combinations::Refusal is asked afterwards whether the result can run.
Combinations::Choices frmCombCalc::currentChoices() const
{
    Combinations::Choices choices;
    choices.pick = radPick->isChecked();
    choices.pickDigits = popPickType->currentIndex() + 2;
    choices.numbersPerLine = RandomWindowParts::chosenNumber(popNumbersPlayed);
    choices.rangeStart = RandomWindowParts::chosenNumber(popStart);
    choices.rangeEnd = RandomWindowParts::chosenNumber(popEnd);
    choices.setFilter = chkContstrain->isChecked();
    choices.setText = txtConstrain->text();
    choices.sumFilter = chkConstrainSum->isChecked();
    choices.sumLowText = txtConstrainLow->text();
    choices.sumHighText = txtConstrainHigh->text();
    return choices;
}

// Serves both the status line and the large-file question, so the two word the size alike. The
// singular is used for exactly one line; zero takes the plural.
QString frmCombCalc::expectedText(const Combinations::Output &output)
{
    return CalculatorRun::Count(output.lines) +
           (output.lines == 1 ? QStringLiteral(" line, ") : QStringLiteral(" lines, ")) +
           CalculatorRun::Size(output.bytes);
}

void frmCombCalc::showExpected()
{
    // The choices stay editable during a run, and without this check a change would overwrite the
    // running count with an estimate for a different set of choices.
    if (m_run.isActive())
        return;
    const Combinations::Run run = Combinations::Prepare(currentChoices());
    labResults->setText(Combinations::Refusal(run)
                            ? QStringLiteral("-")
                            : expectedText(Combinations::Expected(run)) + QStringLiteral(" to write."));
}

// Checks come in order of cost to the user: unusable choices are refused first, then a large size
// is confirmed, and only then is a path asked for and its disk checked. Each early return leaves
// the window as it was, since no button or timer is touched before the run has started.
void frmCombCalc::btnStart_Action()
{
    GlobalModule::Trap("218", [&] {
        const Combinations::Choices choices = currentChoices();
        // The choices are read once, so the estimate, the suggested name and the written file
        // agree.
        const Combinations::Run run = Combinations::Prepare(choices);
        if (const std::optional<QString> refusal = Combinations::Refusal(run)) {
            Prompt::message(*refusal);
            return;
        }
        const Combinations::Output expected = Combinations::Expected(run);
        // The limit itself passes without a question: 100,000,000 bytes go straight on, and
        // 100,000,001 ask.
        if (expected.bytes > kLargeFile &&
            !Prompt::confirm(QStringLiteral("Combinations Calculator"),
                             QStringLiteral("This run writes ") + expectedText(expected) +
                                 QStringLiteral(" of combinations. Write the file?"),
                             PromptIcon::Caution))
            return;

        FileRequest request;
        request.title = QStringLiteral("Save Combinations");
        request.prompt = QStringLiteral("Save Combinations As");
        request.initialFolder = GlobalModule::DefLoc(QStringLiteral("Combinations"));
        request.suggestedName = Combinations::SuggestedName(choices, run);
        request.filters = {QStringLiteral("Text Files (*.txt)")};
        const std::optional<QString> path = Prompt::get().saveFile(request);
        if (!path)
            return;
        // An unknown room does not stop the run; only a known shortage does. A file that exactly
        // fills the room is accepted.
        if (const std::optional<qint64> room = roomFor(*path); room && *room < expected.bytes) {
            Prompt::message(QStringLiteral("The combinations file would take ") +
                            CalculatorRun::Size(expected.bytes) +
                            QStringLiteral(", but the disk that holds \"") +
                            QDir::toNativeSeparators(QFileInfo(*path).absolutePath()) +
                            QStringLiteral("\" has only ") + CalculatorRun::Size(*room) +
                            QStringLiteral(" free. Choose a disk with more room, or fewer combinations."));
            return;
        }
        QString error;
        // The worker's function holds its own copy of run and touches no widget, so later edits in
        // the window cannot alter the file being written, and the GUI objects stay on their own
        // thread.
        const bool started = m_run.start(
            *path,
            [run](QIODevice &out, const StopToken &stop, CalculatorRun::Progress &progress) {
                Combinations::Generate(run, out, stop, progress);
            },
            &error);
        if (!started) {
            Prompt::message(QStringLiteral("The combinations file could not be created.\n\n") + *path +
                            QStringLiteral(": ") + error);
            return;
        }
        // Only a started run gets here. Disabling Start keeps a second run from being launched on
        // the same m_run, and Stop becomes usable for as long as there is something to stop.
        progWheel->show();
        btnStart->setEnabled(false);
        btnStop->setEnabled(true);
        timerProc->start();
    });
}

// Runs on the window's thread at each tick and is the one place where the worker's result reaches
// the widgets. Running only refreshes the count; the other states stop the timer, directly or
// through endRun.
void frmCombCalc::timerProc_Action()
{
    GlobalModule::Trap("131", [&] {
        CalculatorRun::Progress &progress = m_run.progress();
        switch (m_run.state()) {
        case GeneratorRun::State::Idle:
            timerProc->stop();
            return;
        case GeneratorRun::State::Running:
            // Relaxed order is enough, because the number is only displayed and no other data is
            // read on the strength of it.
            labResults->setText(CalculatorRun::Count(progress.currentLine.load(std::memory_order_relaxed)) +
                                QStringLiteral(" combinations generated."));
            labResults->repaint();
            return;
        case GeneratorRun::State::Failed: {
            // The exception is taken out before endRun ends the run; the exception_ptr keeps it
            // alive for ErrHandler. The window stays open after a failure, unlike after a finish
            // or a stop.
            const std::exception_ptr failure = m_run.failure();
            endRun();
            labResults->setText(QStringLiteral("Combination generation process failed."));
            GlobalModule::ErrHandler(QStringLiteral("12D"), failure);
            return;
        }
        case GeneratorRun::State::Finished:
            break;
        }
        // The count, the end tick and the start tick are all read before endRun, while the run
        // they belong to is still in place. The end tick comes from the progress record, so the
        // delay until this poll is not part of the time shown.
        const qint64 lines = progress.currentLine.load(std::memory_order_relaxed);
        const qint64 endTick = progress.endTick.load(std::memory_order_relaxed);
        labResults->setText(CalculatorRun::Count(lines) + QStringLiteral(" combinations generated in ") +
                            CalculatorRun::Seconds(m_run.startTick(), endTick) + QStringLiteral(" seconds."));
        labResults->repaint();
        // This has to come before the message: if the prompt runs an event loop, a live timer
        // would tick again, find the run still finished and report it twice.
        endRun();
        Prompt::beep();
        Prompt::message(QStringLiteral("Combination generation process is finished.\n\n") +
                        labResults->text());
        close();
    });
}

// Stop is enabled only between a successful start and endRun, so there is a run to end here. The
// text is set after endRun, when no further poll can replace it with a count.
void frmCombCalc::btnStop_Action()
{
    GlobalModule::Trap("130", [&] {
        endRun();
        labResults->setText(QStringLiteral("Combination generation process aborted."));
        Prompt::message(QStringLiteral("Combination generation process aborted."));
        close();
    });
}

// Brings the window back to its idle state for all three endings. The timer stops first so that no
// tick looks at a run being ended, and Start is enabled last, once m_run is free for another run.
void frmCombCalc::endRun()
{
    timerProc->stop();
    progWheel->hide();
    m_run.end();
    btnStop->setEnabled(false);
    btnStart->setEnabled(true);
}

// Enables the controls of the chosen type and disables the other's, whose values are kept for a
// switch back. The set and sum filters are left alone, as they apply to both types.
void frmCombCalc::radType_Action()
{
    GlobalModule::Trap(
        "389",
        [&] {
            const bool lotto = radLotto->isChecked();
            for (QWidget *w : std::initializer_list<QWidget *>{labGenCom, popNumbersPlayed, labNumbers,
                                                               labFrom, popStart, popEnd, labTo})
                w->setEnabled(lotto);
            labPickType->setEnabled(!lotto);
            popPickType->setEnabled(!lotto);
        },
        false);
}
