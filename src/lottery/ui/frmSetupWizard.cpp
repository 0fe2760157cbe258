/*
 * Leads the user through setting up a lottery, either one from the built-in catalogue or a custom
 * one described page by page. The draft `d` is the shared state: SetValues copies it to the
 * controls, ReadValues copies the controls back, and UpdateSummary words it for the summary page.
 * Path lists the pages of the current lottery type and CurrentPos is the place in it. ValuesLoaded
 * marks a draft filled from the catalogue, which the type's presets must not overwrite. The main
 * window is hidden while the wizard is open and comes back when it closes.
 */
#include "lottery/ui/frmSetupWizard.h"

#include "core/Connection.h"
#include "core/DataService.h"
#include "core/Dates.h"
#include "core/ErrorReporting.h"
#include "core/Folders.h"
#include "core/LotteryLists.h"
#include "core/LotteryLookup.h"
#include "core/ui/App.h"
#include "core/ui/MainWindowHooks.h"
#include "core/ui/Menu.h"
#include "core/ui/WindowMenu.h"
#include "core/ui/WindowRegistry.h"
#include "lottery/Catalogue.h"
#include "lottery/LotteryCreation.h"
#include "platform/Clock.h"
#include "platform/HttpClient.h"
#include "platform/NumberFormat.h"
#include "platform/Prompt.h"
#include "platform/Worker.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

namespace {

// The bracketed entries share the lists with real names and are recognised by comparing their
// text, so the same constants must be used for filling and for testing.
const QString kSelectLocale = QStringLiteral("(Select your locale)");
const QString kLocaleNotListed = QStringLiteral("(My locale is not listed)");
const QString kSelectLottery = QStringLiteral("(Select lottery)");
const QString kLotteryNotListed = QStringLiteral("(My lottery is not listed)");
const QString kHelpPage = QStringLiteral("03-Lottery Structure/03-Lottery Setup Wizard.html");

// The numeric value of a list's selected entry; a list without a selection reads 0.
int valueOf(const QComboBox *list)
{
    return SaturatedInt(Val(list->currentText()));
}

// Selects entry `index`, or no entry when the list has none at that place.
void select(QComboBox *list, int index)
{
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

// True only for Yes; No and any other way of leaving the question count the same.
bool askYesNo(const QString &message, const QString &explanation)
{
    Question question;
    question.message = message;
    question.explanation = explanation;
    question.icon = PromptIcon::Note;
    question.actionCaption = QStringLiteral("Yes");
    question.alternateCaption = QStringLiteral("No");
    return Prompt::ask(question) == Answer::Action;
}

} // namespace

// The handlers are connected last, because they need the controls that the two build steps make
// and should not react while the lists are first filled.
frmSetupWizard::frmSetupWizard(MainWindowHooks *mainWindow, QWidget *parent)
    : QDialog(parent), m_main(mainWindow)
{
    buildFrame();
    buildPages();
    connectHandlers();
}

frmSetupWizard::~frmSetupWizard()
{
    m_reader.reset(); // waits for a history still being read
    setWaiting(false);
}

void frmSetupWizard::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmSetupWizard"),
                                   [] { return new frmSetupWizard(MainWindowHooks::registered()); });
}

void frmSetupWizard::connectHandlers()
{
    connect(popLocale, &QComboBox::currentIndexChanged, this, &frmSetupWizard::popLocale_Change);
    connect(popLotteryName, &QComboBox::currentIndexChanged, this, &frmSetupWizard::popLotteryName_Change);
    connect(btnRefresh, &QPushButton::clicked, this, &frmSetupWizard::btnRefresh_Action);
    connect(btnYes, &QPushButton::clicked, this, &frmSetupWizard::btnYes_Action);
    connect(btnNo, &QPushButton::clicked, this, &frmSetupWizard::btnNo_Action);
    connect(txtLotteryName, &QLineEdit::textChanged, this, &frmSetupWizard::txtLotteryName_TextChange);
    connect(popLotteryType, &QComboBox::currentIndexChanged, this, &frmSetupWizard::popLotteryType_Change);
    connect(popNumbersDrawn, &QComboBox::currentIndexChanged, this, &frmSetupWizard::popNumbersDrawn_Change);
    // Ties both ends of a pool to one summary label, so a change of either rewrites the whole
    // range. The trap code is captured as a pointer, which is fine for the string literals passed
    // below.
    const auto pool = [this](QComboBox *low, QComboBox *high, QLabel *summary, const char *code) {
        for (QComboBox *list : {low, high})
            connect(list, &QComboBox::currentIndexChanged, this, [=, this] {
                GlobalModule::Trap(code, [&] { poolLabel(summary, low, high); });
            });
    };
    pool(popMinPool, popMaxPool, labNumberPool, "0C7");
    pool(popMinBonusPool1, popMaxBonusPool1, labBonusPool, "0C8");
    pool(popMinBonusPool2, popMaxBonusPool2, labBonusPool2, "0C9");
    for (QCheckBox *box : chkDay)
        connect(box, &QCheckBox::clicked, this, &frmSetupWizard::chkDay_Action);
    connect(btnSelectAll, &QPushButton::clicked, this, &frmSetupWizard::btnSelectAll_Action);
    connect(btnClearAll, &QPushButton::clicked, this, &frmSetupWizard::btnClearAll_Action);
    for (QPushButton *next : btnNext)
        connect(next, &QPushButton::clicked, this, &frmSetupWizard::btnNext_Action);
    for (QPushButton *back : btnBack)
        connect(back, &QPushButton::clicked, this, &frmSetupWizard::btnBack_Action);
    // The array may hold null entries, which are skipped.
    for (QToolButton *help : bevHelp)
        if (help)
            connect(help, &QToolButton::clicked, this, &frmSetupWizard::bevHelp_Action);
    connect(btnFinish, &QPushButton::clicked, this, &frmSetupWizard::btnFinish_Action);
    connect(btnDone, &QPushButton::clicked, this, &frmSetupWizard::btnDone_Action);
    connect(PagePanel1, &QStackedWidget::currentChanged, this, &frmSetupWizard::chooseDefault);
    connect(HTTPSock, &HttpGet::finished, this, &frmSetupWizard::HTTPSock_PageReceived);
    connect(HTTPSock, &HttpGet::error, this, &frmSetupWizard::HTTPSock_Error);
    connect(HTTPSock, &HttpGet::progress, this, &frmSetupWizard::HTTPSock_ReceiveProgress);
    if (app())
        if (QAction *close = Menu::instance()->item(QStringLiteral("mnuClose")))
            connect(close, &QAction::triggered, this, [this] {
                // The Close item belongs to the application's shared menu, so the window must
                // react only while it is the active one.
                if (isActiveWindow())
                    _mnuClose_Action();
            });
}

// ---- The spine ---------------------------------------------------------------------------

void frmSetupWizard::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window gets a show event each time it is shown again; the opening work must run only the
    // first time.
    if (m_opened)
        return;
    m_opened = true;
    if (app())
        GlobalModule::AddToMenu(this);
    Event_Open();
}

void frmSetupWizard::Event_Open()
{
    // The controls get the standard draft before the locales are filled in, since choosing a
    // locale already runs handlers that use both. The count comes last because it may rebuild the
    // catalogue and fill the locales again.
    GlobalModule::Trap("14C", [&] {
        if (m_main)
            m_main->widget()->hide();
        resetToStandard();
        SetValues();
        PopulateLocale();
        activateWindow();
        ReportLotteryCount();
    });
}

void frmSetupWizard::done(int result)
{
    // Guards the closing work against a second call of done, so that the main window is restored
    // once.
    if (!m_closing) {
        m_closing = true;
        Event_Close();
    }
    QDialog::done(result);
    // The deletion is deferred because done can run inside one of this window's own handlers, as
    // when btnDone_Action closes it.
    if (testAttribute(Qt::WA_DeleteOnClose))
        deleteLater();
}

void frmSetupWizard::Event_Close()
{
    // A download still under way ends here: its reply must not reach a closed window, and a
    // history being read is dropped once read.
    HTTPSock->cancel();
    m_reader.reset();
    m_download.reset();
    setWaiting(false);
    // The list is brought up to date before the main window becomes visible again.
    rebuildMainList();
    if (m_main)
        m_main->showMain();
    if (App *application = app())
        application->CloseThisWindow(this);
}

// The standard lotto every opening and every locale choice starts from.
void frmSetupWizard::resetToStandard()
{
    // Sets only these six fields; name, time and bonus pools keep their values. The day mask 72 is
    // 8 + 64, so SetValues ticks the boxes with index 3 and 6.
    d.LotType = 0;
    d.LotMinPool = 1;
    d.LotMaxPool = 48;
    d.LotNumbersDrawn = 6;
    d.LotNumbersPlayed = 6;
    d.LotDays = 72;
}

bool frmSetupWizard::_mnuClose_Action()
{
    close();
    return true;
}

// Path is a string with one digit per page and CurrentPos counts from 1. In "0123589", position 5
// holds the digit 5 and so shows page 5, while position 6 jumps to page 8. A position outside the
// string changes nothing. One digit reaches pages 0 to 9 only, so page 10 has to be shown some
// other way.
void frmSetupWizard::showPage()
{
    if (CurrentPos < 1 || CurrentPos > Path.size())
        return;
    const int page = Path.at(CurrentPos - 1).digitValue();
    PagePanel1->setCurrentIndex(page);
}

// Return goes forward on every page, whichever control has the focus: each page's Next,
// Create on the summary and Done! on the last page.
void frmSetupWizard::chooseDefault(int page)
{
    if (page == 0) {
        chooseFirstPageDefault(true);
        return;
    }
    QPushButton *forward = page == 9 ? btnFinish : page == 10 ? btnDone : nullptr;
    // Finds the Next button by the page it sits on, because its index in btnNext is not the page
    // number.
    for (QPushButton *next : btnNext)
        if (next->parentWidget() == PagePanel1->widget(page))
            forward = next;
    if (forward)
        forward->setDefault(true);
}

// Return on the first page sets up the lottery chosen (Yes); with none chosen it refreshes
// the list.
void frmSetupWizard::chooseFirstPageDefault(bool shown)
{
    // At most one of the two is the default: Yes when it can be pressed, else Refresh, and neither
    // when `shown` is false.
    btnYes->setDefault(shown && btnYes->isEnabled());
    btnRefresh->setDefault(shown && !btnYes->isEnabled());
}

void frmSetupWizard::btnYes_Action()
{
    GlobalModule::Trap("307", [&] {
        // The limit is tested before anything is changed, so a refusal leaves the settings and the
        // draft alone.
        if (GlobalModule::GetBILotteryCount() >= GlobalModule::MaxBuiltInLotteries) {
            Prompt::message(QStringLiteral("Unable to setup any more built-in lotteries.\n\nThe maximum number of "
                                           "built-in lotteries (64) has been reached."));
            return;
        }
        GlobalModule::settings.Locale = popLocale->currentText();
        // A missing or damaged entry, or an error while loading, keeps the user on the first page.
        if (!LoadSettings())
            return;
        d.LotTableType = QStringLiteral("D");
        // Goes straight to the last page of the path, as a catalogue lottery needs no questions:
        // with "0123589" that is position 7, page 9. The length is read after LoadSettings, which
        // can replace Path through the change of lottery type.
        CurrentPos = int(Path.size());
        showPage();
    });
}

void frmSetupWizard::btnNo_Action()
{
    GlobalModule::Trap("305", [&] { customLotteryStep(); });
}

// The step to a custom lottery, shared by No and the offers of the "not listed" entries.
void frmSetupWizard::customLotteryStep()
{
    // Yes, then Back, left the chosen built-in lottery in the draft and the pages, with the
    // type's presets off and the numbers drawn locked: start from what a new window shows.
    if (ValuesLoaded) {
        // Must be cleared before SetValues, so that a change of type applies its presets again.
        ValuesLoaded = false;
        popNumbersDrawn->setEnabled(true);
        d = LotteryDefinition{};
        resetToStandard();
        SetValues();
    }
    // Only the draft is emptied here; the controls keep what they show. The next step forward or
    // back calls ReadValues, which fills the name, pools, numbers and days again from the
    // controls.
    d.LotName.clear();
    d.LotTableName.clear();
    d.LotNumbersDrawn = 0;
    d.LotNumbersPlayed = 0;
    d.LotMinPool = 0;
    d.LotMaxPool = 0;
    d.LotDays = 0;
    d.LotBonMin1 = 0;
    d.LotBonMax1 = 0;
    d.LotBonMin2 = 0;
    d.LotBonMax2 = 0;
    // Marks the custom lottery; btnYes_Action uses "D" for a built-in one.
    d.LotTableType = QStringLiteral("L");
    // Moves only the position, so Path must already hold the pages of a lottery type.
    ++CurrentPos;
    showPage();
    txtLotteryName->setFocus();
}

void frmSetupWizard::txtLotteryName_TextChange()
{
    GlobalModule::Trap("316", [&] {
        // An empty name cannot go forward; which characters are allowed is tested later, in
        // btnNext_Action.
        btnNext[0]->setEnabled(!txtLotteryName->text().isEmpty());
        labName->setText(txtLotteryName->text());
    });
}

void frmSetupWizard::btnNext_Action()
{
    GlobalModule::Trap("304", [&] {
        // The name is checked where it is typed, so that a catalogue name the typed-name rule
        // refuses never locks the other pages.
        if (PagePanel1->currentIndex() == 1 && !GlobalModule::CheckLotteryName(txtLotteryName->text())) {
            Prompt::message(QStringLiteral("The lottery name you entered is invalid.\n\nPlease ensure the lottery "
                                           "name consists only of letters, numbers, spaces and dashes."));
            return;
        }
        if (CurrentPos >= Path.size())
            return;
        // The page changes first, then the draft is read from the controls and the summary worded
        // from it. Reading must come before UpdateSummary, which would otherwise show the values
        // of the step before.
        ++CurrentPos;
        showPage();
        ReadValues();
        UpdateSummary();
    });
}

void frmSetupWizard::btnBack_Action()
{
    GlobalModule::Trap("302", [&] {
        // Position 1 is the first page, so there is nothing before it.
        if (CurrentPos <= 1)
            return;
        --CurrentPos;
        showPage();
        ReadValues();
        UpdateSummary();
    });
}

void frmSetupWizard::bevHelp_Action()
{
    GlobalModule::InvokeHelp(kHelpPage);
}

void frmSetupWizard::btnRefresh_Action()
{
    GlobalModule::Trap("306", [&] { RefreshLotteryList(); }, false);
}

void frmSetupWizard::btnDone_Action()
{
    rebuildMainList();
    close();
}

void frmSetupWizard::rebuildMainList()
{
    if (!m_main)
        return;
    // With no lottery created in this window the main list is just filled again; otherwise the
    // main window turns to the new lottery.
    if (m_created.isEmpty())
        m_main->PopulatePopUp();
    else
        m_main->showLottery(m_created);
}

// ---- Pages and values --------------------------------------------------------------------

void frmSetupWizard::popLotteryType_Change()
{
    // Choosing a type sets the page path and, for a custom lottery, puts the type's presets into
    // the draft and shows them. SetValues selects the type again, but selecting the entry that is
    // already current emits no signal, so this does not repeat once draft and list agree.
    GlobalModule::Trap("314", [&] {
        popLotteryType->repaint();
        const int index = popLotteryType->currentIndex();
        if (LotteryTypes::presetOf(index)) {
            Path = LotteryTypes::pathOf(index);
            // For a catalogue lottery only the path and the example follow the type; its own pools
            // and numbers stay.
            if (!ValuesLoaded)
                LotteryTypes::applyPreset(index, d);
            labExample2->setText(LotteryTypes::explanationOf(index));
        }
        if (!ValuesLoaded) {
            SetValues();
            UpdateSummary();
        }
    });
}

void frmSetupWizard::popNumbersDrawn_Change()
{
    GlobalModule::Trap("315", [&] {
        popNumbersDrawn->repaint();
        labNumbersDrawn->setText(popNumbersDrawn->currentText());
        const std::optional<int> fewer = LotteryTypes::playedBelowDrawn(d.LotType);
        // For types that play fewer numbers than are drawn, the numbers played follow by a fixed
        // distance. Both lists start at 1, so with a difference of 2 and 7 drawn, index 6 gives
        // index 4, which is 5 played.
        const int played = popNumbersDrawn->currentIndex() - fewer.value_or(0);
        // Too few numbers drawn for the extra numbers leaves the numbers played as they were.
        if (fewer && played >= 0)
            popNumbersPlayed->setCurrentIndex(played);
    });
}

void frmSetupWizard::poolLabel(QLabel *summary, QComboBox *lowest, QComboBox *highest)
{
    summary->setText(lowest->currentText() + QStringLiteral(" to ") + highest->currentText());
}

void frmSetupWizard::chkDay_Action()
{
    GlobalModule::Trap("029", [&] {
        // A lottery needs at least one drawing day before this page can be left.
        bool any = false;
        for (const QCheckBox *box : chkDay)
            any = any || box->isChecked();
        btnNext[6]->setEnabled(any);
    });
}

void frmSetupWizard::btnSelectAll_Action()
{
    GlobalModule::Trap("0C6", [&] {
        // setChecked does not emit clicked, so chkDay_Action is not called and the button has to
        // be set here.
        for (QCheckBox *box : chkDay)
            box->setChecked(true);
        btnNext[6]->setEnabled(true);
        // 127 is the sum of 1, 2, 4, 8, 16, 32 and 64, the mask with all seven days.
        labDrawDays->setText(LotteryTypes::daysText(127));
    });
}

void frmSetupWizard::btnClearAll_Action()
{
    GlobalModule::Trap("0C5", [&] {
        // As in btnSelectAll_Action, the boxes emit no clicked signal, so Next is switched off by
        // hand.
        for (QCheckBox *box : chkDay)
            box->setChecked(false);
        btnNext[6]->setEnabled(false);
    });
}

// Fills the list from 2 upwards, so the number n stands at index n - 2; SetValues depends on that.
// The signals are blocked to keep the half-filled list out of the summary label, and the caller
// has to choose an entry afterwards.
void frmSetupWizard::SetMaxPool(int highest)
{
    GlobalModule::Trap("02C", [&] {
        const QSignalBlocker quiet(popMaxPool);
        popMaxPool->clear();
        for (int i = 2; i <= highest; ++i)
            popMaxPool->addItem(QString::number(i));
        popMaxPool->setCurrentIndex(-1);
    });
}

// Turns the draft's numbers into list positions, which depend on where each list starts: counts at
// 1, lowest numbers at 0, highest numbers at 2. The standard 6 drawn, 6 played and pool 1 to 48
// select the indexes 5, 5, 1 and 46. A value without an entry, such as a highest bonus number of
// 0, clears the selection. ReadValues is the way back.
void frmSetupWizard::SetValues()
{
    GlobalModule::Trap("30F", [&] {
        txtLotteryName->setText(d.LotName);
        int highest = 0;
        if (const int entry = LotteryTypes::entryOf(d.LotType); entry >= 0) {
            // A new entry runs popLotteryType_Change at once, before the lines below. Unless
            // ValuesLoaded is set, that may put the type's presets into the draft, and the rest of
            // this method then shows those.
            popLotteryType->setCurrentIndex(entry);
            SetMaxPool(99);
            // A draft without a highest number takes the usual one of its type. For an unknown
            // type `highest` stays 0 and no entry is selected.
            highest = d.LotMaxPool != 0 ? d.LotMaxPool : LotteryTypes::defaultMaxPool(d.LotType);
        }
        select(popNumbersDrawn, d.LotNumbersDrawn - 1);
        select(popNumbersPlayed, d.LotNumbersPlayed - 1);
        select(popMinPool, d.LotMinPool);
        select(popMaxPool, highest - 2);
        select(popMinBonusPool1, d.LotBonMin1);
        select(popMaxBonusPool1, d.LotBonMax1 - 2);
        select(popMinBonusPool2, d.LotBonMin2);
        select(popMaxBonusPool2, d.LotBonMax2 - 2);
        for (int i = 0; i < 7; ++i) {
            // Bit i of the mask belongs to box i, the same order that ReadValues uses.
            const bool set = (d.LotDays & (1 << i)) != 0;
            chkDay.at(std::size_t(i))->setChecked(set);
            if (set)
                btnNext[6]->setEnabled(true);
        }
        labDrawTimes->setText(LotteryTypes::ShortTime2LongTime(d.LotTime));
        selectTime(d.LotTime);
    });
}

// Selects the time entry of `time`. A clock time that is no quarter hour (a catalogue
// lottery drawn at 19:05) gets an entry of its own, so that creation stores that time and not
// whichever entry was selected before; any other text keeps the selection.
void frmSetupWizard::selectTime(const QString &time)
{
    // An entry starts with its time in four digits, so only that part is compared and the
    // bracketed clock text is ignored.
    for (int i = 0; i < popTime->count(); ++i) {
        if (popTime->itemText(i).left(4) == time) {
            popTime->setCurrentIndex(i);
            return;
        }
    }
    bool isNumber = false;
    const int value = time.toInt(&isNumber);
    // Accepts only a four-character clock time from 0000 to 2359; 1260 is refused because its
    // minutes exceed 59.
    if (time.size() != 4 || !isNumber || value < 0 || value / 100 > 23 || value % 100 > 59)
        return;
    const int hour = value / 100;
    const int minute = value % 100;
    // 1905 becomes "7:05 pm" and the entry reads "1905 (7:05 pm)". Hour 12 stays 12 and is pm;
    // hour 0 is written as 0 and is am.
    const QString clock = QString::number(hour <= 12 ? hour : hour - 12) + QLatin1Char(':') + time.right(2) +
                          (hour < 12 ? QStringLiteral(" am") : QStringLiteral(" pm"));
    // Four digits with leading zeros sort as text just as they do as numbers, so the new entry
    // lands in its place among the ordered times: 1905 goes after 1900 and before 1915.
    int at = 0;
    while (at < popTime->count() && popTime->itemText(at).left(4) < time)
        ++at;
    popTime->insertItem(at, time + QStringLiteral(" (") + clock + QLatin1Char(')'));
    Q_UNUSED(minute);
    popTime->setCurrentIndex(at);
}

// Copies the controls into the draft. Type, time and table are not read here, so they stay as the
// preset, the catalogue or the last step left them. A list without a selection gives 0.
void frmSetupWizard::ReadValues()
{
    GlobalModule::Trap("30E", [&] {
        d.LotName = txtLotteryName->text();
        d.LotMinPool = valueOf(popMinPool);
        d.LotMaxPool = valueOf(popMaxPool);
        d.LotBonMin1 = valueOf(popMinBonusPool1);
        d.LotBonMax1 = valueOf(popMaxBonusPool1);
        d.LotBonMin2 = valueOf(popMinBonusPool2);
        d.LotBonMax2 = valueOf(popMaxBonusPool2);
        d.LotNumbersDrawn = valueOf(popNumbersDrawn);
        d.LotNumbersPlayed = valueOf(popNumbersPlayed);
        // The mask is built up from zero: boxes 3 and 6 ticked give 8 + 64 = 72.
        d.LotDays = 0;
        for (int i = 0; i < 7; ++i)
            if (chkDay.at(std::size_t(i))->isChecked())
                d.LotDays += 1 << i;
    });
}

void frmSetupWizard::UpdateSummary()
{
    GlobalModule::Trap("311", [&] {
        // A type without a summary name leaves the type text and the visible bonus lines as they
        // were.
        if (const std::optional<QString> name = LotteryTypes::summaryName(d.LotType)) {
            labLotteryType->setText(*name);
            const bool first = LotteryTypes::showsBonusLine1(d.LotType);
            const bool second = LotteryTypes::showsBonusLine2(d.LotType);
            labBonPoolCap->setVisible(first);
            labBonusPool->setVisible(first);
            labBonPoolCap2->setVisible(second);
            labBonusPool2->setVisible(second);
        }
        const auto range = [](int low, int high) {
            return QString::number(low) + QStringLiteral(" to ") + QString::number(high);
        };
        // These texts replace what the live handlers, such as poolLabel, wrote from the controls,
        // so the draft must be current when this runs.
        labName->setText(d.LotName);
        labNumberPool->setText(range(d.LotMinPool, d.LotMaxPool));
        labBonusPool->setText(range(d.LotBonMin1, d.LotBonMax1));
        labBonusPool2->setText(range(d.LotBonMin2, d.LotBonMax2));
        labNumbersDrawn->setText(QString::number(d.LotNumbersDrawn));
        labNumbersPlayed->setText(QString::number(d.LotNumbersPlayed));
        labDrawDays->setText(LotteryTypes::daysText(d.LotDays));
        // The time is taken from the list, not from the draft, because ReadValues does not carry
        // it over.
        labDrawTimes->setText(popTime->currentIndex() >= 0 ? popTime->currentText() : QString());
    });
}

// ---- Catalogue choice --------------------------------------------------------------------

void frmSetupWizard::PopulateLocale()
{
    GlobalModule::Trap("30C", [&] {
        popLocale->clear();
        popLocale->addItem(kSelectLocale);
        const std::optional<QStringList> locales = Catalogue::Locales(GlobalModule::Connection());
        // An unreadable table is treated as an error and thrown to the surrounding Trap, unlike an
        // empty list, which still gets its two bracketed entries.
        if (!locales)
            throw NilObjectException("LOTDEF cannot be read");
        popLocale->addItems(*locales);
        popLocale->addItem(kLocaleNotListed);
        const QString &saved = GlobalModule::settings.Locale;
        const qsizetype k = saved.isEmpty() ? -1 : locales->indexOf(saved);
        // The saved locale is found in the list without its heading entry, hence the + 1: the
        // first locale, k = 0, is entry 1. With none saved, or one no longer listed, a random
        // entry is taken. The selection runs popLocale_Change, which fills the lottery list.
        popLocale->setCurrentIndex(k >= 0 ? int(k) + 1 : GlobalModule::Rand.InRange(0, popLocale->count() - 1));
        popLocale->repaint();
    });
}

void frmSetupWizard::popLocale_Change()
{
    GlobalModule::Trap("313", [&] {
        const int index = popLocale->currentIndex();
        const QString text = popLocale->currentText();
        bool customStep = false;
        // Covers both the heading entry and an empty selection.
        if (index < 1) {
            popLotteryName->setEnabled(false);
            labLotteryName->setEnabled(false);
        } else if (text == kLocaleNotListed) {
            labLotteryName->setEnabled(false);
            popLotteryName->setEnabled(false);
            customStep = askNotListed(QStringLiteral(
                "Would you like to refresh the list to see if your locale and lottery has been added recently?"));
        } else {
            GlobalModule::settings.Locale = text;
            labLotteryName->setEnabled(true);
            popLotteryName->setEnabled(true);
            const std::optional<QStringList> names = Catalogue::Names(GlobalModule::Connection(), text);
            if (!names)
                throw NilObjectException("LOTDEF cannot be read");
            // Keeps popLotteryName_Change quiet while the list is rebuilt. It ends with this
            // block, so the selection of entry 0 below is heard again.
            const QSignalBlocker quiet(popLotteryName);
            popLotteryName->clear();
            popLotteryName->addItem(kSelectLottery);
            popLotteryName->addItems(*names);
            popLotteryName->addItem(kLotteryNotListed);
            // Clearing the selection makes the later step to entry 0 a real change, so
            // popLotteryName_Change runs and switches Yes off for the new list.
            popLotteryName->setCurrentIndex(-1);
        }
        if (popLotteryName->count() > 0)
            popLotteryName->setCurrentIndex(0);
        // The path of the standard lotto, matching the draft set next; a lottery type chosen later
        // replaces it.
        Path = QStringLiteral("0123589");
        resetToStandard();
        // customLotteryStep has already moved to the next page; going back to 1 here would leave
        // the position behind the page on view.
        if (!customStep)
            CurrentPos = 1;
    });
}

void frmSetupWizard::popLotteryName_Change()
{
    GlobalModule::Trap("312", [&] {
        popLotteryName->repaint();
        const QString text = popLotteryName->currentText();
        if (text == kLotteryNotListed) {
            askNotListed(
                QStringLiteral("Would you like to refresh the list to see if your lottery has been added recently?"));
            btnYes->setEnabled(false);
        } else {
            // Yes needs a real lottery: neither the heading entry nor an empty selection will do.
            btnYes->setEnabled(popLotteryName->currentIndex() > 0 && text != kSelectLottery);
        }
        chooseFirstPageDefault(PagePanel1->currentIndex() == 0);
        ValuesLoaded = false;
    });
}

// The offers of a "not listed" entry: a refresh while none has run in this window, else (or
// after No) the custom lottery. True when the custom-lottery step was taken.
bool frmSetupWizard::askNotListed(const QString &refreshOffer)
{
    // Without a data service there is nothing to refresh from: the custom lottery is the way.
    if (btnRefresh->isEnabled() && GlobalModule::DataServiceSetUp() &&
        askYesNo(refreshOffer, QStringLiteral("An internet connection is required."))) {
        RefreshLotteryList();
        // After a refresh the user chooses again from the lists, so the custom step is not offered
        // in the same go.
        return false;
    }
    if (!askYesNo(QStringLiteral("If your lottery is not listed here, you may be able to set it up as a 'custom "
                                 "lottery'."),
                  QStringLiteral("Would you like to set it up?")))
        return false;
    customLotteryStep();
    return true;
}

bool frmSetupWizard::LoadSettings()
{
    return GlobalModule::Trap("30B", [&] {
        QString damage;
        const std::optional<CatalogueEntry> entry =
            Catalogue::Find(GlobalModule::Connection(), popLotteryName->currentText(), &damage);
        // Damage gets its own message, while an entry that is simply not found returns false
        // without one.
        if (!damage.isEmpty())
            Prompt::message(QStringLiteral("The lottery \"%1\" cannot be set up: its entry in the list of "
                                           "built-in lotteries is damaged (%2).\n\nRebuild Lottery "
                                           "Definitions, in the Database Repair Tools, puts the list back as "
                                           "the program ships it.")
                                .arg(popLotteryName->currentText(), damage));
        if (!entry)
            return false;
        d.LotID = entry->lotId;
        d.LotName = popLotteryName->currentText();
        d.LotTableName = entry->table;
        d.LotType = entry->type;
        d.LotDays = entry->days;
        // Brings the time to the form that selectTime compares with the start of each entry.
        d.LotTime = LotteryTypes::padTime(entry->time);
        d.LotMinPool = entry->minPool;
        d.LotMaxPool = entry->maxPool;
        d.LotBonMin1 = entry->minBonus1;
        d.LotBonMax1 = entry->maxBonus1;
        d.LotBonMin2 = entry->minBonus2;
        d.LotBonMax2 = entry->maxBonus2;
        d.LotNumbersDrawn = entry->drawn;
        d.LotNumbersPlayed = entry->played;
        d.LotIsUpdated = entry->updated;
        d.LotURL = entry->url;
        // An entry without a field size is stored as 0.
        d.LotFieldSize = entry->fieldSize.value_or(0);
        // Has to be set before SetValues: selecting the type there would otherwise write the
        // type's presets over the catalogue values just copied.
        ValuesLoaded = true;
        // The numbers drawn of a built-in lottery are fixed; customLotteryStep unlocks the list
        // again.
        popNumbersDrawn->setEnabled(false);
        SetValues();
        UpdateSummary();
        return true;
    }, false);
}

// ---- Catalogue upkeep --------------------------------------------------------------------

void frmSetupWizard::ReportLotteryCount()
{
    GlobalModule::Trap("183", [&] {
        const std::optional<int> count = Catalogue::Count(GlobalModule::Connection());
        if (count)
            labStatus->setText(QString::number(*count) + QStringLiteral(" built-in lotteries in database."));
        // Flag allows one rebuild per window. RebuildLOTDEF sets it and calls this method again to
        // show the new count, and without the flag a count that stays wrong would start the repair
        // over and over.
        if (!Flag && Catalogue::NeedsRebuild(count, Catalogue::AnnouncedCount())) {
            RebuildLOTDEF();
            PopulateLocale();
        }
    });
}

void frmSetupWizard::RebuildLOTDEF()
{
    labStatus->setText(QStringLiteral("Repairing LOTDEF table..."));
    // Paints the text at once, because the rebuild runs in this same call and the label would not
    // be redrawn before it ends.
    labStatus->repaint();
    const Catalogue::RebuildResult result = Catalogue::Rebuild(GlobalModule::Connection());
    if (!result.error.isEmpty())
        Prompt::message(QStringLiteral("The list of built-in lotteries could not be rebuilt; it stays as it was.\n\n") +
                        result.error);
    // Set after a failure too, and before ReportLotteryCount is called, so a rebuild that did not
    // help is not tried again.
    Flag = true;
    PopulateLocale();
    ReportLotteryCount();
}
