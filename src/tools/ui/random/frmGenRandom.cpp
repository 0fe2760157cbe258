/*
 * Generates sets of random numbers for a chosen lottery and prints, copies or saves them. Start
 * checks the count and rules, makes one set to estimate memory, and then hands the run to
 * nextSlice, which makes a slice, returns to the event loop and calls itself again through a
 * timer. Every run that gets going finishes in endRun, whether it completes, is stopped or fails.
 * The sets build up in NumberList, which the output commands read, while the text area only
 * displays them.
 */
#include "tools/ui/random/frmGenRandom.h"

#include "core/Connection.h"
#include "core/Dates.h"
#include "core/ErrorReporting.h"
#include "core/FileTypes.h"
#include "core/Folders.h"
#include "core/SuggestionOutput.h"
#include "core/ui/LotteryPickers.h"
#include "core/ui/TypedListEntry.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Clock.h"
#include "platform/NumberFormat.h"
#include "platform/PageLayer.h"
#include "platform/ProcessMemory.h"
#include "platform/Prompt.h"
#include "tools/RandomLottery.h"
#include "tools/RandomSetOutput.h"
#include "tools/RandomSetRun.h"
#include "tools/ui/random/RandomWindowParts.h"

#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>

frmGenRandom::frmGenRandom(QWidget *parent) : ToolWindow(parent)
{
    RandomWindowParts::setUpWindow(this, QStringLiteral("frmGenRandom"),
                                   QStringLiteral("Generate Random Numbers"));
    StaticText1 = new QLabel(QStringLiteral("Select Lottery:"), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    popLottery = new popSelAllLottery(this);
    popLottery->setObjectName(QStringLiteral("popLottery"));
    popLottery->setMinimumWidth(260);
    labGenerate = new QLabel(QStringLiteral("Generate"), this);
    labGenerate->setObjectName(QStringLiteral("labGenerate"));
    comNumbers = new QComboBox(this);
    comNumbers->setObjectName(QStringLiteral("comNumbers"));
    TypedListEntry::makeEditable(comNumbers);
    for (int i = 1; i <= 25; ++i)
        comNumbers->addItem(QString::number(i));
    // Rows start at 0 and the numbers at 1, so index 9 preselects 10.
    comNumbers->setCurrentIndex(9);
    comNumbers->setMinimumWidth(80);
    labRandom = new QLabel(QStringLiteral("random numbers"), this);
    labRandom->setObjectName(QStringLiteral("labRandom"));
    txtNumbers = new QPlainTextEdit(this);
    txtNumbers->setObjectName(QStringLiteral("txtNumbers"));
    txtNumbers->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtNumbers->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    prgRun = new QProgressBar(this);
    prgRun->setObjectName(QStringLiteral("prgRun"));
    prgRun->setVisible(false);
    btnStart = RandomWindowParts::button(this, QStringLiteral("btnStart"), QStringLiteral("Start"),
                                         QStringLiteral("Start the generation process"));
    btnStart->setDefault(true);
    btnPrint = RandomWindowParts::button(this, QStringLiteral("btnPrint"), QStringLiteral("Print"),
                                         QStringLiteral("Print results"));
    btnCopy = RandomWindowParts::button(this, QStringLiteral("btnCopy"), QStringLiteral("Copy"),
                                        QStringLiteral("Copy results to system clipboard"));
    btnSave = RandomWindowParts::button(this, QStringLiteral("btnSave"), QStringLiteral("Save"),
                                        QStringLiteral("Save results to text file"));
    bevHelp = RandomWindowParts::helpButton(
        this, QStringLiteral("06-Utilities/08-Random Utilities/01-Generate Random Numbers.html"));

    auto *top = new QGridLayout;
    top->addWidget(StaticText1, 0, 0);
    top->addWidget(popLottery, 0, 1, 1, 3);
    top->addWidget(labGenerate, 1, 0);
    top->addWidget(comNumbers, 1, 1);
    top->addWidget(labRandom, 1, 2);
    top->setColumnStretch(3, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {btnStart, btnPrint, btnCopy, btnSave})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(bevHelp);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(txtNumbers, 1);
    layout->addWidget(prgRun);
    layout->addLayout(buttons);
    resize(420, 380);
    setMinimumSize(420, 380);

    // Choosing a lottery enables the input controls and Start; the three output buttons wait until
    // showRunning(false) at the end of a run.
    for (QWidget *w : std::initializer_list<QWidget *>{labGenerate, comNumbers, labRandom, txtNumbers,
                                                       btnStart, btnPrint, btnCopy, btnSave})
        w->setEnabled(false);

    connect(popLottery, &QComboBox::currentIndexChanged, this, &frmGenRandom::popLottery_Change);
    connect(btnStart, &QPushButton::clicked, this, &frmGenRandom::btnStart_Action);
    connect(btnPrint, &QPushButton::clicked, this, &frmGenRandom::btnPrint_Action);
    connect(btnCopy, &QPushButton::clicked, this, &frmGenRandom::btnCopy_Action);
    connect(btnSave, &QPushButton::clicked, this, &frmGenRandom::btnSave_Action);
}

// Defined here, where RandomSetRun is a complete type, because the unique_ptr that holds the run
// needs the full type to delete it.
frmGenRandom::~frmGenRandom() = default;

void frmGenRandom::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmGenRandom"), [] { return new frmGenRandom; });
}

void frmGenRandom::popLottery_Change()
{
    GlobalModule::Trap("264", [&] {
        const bool chosen = popLottery->currentIndex() > 0;
        for (QWidget *w :
             std::initializer_list<QWidget *>{labGenerate, labRandom, comNumbers, txtNumbers, btnStart})
            w->setEnabled(chosen);
        // A new choice shuts off output of the sets made for the previous lottery. They stay in
        // NumberList and on screen until the next Start clears them.
        for (QPushButton *b : {btnPrint, btnCopy, btnSave})
            b->setEnabled(false);
        if (!chosen)
            return;
        QString refusal;
        const auto lottery =
            RandomLottery::Load(GlobalModule::Connection(), popLottery->currentText(), &refusal);
        if (!lottery) {
            btnStart->setEnabled(false);
            Prompt::message(refusal);
            return;
        }
        // The sets are sized by numbersPlayed here, whereas frmFillRandom builds its rules from
        // numbersDrawn.
        m_rules = lottery->Rules(lottery->numbersPlayed);
    });
}

// One button serves as Start and Stop. A click during a run ends it as stopped; otherwise the old
// sets are cleared, the checks are made in turn, and a run begins only if none of them reports a
// problem.
void frmGenRandom::btnStart_Action()
{
    if (isRunning()) {
        endRun(true);
        return;
    }
    GlobalModule::Trap("25C", [&] {
        NumberList.clear();
        txtNumbers->clear();
        const int count = RandomSetOutput::CountOf(comNumbers->currentText());
        QString problem = RandomSetOutput::StartProblem(count);
        if (problem.isEmpty())
            problem = RandomSets::Problem(m_rules);
        if (!problem.isEmpty()) {
            Prompt::message(problem);
            return;
        }
        // The first set tells how long the sets are, and so what the whole run will hold.
        auto run = std::make_unique<RandomSetRun>(m_rules, GlobalModule::Rand, m_shuffler, count);
        // makeSlice does two things: it adds the sets to NumberList and returns their text for
        // display. This set is a real part of the run, so its text is kept and shown once the run
        // is accepted.
        const QString first = run->makeSlice(NumberList, 1);
        problem = RandomSetOutput::MemoryProblem(count, NumberList.constFirst().size(),
                                                 ProcessMemory::availableBytes());
        if (!problem.isEmpty()) {
            // The trial set is taken out again, and the run, still held by the local pointer, is
            // dropped on return. m_run is not touched, so the window never enters its running
            // state.
            NumberList.clear();
            Prompt::message(problem);
            return;
        }
        // From here on the window owns the run. This must come before showRunning(true), which
        // reads the count and progress from m_run.
        m_run = std::move(run);
        // Print, save and auto-save take the lottery's name from this copy, so the output names
        // the lottery the sets were made for.
        m_runLottery = popLottery->currentText();
        showRunning(true);
        appendSets(first);
    });
    // This is also reached after a refused start, since the returns above leave only the lambda;
    // the test keeps such a start from going on. A run of a single set passes through nextSlice
    // too, as that is where its end is noticed.
    if (isRunning())
        nextSlice();
}

// While a run goes on only Stop and help answer; the text area takes no keys and keeps no
// undo steps for the sets coming in. After it, the sets made can go out.
void frmGenRandom::showRunning(bool running)
{
    // btnStart is left out because it has to stay clickable as Stop.
    for (QWidget *w : std::initializer_list<QWidget *>{popLottery, comNumbers, btnPrint, btnCopy, btnSave})
        w->setEnabled(!running);
    txtNumbers->setReadOnly(running);
    txtNumbers->setUndoRedoEnabled(!running);
    btnStart->setText(running ? QStringLiteral("Stop") : QStringLiteral("Start"));
    btnStart->setToolTip(running ? QStringLiteral("Stop the generation process")
                                 : QStringLiteral("Start the generation process"));
    // The bar appears only when the run needs more than one slice's worth of sets. The running
    // test must come first: endRun has already emptied m_run when it calls this with false, and
    // the short circuit avoids reading through a null pointer.
    prgRun->setVisible(running && m_run->count() > SliceSets);
    if (running) {
        prgRun->setRange(0, m_run->count());
        // The bar does not start at 0, because the set made for the memory check already counts.
        prgRun->setValue(m_run->made());
    }
}

// Inserts through a cursor of its own on the document, which works while the text area is
// read-only and does not go through the user's cursor or selection. Adding at the end also avoids
// setting the whole growing text anew for each slice.
void frmGenRandom::appendSets(const QString &text)
{
    QTextCursor end(txtNumbers->document());
    end.movePosition(QTextCursor::End);
    end.insertText(text);
}

void frmGenRandom::nextSlice()
{
    // A call queued before Stop was clicked can still arrive after the run has ended; it finds no
    // run and does nothing.
    if (!isRunning())
        return;
    // Stays false if the work is broken off before its last line. The run then ends as stopped,
    // instead of trying the same slice again and again.
    bool made = false;
    GlobalModule::Trap("25C", [&] {
        appendSets(m_run->makeSlice(NumberList, SliceSets));
        prgRun->setValue(m_run->made());
        made = true;
    });
    if (!made)
        endRun(true);
    else if (m_run->isDone())
        endRun(false);
    else
        QTimer::singleShot(0, this, &frmGenRandom::nextSlice);
}

void frmGenRandom::endRun(bool stopped)
{
    // Moving the run out empties m_run before anything else happens, so a queued nextSlice that
    // arrives while the message is open sees no run. The local pointer keeps the counts readable
    // for that message.
    const std::unique_ptr<RandomSetRun> run = std::move(m_run);
    showRunning(false);
    if (stopped) {
        // The sets made stay, for output of as many as there are.
        Prompt::message(QStringLiteral("The run was stopped after %1 of %2 random number sets.")
                            .arg(Format(run->made(), u"#,##0"), Format(run->count(), u"#,##0")));
        return;
    }
    // Only a completed run is saved automatically; a stopped one has returned above.
    if (GlobalModule::settings.AutoSave)
        AutoSaveRandom();
}

// Shared check of print, copy and save. The count box is read afresh, so it may differ from the
// run's count: after a run of 25 with the box changed to 10, 10 is what gets checked and passed
// on. An empty result means the user has already been told why, and the caller just returns.
std::optional<int> frmGenRandom::outputCount()
{
    const int count = RandomSetOutput::CountOf(comNumbers->currentText());
    const QString problem = RandomSetOutput::OutputProblem(count, NumberList.size());
    if (!problem.isEmpty()) {
        Prompt::message(problem);
        return std::nullopt;
    }
    return count;
}

void frmGenRandom::btnPrint_Action()
{
    GlobalModule::Trap("25A", [&] {
        const std::optional<int> count = outputCount();
        if (!count)
            return;
        // The time is taken before the print setup asks, so it is the moment of the command and
        // not that of the dialog's closing.
        const QDateTime moment = Clock::now();
        PageLayer page;
        if (!page.begin(PageLayer::PageSetup::Ask))
            return;
        RandomSetOutput::Print(page, m_runLottery, NumberList, *count, moment);
        if (!page.end())
            Prompt::message(QStringLiteral("The random numbers could not be printed."));
    });
}

void frmGenRandom::btnCopy_Action()
{
    GlobalModule::Trap("259", [&] {
        const std::optional<int> count = outputCount();
        if (!count)
            return;
        QGuiApplication::clipboard()->setText(
            RandomSetOutput::ListText(NumberList, *count, GlobalModule::settings.SugNumSeparator));
        // This stands after the clipboard call so that an exception there skips the message of
        // success.
        GlobalModule::DisplayMinorMsg(
            QStringLiteral("The random numbers have been copied to the system clipboard."));
    });
}

void frmGenRandom::btnSave_Action()
{
    GlobalModule::Trap("25B", [&] {
        const std::optional<int> count = outputCount();
        if (!count)
            return;
        FileRequest request;
        request.title = QStringLiteral("Save Random Numbers");
        request.prompt = QStringLiteral("Save Random Numbers As");
        request.initialFolder = GlobalModule::DefLoc(QStringLiteral("Suggestions"));
        request.suggestedName = RandomSetOutput::SuggestedFileName(m_runLottery);
        // The filter is built from the suggested name, so the name has to be set before it.
        request.filters =
            QStringList{FileTypes::saveFilter(QStringLiteral("Random Numbers"), request.suggestedName)};
        const std::optional<QString> path = Prompt::get().saveFile(request);
        // No path means no file was chosen, and the command ends without a message.
        if (!path)
            return;
        QString error;
        if (!SuggestionOutput::WriteText(
                *path, RandomSetOutput::ListText(NumberList, *count, GlobalModule::settings.SugNumSeparator),
                SuggestionOutput::AppendsOnConflict(), &error)) {
            Prompt::message(QStringLiteral("The random numbers could not be saved.\n\n") + *path +
                            QStringLiteral(": ") + error);
            return;
        }
        GlobalModule::DisplayMinorMsg(QStringLiteral("Random numbers saved."));
    });
}

// Called by endRun right after a completed run. It needs no check through outputCount: comNumbers
// was disabled throughout the run, so the box still shows the count that was made.
void frmGenRandom::AutoSaveRandom()
{
    GlobalModule::Trap("25E", [&] {
        const int count = RandomSetOutput::CountOf(comNumbers->currentText());
        // The path is put together from the lottery's name and a date stamp, so no dialog
        // interrupts the end of a run. The numbers are always joined with a hyphen here, whatever
        // separator the settings give for copy and save.
        const QString path = RandomSetOutput::AutoSavePath(m_runLottery, GlobalModule::GenDateStamp());
        QString error;
        if (!SuggestionOutput::WriteText(path,
                                         RandomSetOutput::ListText(NumberList, count, QStringLiteral("-")),
                                         SuggestionOutput::AppendsOnConflict(), &error))
            Prompt::message(QStringLiteral("The random numbers could not be saved automatically.\n\n") +
                            path + QStringLiteral(": ") + error);
    });
}
