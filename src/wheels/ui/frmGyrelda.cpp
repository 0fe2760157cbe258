/*
 * Lets the user choose the parameters of a wheel, generates it on a worker and offers to save it.
 * Choosing k refills the lists for m, t and v in turn, so the popups offer only numbers that fit
 * together. Start copies the choices into members and gives the worker a fresh state block, which
 * timerMain polls until the run is finished and its result can be copied out. Save works from
 * those copies and not from the popups, which the user may have changed since. Closing or
 * destroying the window stops the worker and waits for it.
 */
#include "wheels/ui/frmGyrelda.h"

#include "core/ErrorReporting.h"
#include "core/WheelNames.h"
#include "core/ui/BusyWheel.h"
#include "core/ui/CloseItem.h"
#include "core/ui/Picture.h"
#include "core/ui/WindowRegistry.h"
#include "platform/NumberFormat.h"
#include "platform/Prompt.h"
#include "platform/Worker.h"
#include "wheels/WheelCheck.h"
#include "wheels/WheelLibrary.h"
#include "wheels/ui/WheelWindowParts.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using namespace WheelWindowParts;

namespace {

QStringList numberItems(int from, int to)
{
    QStringList items;
    for (int n = from; n <= to; ++n)
        items << QString::number(n);
    return items;
}

// Refills `popup` with `items` and chooses `chosen`, telling the change handler (if any) once.
void refill(QComboBox *popup, const QStringList &items, int chosen)
{
    // Signals stay blocked until the function returns, so a refill reaches no connected handler. A
    // caller whose other lists depend on this one must run the handler itself, as
    // popMyLotteryDraws_Change does.
    const QSignalBlocker quiet(popup);
    popup->clear();
    popup->addItems(items);
    popup->setCurrentIndex(chosen);
}

// Gives 0 when nothing is chosen, since an empty text does not convert.
int chosenNumber(const QComboBox *popup)
{
    return popup->currentText().toInt();
}

QString countText(int n)
{
    return Format(n, u"###,###0");
}

} // namespace

// The run state is created here as well as in btnStart_Action, so m_state points to a state from
// the start.
frmGyrelda::frmGyrelda(QWidget *parent)
    : ToolWindow(parent), m_state(std::make_shared<CreateWheel::RunState>())
{
    setObjectName(QStringLiteral("frmGyrelda"));
    setWindowTitle(QStringLiteral("Gyrelda\u2122"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setFixedSize(609, 400);

    ImageWell1 = new QLabel(this);
    ImageWell1->setObjectName(QStringLiteral("ImageWell1"));
    ImageWell1->setGeometry(20, 14, 300, 366);
    ImageWell1->setPixmap(Picture(QStringLiteral("gyrelda")).pixmap(300, 366));

    label(this, "StaticText2", QStringLiteral("Numbers played:"))->setGeometry(332, 21, 137, 20);
    popMyLotteryDraws =
        popup(this, "popMyLotteryDraws", numberItems(CreateWheel::MinTicket, CreateWheel::MaxTicket),
              QStringLiteral("Numbers played in lottery (do not include bonus ball[s]) {k}"));
    popMyLotteryDraws->setGeometry(481, 20, 65, 20);
    label(this, "StaticText9", QStringLiteral("Wheel Pool Size:"))->setGeometry(332, 45, 137, 20);
    popWheelPoolSize = popup(this, "popWheelPoolSize", {}, QStringLiteral("Size of the wheel pool {v}"));
    popWheelPoolSize->setGeometry(481, 44, 65, 20);
    label(this, "StaticText1", QStringLiteral("If"))->setGeometry(332, 69, 23, 20);
    popNumbersDrawn = popup(this, "popNumbersDrawn", {}, QStringLiteral("Numbers drawn from the wheel pool"));
    popNumbersDrawn->setGeometry(355, 68, 65, 20);
    label(this, "StaticText10", QStringLiteral("numbers drawn are"))->setGeometry(432, 69, 157, 20);
    label(this, "StaticText11", QStringLiteral("from the wheel pool, then at least one"))
        ->setGeometry(331, 93, 258, 20);
    label(this, "StaticText12", QStringLiteral("set of "))->setGeometry(331, 117, 60, 20);
    popMatch = popup(this, "popMatch", {}, QStringLiteral("\"Guarantee\" {t}"));
    popMatch->setGeometry(378, 116, 65, 20);
    labMatch = label(this, "labMatch", QStringLiteral("numbers will match."));
    labMatch->setGeometry(449, 117, 140, 20);

    btnStart =
        button(this, "btnStart", QStringLiteral("Start"), QStringLiteral("Start wheel generation process"));
    btnStart->setGeometry(420, 143, 80, 22);
    progWheel = new BusyWheel(this);
    progWheel->setObjectName(QStringLiteral("progWheel"));
    progWheel->setGeometry(375, 147, 16, 16);
    // The busy wheel and the three progress controls below stay hidden until a run's state asks
    // for them in timerMain_Action.
    progWheel->hide();

    QFont small = font();
    small.setPointSize(9);
    labPart = label(this, "labPart", QStringLiteral("-"));
    labPart->setGeometry(332, 170, 257, 16);
    labPart->setFont(small);
    labPart->hide();
    labProgress = label(this, "labProgress", QStringLiteral("-"));
    labProgress->setGeometry(332, 190, 257, 16);
    labProgress->setFont(small);
    labProgress->hide();
    progProgress = new QProgressBar(this);
    progProgress->setObjectName(QStringLiteral("progProgress"));
    progProgress->setGeometry(332, 212, 257, 20);
    progProgress->setRange(0, 100);
    progProgress->setValue(0);
    progProgress->setTextVisible(false);
    progProgress->hide();

    txtWheel = new QPlainTextEdit(this);
    txtWheel->setObjectName(QStringLiteral("txtWheel"));
    txtWheel->setGeometry(332, 244, 257, 101);
    txtWheel->setReadOnly(true);
    txtWheel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtWheel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    btnSave = button(this, "btnSave", QStringLiteral("Save"), QStringLiteral("Save wheel to Quorvane"));
    btnSave->setGeometry(420, 356, 80, 22);
    // There is nothing to save until a run has produced tickets.
    btnSave->setEnabled(false);
    bevHelp = helpButton(this, QStringLiteral("06-Utilities/09-Wheels/05-Gyrelda.html"));
    bevHelp->setGeometry(563, 354, 26, 26);

    timerMain = new QTimer(this);
    timerMain->setObjectName(QStringLiteral("timerMain"));
    timerMain->setInterval(178);

    // The initial lists are the cascade's for k = 6; then v = 7, m = 5, t = 5.
    popMyLotteryDraws->setCurrentIndex(popMyLotteryDraws->findText(QStringLiteral("6")));
    popMyLotteryDraws_Change();

    connect(popMyLotteryDraws, &QComboBox::currentIndexChanged, this, &frmGyrelda::popMyLotteryDraws_Change);
    connect(popNumbersDrawn, &QComboBox::currentIndexChanged, this, &frmGyrelda::popNumbersDrawn_Change);
    connect(btnStart, &QPushButton::clicked, this, &frmGyrelda::btnStart_Action);
    connect(btnSave, &QPushButton::clicked, this, &frmGyrelda::btnSave_Action);
    connect(timerMain, &QTimer::timeout, this, &frmGyrelda::timerMain_Action);
    BindCloseItem(this);
}

frmGyrelda::~frmGyrelda()
{
    // Covers a window destroyed without a close event. After a close the worker has already ended
    // and the wait has nothing left to wait for.
    stopRun();
}

void frmGyrelda::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmGyrelda"), [] { return new frmGyrelda; });
}

// Rebuilds the lists that depend on k. For k = 6 the drawn list ends at 5 and has 5 chosen, the
// match list is then built up to 5, and the pool list starts at 7. The match list depends on the
// drawn number, so it has to be rebuilt after that one.
void frmGyrelda::popMyLotteryDraws_Change()
{
    GlobalModule::Trap("272", [&] {
        const int k = chosenNumber(popMyLotteryDraws);
        const QStringList drawn = numberItems(CreateWheel::MinDrawn, k - 1);
        refill(popNumbersDrawn, drawn, int(drawn.size()) - 1);
        popNumbersDrawn_Change();
        refill(popWheelPoolSize, numberItems(k + 1, CreateWheel::MaxOfferedPool), 0);
    });
}

void frmGyrelda::popNumbersDrawn_Change()
{
    GlobalModule::Trap("273", [&] {
        // A ticket cannot match more numbers than are drawn from the pool, so t runs up to m; the
        // last entry, t = m, is chosen.
        const QStringList match = numberItems(CreateWheel::MinMatch, chosenNumber(popNumbersDrawn));
        refill(popMatch, match, int(match.size()) - 1);
    });
}

void frmGyrelda::btnStart_Action()
{
    GlobalModule::Trap("26F", [&] {
        if (isRunning())
            return;
        // The choices are kept for the whole life of the result. The popups are enabled again
        // after the run, and a file name formed from them then could describe a different wheel.
        NumbersDrawn = chosenNumber(popMyLotteryDraws);
        WheelPoolSize = chosenNumber(popWheelPoolSize);
        GuaranteedNumbersMatch = chosenNumber(popMatch);
        NumbersDrawnFromPool = chosenNumber(popNumbersDrawn);
        // Puts the ticket box back to its lower, shorter place after an earlier run enlarged it,
        // leaving the space above for the progress controls. Both shapes end at the same height:
        // 244 + 101 and 190 + 155 are both 345.
        txtWheel->setGeometry(332, 244, 257, 101);
        AbleElements(false);
        txtWheel->clear();
        // With the old tickets gone, SaveWheel does nothing until a new run has delivered its own.
        Output.clear();
        NumberOfWheeledNumbers = 0;
        // A fresh state per run: a run that was stopped can never write into the next one.
        m_state = std::make_shared<CreateWheel::RunState>();
        // The order here is v, k, m, t, while the file name takes k, v, b, t, m.
        const CreateWheel::Parameters parameters{WheelPoolSize, NumbersDrawn, NumbersDrawnFromPool,
                                                 GuaranteedNumbersMatch};
        // The worker holds its own copy of the parameters and a share of the state, and no pointer
        // to the window. The assignment also destroys the previous worker, which the isRunning
        // test above has shown to be done.
        threadCreateWheel = std::make_unique<Worker>([parameters, state = m_state](StopToken &stop) {
            CreateWheel::GenerateWheel(parameters, &stop, state.get());
        });
        timerMain->start();
        threadCreateWheel->start();
    });
}

// Copies the run's state to the controls on each tick and, once the run has ended, takes over its
// result. The worker touches no control itself, since widgets may be used only from the window
// thread.
void frmGyrelda::timerMain_Action()
{
    GlobalModule::Trap("100", [&] {
        const CreateWheel::RunState &run = *m_state;
        labPart->setText(run.LABPARTCAPTION);
        progProgress->setMaximum(run.PROGPROGRESS_MAXIMUM);
        progProgress->setValue(run.PROGPROGRESS_VALUE);
        labPart->setVisible(run.LABPART_VISIBLE);
        labProgress->setVisible(run.LABPROGRESS_VISIBLE);
        progProgress->setVisible(run.PROGPROGRESS_VISIBLE);
        progWheel->setVisible(run.PROGWHEEL_VISIBLE);
        labProgress->setText(run.LABPROGRESS_CAPTION);
        // The worker's own end, not only the flag: a failure is known only once it has ended.
        if (!run.FINI || (threadCreateWheel && !threadCreateWheel->isDone()))
            return;
        // Stopped before anything is shown: a message box runs its own event loop, in which
        // further ticks would handle the same finish again.
        timerMain->stop();
        Output = run.Output;
        NumberOfWheeledNumbers = run.NumberOfWheeledNumbers;
        AbleElements(true);
        // Must follow AbleElements(true), which enables Save along with the rest; a run without
        // tickets turns it off again.
        btnSave->setEnabled(NumberOfWheeledNumbers > 0);
        txtWheel->setGeometry(332, 190, 257, 155);
        progProgress->hide();
        labProgress->hide();
        labPart->hide();
        progWheel->hide();
        txtWheel->setPlainText(run.WHEEL);
        // A failure is reported first, and the count message still follows with whatever number
        // the run had reached.
        if (threadCreateWheel && threadCreateWheel->failure())
            GlobalModule::ErrHandler(QStringLiteral("1D7"), threadCreateWheel->failure());
        QString text = countText(NumberOfWheeledNumbers) + QStringLiteral(" wheeled numbers generated.");
        // A ticket of k numbers leaves v - k of the pool out, so a draw of m shares at least k + m
        // - v with it. For k = 6, m = 5 and v = 7 that is 4: a choice of t = 3 can have no ticket
        // with exactly 3 matches, and the message explains the empty result.
        if (NumberOfWheeledNumbers == 0 &&
            GuaranteedNumbersMatch < NumbersDrawn + NumbersDrawnFromPool - WheelPoolSize)
            text += QStringLiteral(
                        "\n\nNo ticket of %1 numbers can hold exactly %2 of %3 numbers drawn from a pool of "
                        "%4: the guarantee must be at least %5 (numbers played plus numbers drawn, less "
                        "the pool size).")
                        .arg(NumbersDrawn)
                        .arg(GuaranteedNumbersMatch)
                        .arg(NumbersDrawnFromPool)
                        .arg(WheelPoolSize)
                        .arg(NumbersDrawn + NumbersDrawnFromPool - WheelPoolSize);
        Prompt::message(text);
    });
}

// Locks the choices during a run and frees them after it. Save is among them, so the caller must
// set it again when there is nothing to save.
void frmGyrelda::AbleElements(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{btnStart, popMyLotteryDraws, popNumbersDrawn,
                                                       popWheelPoolSize, popMatch, btnSave})
        w->setEnabled(on);
    update();
}

// Uses the numbers copied at Start and the ticket count of the finished run, so the name always
// belongs to the tickets in Output.
QString frmGyrelda::GenFilename() const
{
    return GlobalModule::WHEELS_GenFilename(NumbersDrawn, WheelPoolSize, NumberOfWheeledNumbers,
                                            GuaranteedNumbersMatch, NumbersDrawnFromPool);
}

QString frmGyrelda::WheelDefinition(const QString &name)
{
    return GlobalModule::Trap("271", [&] { return GlobalModule::WHEEL_GenDesc(name); });
}

void frmGyrelda::btnSave_Action()
{
    SaveWheel();
}

void frmGyrelda::SaveWheel()
{
    GlobalModule::Trap("113", [&] {
        // Nothing is saved during a run or before one has given tickets.
        if (isRunning() || Output.isEmpty())
            return;
        const QString name = GenFilename();
        QStringList lines;
        // Tickets are generated with dashes but stored with tabs: "1-2-3" becomes three cells of
        // one line. The copy leaves Output unchanged, so the same wheel can be saved again.
        for (const QString &ticket : std::as_const(Output))
            lines << QString(ticket).replace(QLatin1Char('-'), QLatin1Char('\t'));
        QString error;
        if (!GlobalModule::SaveUserWheel(connection(), name, lines, &error)) {
            Prompt::message(QStringLiteral("The wheel was not saved.\n\n") + error);
            return;
        }
        QString saved = QStringLiteral("Wheel saved as '") + name +
                        QStringLiteral("', and will appear in the Suggestion popup menu as '") +
                        WheelDefinition(name) + QStringLiteral("'.");
        // The greedy rule can leave positions on no ticket when t is below m: the player must
        // know before relying on the wheel.
        const auto p = GlobalModule::ParseWheelName(name);
        // The findings are bit flags and only the one for missing positions matters here. The test
        // of `p` comes first because a name that does not parse gives no k, v and b to check
        // against.
        if (p && GlobalModule::WHEEL_CheckLines(lines, p->k, p->v, p->b).findings &
                     GlobalModule::WheelPositionMissing)
            saved += QStringLiteral("\n\n") + GlobalModule::WheelUnplayedPositionsNote();
        // The window keeps its own rule; the library's designed wheels are often far smaller.
        const auto library = p ? GlobalModule::LibraryWheelFor(p->k, p->v, p->t, p->m) : std::nullopt;
        // Only a strictly smaller library wheel is mentioned; one with the same number of tickets
        // adds nothing. The wheel just generated is already saved and stays so.
        if (library && library->b < p->b)
            saved +=
                QStringLiteral("\n\nThe program's wheel library holds a smaller wheel for the same choice: "
                               "%1 tickets instead of %2, in the Suggestion popup menu as '%3'.")
                    .arg(countText(library->b), countText(p->b),
                         WheelDefinition(GlobalModule::WHEELS_GenFilename(*library)));
        Prompt::message(saved);
    });
}

// False before the first Start and after a worker has ended, whether it finished, failed or was
// stopped.
bool frmGyrelda::isRunning() const
{
    return threadCreateWheel && !threadCreateWheel->isDone();
}

// Stops the timer first, so no later tick reports a run the user has left. The wait then blocks
// the window thread until the worker has seen the stop request and ended.
void frmGyrelda::stopRun()
{
    timerMain->stop();
    if (threadCreateWheel) {
        threadCreateWheel->requestStop();
        threadCreateWheel->wait();
    }
}

void frmGyrelda::closeEvent(QCloseEvent *event)
{
    // The run is ended before the base class handles the close. The Trap has its own scope, so a
    // failure while stopping is reported and the close still goes on.
    GlobalModule::Trap("101", [&] { stopRun(); });
    ToolWindow::closeEvent(event);
}
