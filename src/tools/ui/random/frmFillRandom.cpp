/*
 * Fills a list with generated drawings for one lottery and posts it to the database after a
 * confirmation. Choosing a lottery copies its name, table, draw time and rules into members and
 * sets the day boxes and end date; Fill works from those copies and the controls, and leaves rows
 * and lottery together in Results. Post reads Results alone, so a fill has to come first. The
 * handlers do their work inside GlobalModule::Trap, where a return leaves just the lambda.
 */
#include "tools/ui/random/frmFillRandom.h"

#include "core/Connection.h"
#include "core/ErrorReporting.h"
#include "core/ui/DateControl.h"
#include "core/ui/LotteryPickers.h"
#include "core/ui/MainLottery.h"
#include "core/ui/TypedListEntry.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Clock.h"
#include "platform/NumberFormat.h"
#include "platform/Prompt.h"
#include "tools/RandomLottery.h"
#include "tools/ui/random/RandomWindowParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Gives the texts 100, 200 and so on up to 1000. The constructor uses them for the first list, and
// popLottery_Change uses them again when it rebuilds the list behind a requested count.
QStringList hundredsRows()
{
    QStringList rows;
    for (int n = 100; n <= 1000; n += 100)
        rows << QString::number(n);
    return rows;
}

} // namespace

frmFillRandom::frmFillRandom(QWidget *parent) : ToolWindow(parent)
{
    RandomWindowParts::setUpWindow(this, QStringLiteral("frmFillRandom"), QStringLiteral("Data Padder"));
    const auto label = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    StaticText1 = label("StaticText1", QStringLiteral("Select Lottery:"));
    popLottery = new popSelLottery(this);
    popLottery->setObjectName(QStringLiteral("popLottery"));
    popLottery->setMinimumWidth(260);
    labStartDate = label("labStartDate", QStringLiteral("Number of Drawings:"));
    comNumberOfDrawings = new QComboBox(this);
    comNumberOfDrawings->setObjectName(QStringLiteral("comNumberOfDrawings"));
    // The count may also be typed, which is why btnFill_Action reads the text of the box and not
    // its index.
    TypedListEntry::makeEditable(comNumberOfDrawings);
    comNumberOfDrawings->addItems(hundredsRows());
    labEndDate = label("labEndDate", QStringLiteral("End Date:"));
    auto *endDate = new DateControl(QDate(1999, 8, 2), this);
    endDate->setObjectName(QStringLiteral("datEnd"));
    endDate->setCalendarPopup(true);
    endDate->setMinimumDate(QDate(100, 1, 1));
    endDate->fitTypedDates();
    datEnd = endDate;

    groupDays = new QGroupBox(QStringLiteral("Drawing Days"), this);
    groupDays->setObjectName(QStringLiteral("groupDays"));
    auto *days = new QGridLayout(groupDays);
    const QStringList names{QStringLiteral("Sunday"),   QStringLiteral("Monday"),
                            QStringLiteral("Tuesday"),  QStringLiteral("Wednesday"),
                            QStringLiteral("Thursday"), QStringLiteral("Friday"),
                            QStringLiteral("Saturday")};
    for (int i = 0; i < 7; ++i) {
        chkDay[i] = new QCheckBox(names.at(i), groupDays);
        chkDay[i]->setObjectName(QStringLiteral("chkDay%1").arg(i));
        chkDay[i]->setChecked(true);
        // Four rows to a column: Sunday to Wednesday fill column 0, and Thursday to Saturday take
        // rows 0 to 2 of column 1. Friday, i = 5, lands in row 1, column 1. That leaves row 3 of
        // column 1 free for Check All.
        days->addWidget(chkDay[i], i % 4, i / 4);
    }
    btnCheckAll =
        RandomWindowParts::button(this, QStringLiteral("btnCheckAll"), QStringLiteral("Check All"), {});
    days->addWidget(btnCheckAll, 3, 1);

    btnFill = RandomWindowParts::button(this, QStringLiteral("btnFill"), QStringLiteral("Fill"),
                                        QStringLiteral("Start the generation process"));
    btnFill->setDefault(true);
    txtNumbers = new QPlainTextEdit(this);
    txtNumbers->setObjectName(QStringLiteral("txtNumbers"));
    txtNumbers->setReadOnly(true);
    txtNumbers->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtNumbers->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    labCount = label("labCount", {});
    QFont italic = labCount->font();
    italic.setItalic(true);
    labCount->setFont(italic);
    btnPost = RandomWindowParts::button(this, QStringLiteral("btnPost"), QStringLiteral("Post"),
                                        QStringLiteral("Post results directly to database"));
    bevHelp = RandomWindowParts::helpButton(
        this, QStringLiteral("06-Utilities/08-Random Utilities/04-Data Padder.html"));

    auto *top = new QGridLayout;
    top->addWidget(StaticText1, 0, 0);
    top->addWidget(popLottery, 0, 1, 1, 2);
    top->addWidget(labStartDate, 1, 0);
    top->addWidget(comNumberOfDrawings, 1, 1);
    top->addWidget(labEndDate, 2, 0);
    top->addWidget(datEnd, 2, 1);
    top->addWidget(groupDays, 3, 0, 1, 3);
    top->setColumnStretch(2, 1);
    auto *fillRow = new QHBoxLayout;
    fillRow->addWidget(btnFill);
    fillRow->addStretch(1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(btnPost);
    bottom->addWidget(labCount, 1);
    bottom->addWidget(bevHelp);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(fillRow);
    layout->addWidget(txtNumbers, 1);
    layout->addLayout(bottom);
    resize(440, 520);
    setMinimumSize(440, 520);

    // The controls that describe a fill wait for a lottery that loads, since without one there are
    // no rules to generate by. Post waits for a fill that gave rows.
    setChoiceEnabled(false);
    btnPost->setEnabled(false);

    // The signals are connected last, so filling and setting the controls above does not run the
    // handlers on a half-built window.
    connect(popLottery, &QComboBox::currentIndexChanged, this, &frmFillRandom::popLottery_Change);
    connect(btnCheckAll, &QPushButton::clicked, this, &frmFillRandom::btnCheckAll_Action);
    connect(btnFill, &QPushButton::clicked, this, &frmFillRandom::btnFill_Action);
    connect(btnPost, &QPushButton::clicked, this, &frmFillRandom::btnPost_Action);
}

void frmFillRandom::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmFillRandom"), [] { return new frmFillRandom; });
}

// Leaves popLottery alone, so another lottery can be picked after a refusal, and leaves btnPost
// alone, because a list already filled belongs to its own lottery and not to the current choice.
void frmFillRandom::setChoiceEnabled(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{btnFill, comNumberOfDrawings, datEnd, btnCheckAll})
        w->setEnabled(enabled);
    for (QCheckBox *box : chkDay)
        box->setEnabled(enabled);
}

// Packs the day boxes into bits, Sunday in bit 0 to Saturday in bit 6. Monday and Thursday alone
// give 2 + 16 = 18, and no checked day gives 0. popLottery_Change unpacks drawingDays by the same
// order, so the two must change together.
int frmFillRandom::daysMask() const
{
    int mask = 0;
    for (int i = 0; i < 7; ++i)
        if (chkDay[i]->isChecked())
            mask |= 1 << i;
    return mask;
}

void frmFillRandom::popLottery_Change()
{
    GlobalModule::Trap("201", [&] {
        // Row 0 does not count as a lottery, and an index of -1 means no selection; both switch
        // the controls off without a message.
        if (popLottery->currentIndex() <= 0) {
            setChoiceEnabled(false);
            return;
        }
        QString refusal;
        const auto lottery =
            RandomLottery::Load(GlobalModule::Connection(), popLottery->currentText(), &refusal);
        if (!lottery) {
            setChoiceEnabled(false);
            Prompt::message(refusal);
            return;
        }
        setChoiceEnabled(true);
        // Fill uses these copies and does not load the lottery again, so they must be replaced as
        // a set whenever a choice loads.
        m_lotteryName = lottery->name;
        m_table = lottery->table;
        m_drawTime = lottery->drawTime;
        m_numbersDrawn = lottery->numbersDrawn;
        m_rules = lottery->Rules(lottery->numbersDrawn);
        // Each shift brings one day's bit down to bit 0. With drawingDays 18, i = 1 gives 9 and i
        // = 4 gives 1, both odd, so Monday and Thursday are checked and the other days cleared.
        for (int i = 0; i < 7; ++i)
            chkDay[i]->setChecked((lottery->drawingDays >> i) & 1);
        // A lottery without a drawing day keeps the date shown: Fill then asks for a day.
        if (const auto end = DataPadder::DefaultEndDate(GlobalModule::Connection(), m_table, Clock::today(),
                                                        lottery->drawingDays))
            datEnd->setDate(*end);
        // The request is not used up: it heads the list again at each later choice that loads. The
        // list is cleared first so that earlier entries do not pile up; a request of 250 gives
        // 250, 100, 200 and so on to 1000, with 250 selected. Without a request the count already
        // in the box stays.
        if (DwgsReqd > 0) {
            comNumberOfDrawings->clear();
            comNumberOfDrawings->addItem(QString::number(DwgsReqd));
            comNumberOfDrawings->addItems(hundredsRows());
            comNumberOfDrawings->setCurrentIndex(0);
        }
    });
}

void frmFillRandom::btnCheckAll_Action()
{
    for (QCheckBox *box : chkDay)
        box->setChecked(true);
}

void frmFillRandom::btnFill_Action()
{
    GlobalModule::Trap("1FD", [&] {
        // The old result goes before anything is checked, so a refused fill leaves Results empty
        // and cannot pass off earlier rows as its own.
        Results = {};
        labCount->clear();
        txtNumbers->clear();
        // The generation runs inside this handler and holds up the event loop. Painting at once
        // makes the cleared fields show now and not after the work is done.
        labCount->repaint();
        txtNumbers->repaint();
        const int count = SaturatedInt(Val(comNumberOfDrawings->currentText()));
        // The rules are checked only for a count of at least 1. A smaller count goes straight on
        // to MakeRows, and its message then decides what the user is told.
        QString problem = count >= 1 ? RandomSets::Problem(m_rules) : QString();
        DataPadder::Fill fill;
        if (problem.isEmpty()) {
            // The cursor object lives just as long as this block, so it is gone before a message
            // is shown.
            WaitCursor wait;
            RandomSets generator(m_rules, GlobalModule::Rand, m_shuffler);
            // MakeRows gets the set generator as a callback. The lambda holds the generator by
            // reference, which is sound as long as it is called within this block and not stored.
            fill =
                DataPadder::MakeRows(datEnd->date(), count, daysMask(), [&] { return generator.Generate(); });
            problem = fill.message;
        }
        if (!problem.isEmpty()) {
            Prompt::message(problem);
            return;
        }
        // The lottery's details are stored beside the rows at this moment, because the members
        // they come from change with the next choice in the pop-up menu.
        Results = {m_lotteryName, m_table, m_drawTime, m_numbersDrawn, fill.rows};
        // The join puts line breaks only between rows, so one more is added to end the last: rows
        // a and b become two complete lines.
        txtNumbers->setPlainText(fill.rows.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        labCount->setText(QLocale().toString(qsizetype(fill.rows.size())) +
                          QStringLiteral(" entries generated."));
        btnPost->setEnabled(!fill.rows.isEmpty());
    });
}

void frmFillRandom::btnPost_Action()
{
    GlobalModule::Trap("1FC", [&] {
        if (!Prompt::confirmDestructive(QStringLiteral("Post to Database"),
                                        QStringLiteral("Post this data into the database?")))
            return;
        DataPadder::PostResult result;
        {
            // The inner block ends the wait cursor before the outcome is reported, whether the
            // post succeeded or not.
            WaitCursor wait;
            result = DataPadder::Post(GlobalModule::Connection(), Results);
        }
        // After a refusal the window stays open with Results untouched, so the same list can be
        // posted again.
        if (!result.stored) {
            Prompt::beep();
            Prompt::message(result.message);
            return;
        }
        Prompt::message(QStringLiteral("Operation was successful."));
        MainLottery::rebuildList();
        close();
    });
}
