/*
 * Loads one lottery's stored settings into editable controls and writes them back through
 * LotterySettings. Choosing a lottery runs Refresh, which fills the controls and marks in m_shown
 * the pop-ups that show a stored value; a row picked by hand marks its pop-up as chosen.
 * makeChanges gathers the controls into a Change, leaving out pop-up values with neither mark, and
 * hands it to LotterySettings::Apply. m_typed watches the editable controls, so a load has to end
 * with its shown(), and Cancel has to call its dropped() before closing.
 */
#include "lottery/ui/maintenance/frmEditLottery.h"

#include "core/ErrorReporting.h"
#include "core/LotteryLists.h"
#include "core/ui/LotteryPickers.h"
#include "core/ui/UnappliedValues.h"
#include "core/ui/WindowRegistry.h"
#include "lottery/LotteryDefinition.h"
#include "lottery/LotterySettings.h"
#include "platform/Prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// Left edges of the caption and control columns. A pool row is laid out from kField: the first
// pop-up spans 140 to 212, "to" spans 216 to 246 and the second pop-up starts at 250.
constexpr int kLeft = 14;
constexpr int kField = 140;
// Indexed by the same number as chkDay and the bits of the stored day mask, Sunday being 0, so
// this order cannot change on its own.
const char *const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

} // namespace

frmEditLottery::frmEditLottery(QWidget *parent)
    : MaintenanceWindow(QStringLiteral("frmEditLottery"), QStringLiteral("Edit Lottery Settings"), QSize(408, 486),
                        QStringLiteral("03-Lottery Structure/02-Edit Lottery Settings.html"), parent)
{
    StaticText1 = label("StaticText1", QStringLiteral("Select Lottery:"), QRect(kLeft, 14, 120, 24));
    popSelectLottery = new popSelLottery(this);
    popSelectLottery->setObjectName(QStringLiteral("popSelectLottery"));
    popSelectLottery->setToolTip(QStringLiteral("Select lottery"));
    popSelectLottery->setGeometry(kField, 14, 254, 24);

    labLotteryName = label("labLotteryName", QStringLiteral("Rename Lottery:"), QRect(kLeft, 46, 120, 24));
    txtLotteryName = new QLineEdit(this);
    txtLotteryName->setObjectName(QStringLiteral("txtLotteryName"));
    txtLotteryName->setMaxLength(40);
    txtLotteryName->setToolTip(QStringLiteral("Enter the revised lottery name here"));
    txtLotteryName->setGeometry(kField, 46, 254, 24);

    const auto poolRow = [this](const char *caption, const char *labelName, const char *toName, int y) {
        QLabel *l = label(labelName, QString::fromLatin1(caption), QRect(kLeft, y, 120, 24));
        QLabel *to = label(toName, QStringLiteral("to"), QRect(kField + 76, y, 30, 24));
        to->setAlignment(Qt::AlignCenter);
        return std::make_pair(l, to);
    };
    std::tie(labNumberPool, labTo1) = poolRow("Number Pool:", "labNumberPool", "labTo1", 80);
    popNumPoolMin = poolPopup("popNumPoolMin", 0, 1, QStringLiteral("Lowest number in pool"), {kField, 80, 72, 24});
    popNumPoolMax = poolPopup("popNumPoolMax", 2, 99, QStringLiteral("Highest number in pool"), {kField + 110, 80, 72, 24});
    // Sets neither loaded nor chosen, so this 9 is just for show: writtenBound does not pass it to
    // a change.
    popNumPoolMax->setCurrentText(QStringLiteral("9"));
    std::tie(labBonusPool1, labTo2) = poolRow("Bonus Pool 1:", "labBonusPool1", "labTo2", 110);
    popBon1PoolMin =
        poolPopup("popBon1PoolMin", 0, 1, QStringLiteral("Lowest number in bonus pool"), {kField, 110, 72, 24});
    popBon1PoolMax = poolPopup("popBon1PoolMax", 4, 99, QStringLiteral("Highest number in bonus pool"),
                               {kField + 110, 110, 72, 24});
    std::tie(labBonusPool2, labTo3) = poolRow("Bonus Pool 2:", "labBonusPool2", "labTo3", 140);
    popBon2PoolMin = poolPopup("popBon2PoolMin", 0, 1, QStringLiteral("Lowest number in second bonus pool"),
                               {kField, 140, 72, 24});
    popBon2PoolMax = poolPopup("popBon2PoolMax", 4, 99, QStringLiteral("Highest number in second bonus pool"),
                               {kField + 110, 140, 72, 24});
    // The main pool stays disabled until Refresh loads a lottery whose type has a caption. The
    // bonus rows are hidden instead, because some types have no bonus pool.
    for (QWidget *w : std::initializer_list<QWidget *>{labNumberPool, popNumPoolMin, labTo1, popNumPoolMax})
        w->setEnabled(false);
    showBonusRow(1, false);
    showBonusRow(2, false);

    const QString fixedTip = QStringLiteral("Unchangeable because changes would alter statistics");
    frameSettings = new QGroupBox(QStringLiteral("Unchangeable Settings"), this);
    frameSettings->setObjectName(QStringLiteral("frameSettings"));
    frameSettings->setToolTip(fixedTip);
    frameSettings->setGeometry(kLeft, 172, 380, 100);
    const auto fixedLabel = [this](const char *name, const char *text, int y) {
        auto *l = new QLabel(QString::fromLatin1(text), frameSettings);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(12, y, 356, 18);
        return l;
    };
    labLotteryType = fixedLabel("labLotteryType", "Lottery Type:", 22);
    labLotteryType->setToolTip(fixedTip);
    labNumbersDrawn = fixedLabel("labNumbersDrawn", "Total Numbers Drawn:", 40);
    labNumbersDrawn->setToolTip(fixedTip);
    labNumbersPlayed = fixedLabel("labNumbersPlayed", "Total Numbers Played:", 58);
    labDatabaseTable = fixedLabel("labDatabaseTable", "Database Table:", 76);

    frameDays = new QGroupBox(QStringLiteral("Days of Drawings"), this);
    frameDays->setObjectName(QStringLiteral("frameDays"));
    frameDays->setToolTip(QStringLiteral("Choose drawing days"));
    frameDays->setGeometry(kLeft, 278, 380, 100);
    for (int i = 0; i < 7; ++i) {
        chkDay[i] = new QCheckBox(QString::fromLatin1(kDayNames[i]), frameDays);
        chkDay[i]->setObjectName(QStringLiteral("chkDay%1").arg(i));
        chkDay[i]->setToolTip(QStringLiteral("Choose drawing days"));
        // Fills columns of three from the top: Thursday, i = 4, goes to x 136, y 46. Saturday
        // stands alone in the third column at x 260, which leaves room below it for btnDaily.
        chkDay[i]->setGeometry(12 + i / 3 * 124, 22 + i % 3 * 24, 118, 22);
        connect(chkDay[i], &QCheckBox::toggled, this, &frmEditLottery::chkDay_Action);
    }
    btnDaily = new QPushButton(QStringLiteral("Every Day"), frameDays);
    btnDaily->setObjectName(QStringLiteral("btnDaily"));
    btnDaily->setToolTip(QStringLiteral("Chooses every day"));
    btnDaily->setAutoDefault(false);
    btnDaily->setGeometry(260, 58, 108, 26);

    labTOD = label("labTOD", QStringLiteral("Time of Drawings:"), QRect(kLeft, 386, 124, 24));
    popTimeOfDrawings = new QComboBox(this);
    popTimeOfDrawings->setObjectName(QStringLiteral("popTimeOfDrawings"));
    popTimeOfDrawings->setToolTip(QStringLiteral("Select approximate time of drawings"));
    popTimeOfDrawings->addItems(LotteryTypes::timeEntries());
    popTimeOfDrawings->setCurrentIndex(72);
    popTimeOfDrawings->setGeometry(kField, 386, 180, 24);
    // Qt sends activated for the user's picks and not for setCurrentIndex, so the default above
    // and the row set by Refresh do not count as a choice.
    connect(popTimeOfDrawings, &QComboBox::activated, this, [this] { shownOf(popTimeOfDrawings)->chosen = true; });
    // The six poolPopup calls have taken slots 0 to 5; the time pop-up is not built there and
    // takes the last slot by hand.
    m_shown[6].popup = popTimeOfDrawings;

    labURL = label("labURL", QStringLiteral("URL:"), QRect(kLeft, 416, 120, 24));
    txtURL = new QLineEdit(this);
    txtURL->setObjectName(QStringLiteral("txtURL"));
    txtURL->setToolTip(QStringLiteral("Lottery website address"));
    txtURL->setGeometry(kField, 416, 254, 24);

    btnMakeChanges = button("btnMakeChanges", QStringLiteral("Make Changes"), QStringLiteral("Make changes to settings"),
                            QRect(kField, 450, 120, 26));
    placeBottomRow(450, 270);
    QList<QWidget *> typed{txtLotteryName, popNumPoolMin, popNumPoolMax,  popBon1PoolMin,
                           popBon1PoolMax, popBon2PoolMin, popBon2PoolMax, popTimeOfDrawings, txtURL};
    for (QCheckBox *box : chkDay)
        typed << box;
    // Has to exist before showNoLottery runs below, since that calls m_typed->shown(). Both
    // lambdas read the controls when they are run, so the message names the lottery selected at
    // that moment.
    m_typed = new UnappliedValues(
        this, typed,
        [this] {
            return QStringLiteral("The changes to the settings of \"%1\" have not been made.")
                .arg(popSelectLottery->currentText());
        },
        [this] { return makeChanges(); });
    showNoLottery();

    connect(popSelectLottery, &QComboBox::currentIndexChanged, this, &frmEditLottery::popSelectLottery_Change);
    connect(btnDaily, &QPushButton::clicked, this, &frmEditLottery::btnDaily_Action);
    connect(btnMakeChanges, &QPushButton::clicked, this, &frmEditLottery::btnMakeChanges_Action);
}

void frmEditLottery::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmEditLottery"), [] { return new frmEditLottery; });
}

// Makes one row per number from `first` to `last`, both included, and claims the first free slot
// of m_shown for the pop-up. A further pool pop-up needs a larger m_shown, or it ends up without a
// slot.
QComboBox *frmEditLottery::poolPopup(const char *name, int first, int last, const QString &tip, const QRect &geometry)
{
    auto *popup = new QComboBox(this);
    popup->setObjectName(QString::fromLatin1(name));
    popup->setToolTip(tip);
    for (int n = first; n <= last; ++n)
        popup->addItem(QString::number(n));
    popup->setGeometry(geometry);
    for (Shown &s : m_shown) {
        if (!s.popup) {
            s.popup = popup;
            break;
        }
    }
    connect(popup, &QComboBox::activated, this, [this, popup] { shownOf(popup)->chosen = true; });
    return popup;
}

// Null for a pop-up that has no slot in m_shown. choose, writtenBound and the activated handlers
// use the result unchecked, so a pop-up must have its slot before it is given to them.
frmEditLottery::Shown *frmEditLottery::shownOf(QComboBox *popup)
{
    for (Shown &s : m_shown) {
        if (s.popup == popup)
            return &s;
    }
    return nullptr;
}

const frmEditLottery::Shown *frmEditLottery::shownOf(QComboBox *popup) const
{
    return const_cast<frmEditLottery *>(this)->shownOf(popup);
}

// Hiding also decides what is written: writtenBound leaves out a hidden pop-up, so a lottery
// without this pool sends no bounds for it. A `row` other than 1 means the second bonus pool.
void frmEditLottery::showBonusRow(int row, bool shown)
{
    const std::array<QWidget *, 4> widgets =
        row == 1 ? std::array<QWidget *, 4>{labBonusPool1, popBon1PoolMin, labTo2, popBon1PoolMax}
                 : std::array<QWidget *, 4>{labBonusPool2, popBon2PoolMin, labTo3, popBon2PoolMax};
    for (QWidget *w : widgets)
        w->setVisible(shown);
}

// Matches the whole text, so 1 does not find 10. A stored value outside the rows, such as 3 in
// popBon1PoolMax with its rows 4 to 99, gives row -1: the pop-up goes blank and `loaded` is false,
// so the stored bound is left alone until the user picks a row.
void frmEditLottery::choose(QComboBox *popup, int value)
{
    const int row = popup->findText(QString::number(value));
    popup->setCurrentIndex(row);
    Shown *s = shownOf(popup);
    s->loaded = row >= 0;
    s->chosen = false;
}

std::optional<int> frmEditLottery::writtenBound(QComboBox *popup) const
{
    const Shown *s = shownOf(popup);
    // isHidden asks whether the pop-up itself was hidden, as showBonusRow does. isVisible would
    // also be false while the window as a whole is not on screen, and would then drop bounds that
    // should be written.
    if (popup->isHidden() || popup->currentIndex() < 0 || !(s->loaded || s->chosen))
        return std::nullopt;
    return popup->currentText().toInt();
}

void frmEditLottery::popSelectLottery_Change()
{
    GlobalModule::Trap("1EC", [&] {
        // Paints the newly chosen name at once, since the load below keeps the event loop from
        // doing it until the load is over.
        popSelectLottery->repaint();
        if (popSelectLottery->currentText() == GlobalModule::LotteryPlaceholder()) {
            showNoLottery();
            return;
        }
        Refresh();
    });
}

// Without a lottery chosen there is nothing to rename or change: the settings are disabled.
void frmEditLottery::showNoLottery()
{
    for (QWidget *w :
         std::initializer_list<QWidget *>{btnMakeChanges, frameDays, frameSettings, txtLotteryName,
                                          labLotteryName, labTOD, popTimeOfDrawings, labURL, txtURL})
        w->setEnabled(false);
    m_typed->shown();
}

void frmEditLottery::Refresh()
{
    // Whatever the load shows is what is stored, however it ends.
    const auto loaded = qScopeGuard([this] { m_typed->shown(); });
    GlobalModule::Trap("1ED", [&] {
        // Only what this lottery loads, or the user then chooses, is written back: a pop-up
        // left over from the previous lottery keeps its value but not its say.
        for (Shown &s : m_shown) {
            s.loaded = false;
            s.chosen = false;
        }
        // Has to come before the button is enabled: unticking the last ticked box runs
        // chkDay_Action, which disables btnMakeChanges.
        for (QCheckBox *box : chkDay)
            box->setChecked(false);
        for (QWidget *w : std::initializer_list<QWidget *>{btnMakeChanges, frameDays, txtLotteryName, labLotteryName})
            w->setEnabled(true);
        txtLotteryName->setText(popSelectLottery->currentText());
        for (QWidget *w : std::initializer_list<QWidget *>{labTOD, popTimeOfDrawings, labURL, txtURL})
            w->setEnabled(true);

        const LotteryRow::Found found = LotterySettings::Load(popSelectLottery->currentText());
        if (!found) {
            // Deleted or renamed elsewhere since the list was filled, or damaged: nothing to change.
            btnMakeChanges->setEnabled(false);
            Prompt::message(found.message(popSelectLottery->currentText()));
            return;
        }
        const LotterySettings::Stored *stored = &found.row;
        m_table = stored->table;
        labDatabaseTable->setText(QStringLiteral("Database Table: ") + stored->table);
        if (const auto caption = LotterySettings::TypeCaption(stored->lotteryType)) {
            labLotteryType->setText(*caption);
            // Type 2 shows both bonus rows, types 1 and 5 the first alone, and other types with a
            // caption neither.
            const bool bonus1 =
                stored->lotteryType == 1 || stored->lotteryType == 2 || stored->lotteryType == 5;
            const bool bonus2 = stored->lotteryType == 2;
            showBonusRow(1, bonus1);
            showBonusRow(2, bonus2);
            if (bonus1) {
                choose(popBon1PoolMin, stored->minBonus1);
                choose(popBon1PoolMax, stored->maxBonus1);
            }
            if (bonus2) {
                choose(popBon2PoolMin, stored->minBonus2);
                choose(popBon2PoolMax, stored->maxBonus2);
            }
            for (QWidget *w : std::initializer_list<QWidget *>{labNumberPool, popNumPoolMin, labTo1, popNumPoolMax})
                w->setEnabled(true);
        }
        choose(popNumPoolMin, stored->minPool);
        choose(popNumPoolMax, stored->maxPool);
        labNumbersDrawn->setText(QStringLiteral("Total Numbers Drawn: %1").arg(stored->numbersDrawn));
        labNumbersPlayed->setText(QStringLiteral("Total Numbers Played: %1").arg(stored->numbersPlayed));
        // Bit i of the mask stands for chkDay[i]: a mask of 10, binary 0001010, ticks Monday (bit
        // 1) and Wednesday (bit 3).
        for (int i = 0; i < 7; ++i)
            chkDay[i]->setChecked((stored->drawingDays >> i) & 1);

        // A time that is no quarter hour keeps the previous choice on show, but is kept as
        // stored unless the user picks another.
        Shown *time = shownOf(popTimeOfDrawings);
        // The first four characters of an entry are compared with the stored time, and makeChanges
        // cuts out the same four to write it back. Without a match `loaded` stays false and no
        // time is sent.
        for (int row = 0; row < popTimeOfDrawings->count(); ++row) {
            if (popTimeOfDrawings->itemText(row).left(4) == stored->drawTime) {
                popTimeOfDrawings->setCurrentIndex(row);
                time->loaded = true;
                break;
            }
        }
        txtURL->setText(stored->url);
        frameSettings->setEnabled(true);
    });
}

// Lets changes be made while at least one drawing day is ticked. toggled also fires when code
// changes a box, so Refresh and btnDaily_Action bring the button up to date without calling this.
void frmEditLottery::chkDay_Action()
{
    GlobalModule::Trap("14A", [&] {
        btnMakeChanges->setEnabled(
            std::any_of(chkDay.begin(), chkDay.end(), [](const QCheckBox *box) { return box->isChecked(); }));
    });
}

void frmEditLottery::btnDaily_Action()
{
    GlobalModule::Trap("0C4", [&] {
        for (QCheckBox *box : chkDay)
            box->setChecked(true);
    });
}

void frmEditLottery::btnMakeChanges_Action()
{
    // Goes through m_typed, which was given makeChanges as its callback, rather than calling it
    // directly. Without a true result the window stays open with what was typed.
    if (m_typed->apply())
        close();
}

bool frmEditLottery::makeChanges()
{
    return GlobalModule::Trap(
        "1EB",
        [&] {
            LotterySettings::Change change;
            change.oldName = popSelectLottery->currentText();
            change.table = m_table;
            change.newName = txtLotteryName->text();
            change.minPool = writtenBound(popNumPoolMin);
            change.maxPool = writtenBound(popNumPoolMax);
            change.minBonus1 = writtenBound(popBon1PoolMin);
            change.maxBonus1 = writtenBound(popBon1PoolMax);
            change.minBonus2 = writtenBound(popBon2PoolMin);
            change.maxBonus2 = writtenBound(popBon2PoolMax);
            bool ticked[7];
            for (int i = 0; i < 7; ++i)
                ticked[i] = chkDay[i]->isChecked();
            change.days = LotterySettings::DaysMask(ticked);
            // The rule of writtenBound applied to the time: after an unmatched load the pop-up may
            // still show the previous lottery's time, which must not be written to this one.
            if (const Shown *time = shownOf(popTimeOfDrawings); time->loaded || time->chosen)
                change.drawTime = popTimeOfDrawings->currentText().left(4);
            change.url = txtURL->text();

            const LotterySettings::Outcome outcome = LotterySettings::Apply(change);
            if (outcome.beep)
                Prompt::beep();
            Prompt::message(outcome.message);
            // A refusal leaves the main window's list alone and the typed values in place for
            // another try. After other outcomes the list is rebuilt, since the lottery's name may
            // have changed.
            if (outcome.kind == LotterySettings::Outcome::Refused)
                return false;
            PopulateMain();
            return true;
        },
        false);
}

void frmEditLottery::btnCancel_Action()
{
    // Has to come before close(): values still pending at that point would make the closing window
    // ask about them.
    m_typed->dropped();
    close();
}
