/*
 * Builds the page where a projection is set up, reads its widgets into a RunParameters and puts
 * stored settings back into them. The constructor builds the groups first and connects the signals
 * last. setGame takes over a lottery and its defaults; PopulateNOD and the scope methods query the
 * database for that lottery. A new start date runs a chain: count the drawings from that date,
 * move the depth slider to the deepest level they support, redraw the depth labels. The engine
 * choice and the assertion boxes switch rejection boxes on and off, so code that sets several
 * widgets has to mind the order.
 */
#include "main/ui/ProjectionParametersPage.h"

#include "core/Connection.h"
#include "core/Dates.h"
#include "core/ErrorReporting.h"
#include "core/GlobalModule.h"
#include "core/ui/DateControl.h"
#include "core/ui/UpDownArrows.h"
#include "core/ui/WaitCursor.h"
#include "engine/ParametersText.h"
#include "engine/RunParameters.h"
#include "main/GameLoader.h"
#include "main/ProjectionCaptions.h"
#include "main/ProjectionData.h"
#include "main/ProjectionRules.h"
#include "main/ui/DefaultButton.h"
#include "main/ui/HelpButton.h"
#include "platform/NumberFormat.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kUnavailable = QStringLiteral("This filter is not available for the lottery you have selected");

// The help texts of the switches, by index; their captions are ProjectionCaptions'.
const char *const kAssertionTips[7] = {
    "two (and only two) numbers adjacent to each other",
    "one, and only one, number from the preceding draw",
    "at least one prime number",
    "at least one number that is a factor of 3",
    "at least one number which is a triangular number",
    "at least one number this is an Ulam number",
    "numbers that adhere to the specified calculation(s)",
};

// Entry i explains chkFilters[i], the box that bit i of a stored rejection mask sets. The order
// has to match ProjectionCaptions::Rejections(), or a box would show another box's tip.
const char *const kRejectionTips[14] = {
    "Reject any suggestion set previously drawn",
    "Reject two or more adjacent numbers",
    "Reject three or more adjacent numbers",
    "Reject four or more adjacent numbers",
    "Reject suggestions that are all hot",
    "Reject suggestions that are all medium",
    "Reject suggestions that are all cold",
    "Reject suggestions that are all even",
    "Reject suggestions that are all odd",
    "Reject suggestions that are all high",
    "Reject numbers that are all from the middle",
    "Reject numbers that are all low",
    "Reject suggestions that contain numbers that were used in previous drawing",
    "Reject suggestions that contain numbers from the user-defined set",
};

// In the order of radNLD; entry 2, the widest band, is the page's default.
const char *const kDeviationTips[3] = {
    "68% acceptance for normal (Gaussian) distribution",
    "95% acceptance for normal (Gaussian) distribution",
    "99.7% acceptance for normal (Gaussian) distribution",
};

const char *const kLimitationTips[10] = {
    "arithmetic mean",
    "geometric mean",
    "harmonic mean",
    "median",
    "population (standard deviation)",
    "range",
    "truncated mean",
    "variance (standard deviation)",
    "variance (standard population deviation)",
    "winsorized mean",
};

// The assertion tips read "suggestion contains" until a lottery with filters is chosen, and
// "suggestions contain" from then on.
QString assertionTip(int i, bool plural)
{
    return (plural ? QStringLiteral("Assert that suggestions contain ")
                   : QStringLiteral("Assert that suggestion contains ")) +
           QString::fromUtf8(kAssertionTips[i]);
}

QString limitationTip(int i)
{
    return QStringLiteral("Keep all suggestions within selected standard deviation of the ") +
           QString::fromUtf8(kLimitationTips[i]);
}

// Hands the widget back with its own type, so that it can be created, named and assigned in one
// expression.
template <typename W> W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    return named(new QLabel(text, parent), QLatin1String(name));
}

void setPointSize(QWidget *widget, int size)
{
    QFont font = widget->font();
    font.setPointSize(size);
    widget->setFont(font);
}

// Changes a copy of the label's palette and sets it back, so the other colours stay. fromRgb()
// ignores the alpha byte, which is why a plain 0xFF0000 comes out as opaque red.
void setTextColour(QLabel *label, unsigned rgb)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(rgb));
    label->setPalette(palette);
}

// Adding items to an empty box selects the first one, so a box made here starts at index 0 unless
// the caller picks another or passes no items.
QComboBox *popUp(QWidget *parent, const char *name, const QStringList &items, const char *tip)
{
    auto *box = named(new QComboBox(parent), QLatin1String(name));
    box->addItems(items);
    box->setToolTip(QString::fromUtf8(tip));
    return box;
}

// Selects `index` in `box` when the box has that item; otherwise leaves it. Wide, so that a
// stored number near the end of the integer range can be shifted to a list position.
void selectIfPresent(QComboBox *box, qint64 index)
{
    if (index >= 0 && index < box->count())
        box->setCurrentIndex(int(index));
}

template <std::size_t N> std::array<bool, N> checked(const std::array<QCheckBox *, N> &boxes)
{
    std::array<bool, N> states{};
    for (std::size_t i = 0; i < N; ++i)
        states[i] = boxes[i]->isChecked();
    return states;
}

// Bit i sets box i, and a clear bit clears its box: mask 5 (binary 101) checks boxes 0 and 2 and
// unchecks the others. A box whose state changes emits toggled, so for the assertions
// chkAssertion_Action runs during the loop.
template <std::size_t N> void applyMask(const std::array<QCheckBox *, N> &boxes, int mask)
{
    for (std::size_t i = 0; i < N; ++i)
        boxes[i]->setChecked((mask >> i) & 1);
}

// Both ends are included, so an item's position is its number less `from`: in numbers(2, 7) the
// number 5 stands at index 3. The fixed indexes and the shifts in applyParameters rest on this.
QStringList numbers(int from, int to)
{
    QStringList items;
    for (int n = from; n <= to; ++n)
        items << QString::number(n);
    return items;
}

} // namespace

// The build functions create the widgets that the focus order and the connections use, so they run
// before both. As the signals are connected after that, the starting values set while building run
// no handler, and no database query is made for a page that has no lottery yet.
ProjectionParametersPage::ProjectionParametersPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ProjectionParametersPage"));

    auto *topLine = new QHBoxLayout;
    topLine->addWidget(label(this, "StaticText6", QStringLiteral("Generate:")));
    // Stays empty until PopulateNOD fills it, as the wheels on offer depend on the lottery.
    popNumberOfSuggestions =
        popUp(this, "popNumberOfSuggestions", {}, "Select the number of suggestions you want");
    popNumberOfSuggestions->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    topLine->addWidget(popNumberOfSuggestions);
    topLine->addWidget(label(this, "StaticText9", QStringLiteral("suggestions for:")));
    labDrwDate = label(this, "labDrwDate", QStringLiteral("-"));
    topLine->addWidget(labDrwDate, 1);

    auto *scopeAndDepth = new QHBoxLayout;
    scopeAndDepth->addWidget(buildScope());
    scopeAndDepth->addWidget(buildDepth(), 1);

    auto *left = new QVBoxLayout;
    left->addWidget(buildEngine());
    left->addWidget(buildAssertions(), 1);
    auto *right = new QVBoxLayout;
    right->addWidget(buildDeviation());
    right->addWidget(buildLimitations(), 1);
    btnPrintSettings =
        named(new QPushButton(QStringLiteral("Print"), this), QStringLiteral("btnPrintSettings"));
    btnPrintSettings->setToolTip(QStringLiteral("Print projection parameters"));
    btnNext = named(new QPushButton(QStringLiteral("Next >"), this), QStringLiteral("btnNext"));
    btnNext->setToolTip(QStringLiteral("Move to Projection Results page"));
    btnNext->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnPrintSettings);
    buttons->addWidget(btnNext);
    right->addLayout(buttons);

    auto *columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addWidget(buildRejections());
    columns->addLayout(right);

    // The help button shares the first line: at the window's smallest size the filter
    // columns need every line of the page's height to show their boxes whole.
    bevHelp = CreateHelpButton(this, 1);
    topLine->addWidget(bevHelp);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topLine);
    layout->addLayout(scopeAndDepth);
    layout->addLayout(columns, 1);
    setFocusOrder();

    // Clicking "All" goes through setScopeDate, which blocks the date control's signal and counts
    // by itself, so this connection and the next do not both count for one click.
    connect(btnAll, &QPushButton::clicked, this, &ProjectionParametersPage::RefreshScopeCount);
    connect(dateControlNScope, &QDateEdit::dateChanged, this, &ProjectionParametersPage::UpdateScopeCount);
    connect(sliderDepth, &QSlider::valueChanged, this, &ProjectionParametersPage::sliderDepth_ValueChanged);
    connect(udTweak, &UpDownArrows::down, this, &ProjectionParametersPage::udTweak_Down);
    connect(udTweak, &UpDownArrows::up, this, &ProjectionParametersPage::udTweak_Up);
    connect(popEngine, &QComboBox::currentIndexChanged, this, &ProjectionParametersPage::popEngine_Change);
    // Connected to toggled, not clicked, so that boxes set from code (applyMask, ResetOptions)
    // apply the exclusion rule as well. The index is captured by value because the loop variable
    // is gone when the lambda runs.
    for (int i = 0; i < int(chkAssertion.size()); ++i)
        connect(chkAssertion[i], &QCheckBox::toggled, this, [this, i] { chkAssertion_Action(i); });

    // Runs after buildEngine and replaces the sampling size chosen there.
    popNPThermalSize_Open();
}

QWidget *ProjectionParametersPage::buildScope()
{
    GroupBox3 = named(new QGroupBox(QStringLiteral("Scope"), this), QStringLiteral("GroupBox3"));
    dateControlNScope =
        named(new DateControl(QDate(1999, 8, 2), GroupBox3), QStringLiteral("dateControlNScope"));
    dateControlNScope->setFixedFormat(QStringLiteral("yyyy-MM-dd")); // whatever DateControlFormat says
    dateControlNScope->setCalendarPopup(true);
    dateControlNScope->setToolTip(QStringLiteral("Select starting date for analysis"));
    btnAll = named(new QPushButton(QStringLiteral("All"), GroupBox3), QStringLiteral("btnAll"));
    btnAll->setToolTip(QStringLiteral("Use all drawings"));
    labScopeCount = label(GroupBox3, "labScopeCount", QStringLiteral("-"));
    labScopeCount->setAlignment(Qt::AlignCenter);
    setPointSize(labScopeCount, 10);

    auto *line = new QHBoxLayout;
    line->addWidget(label(GroupBox3, "StaticText8", QStringLiteral("Begin At:")));
    line->addWidget(dateControlNScope);
    line->addWidget(btnAll);
    auto *layout = new QVBoxLayout(GroupBox3);
    layout->addLayout(line);
    layout->addWidget(labScopeCount);
    return GroupBox3;
}

QWidget *ProjectionParametersPage::buildDepth()
{
    GroupBox4 =
        named(new QGroupBox(QStringLiteral("Neural/Analysis Depth"), this), QStringLiteral("GroupBox4"));
    udTweak = named(new UpDownArrows(GroupBox4), QStringLiteral("udTweak"));
    udTweak->setToolTip(QStringLiteral("Tweak neural depth setting"));
    sliderDepth = named(new QSlider(Qt::Horizontal, GroupBox4), QStringLiteral("sliderDepth"));
    // The slider counts from 0 while depth levels count from 1: value 0 is level 1, and MaxDepth -
    // 1 is level MaxDepth. Code that reads the slider as a level has to add 1.
    sliderDepth->setRange(0, ProjectionRules::MaxDepth - 1);
    sliderDepth->setSingleStep(1);
    sliderDepth->setPageStep(20);
    // With tracking on, valueChanged comes during a drag too, so the labels and their colours
    // follow the handle before it is let go.
    sliderDepth->setTracking(true);
    sliderDepth->setTickPosition(QSlider::NoTicks);
    sliderDepth->setToolTip(
        QStringLiteral("Generally, higher is better, unless your experiments show otherwise"));
    labDepth = label(GroupBox4, "labDepth", QStringLiteral("-"));
    labDepth->setAlignment(Qt::AlignCenter);
    labDepth->setMinimumWidth(30);
    labDwgsReqd = label(GroupBox4, "labDwgsReqd", QStringLiteral("-"));
    setPointSize(labDwgsReqd, 10);
    labInterp = label(GroupBox4, "labInterp", QStringLiteral("Poor Analysis Depth"));
    labInterp->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setPointSize(labInterp, 10);
    setTextColour(labInterp, 0xFF0000);

    auto *line = new QHBoxLayout;
    line->addWidget(udTweak);
    line->addWidget(sliderDepth, 1);
    line->addWidget(labDepth);
    auto *under = new QHBoxLayout;
    under->addWidget(labDwgsReqd, 1);
    under->addWidget(labInterp);
    auto *layout = new QVBoxLayout(GroupBox4);
    layout->addLayout(line);
    layout->addLayout(under);
    return GroupBox4;
}

QWidget *ProjectionParametersPage::buildEngine()
{
    groupNeuralPattern =
        named(new QGroupBox(QStringLiteral("Analysis Engine"), this), QStringLiteral("groupNeuralPattern"));
    popEngine = popUp(groupNeuralPattern, "popEngine", ProjectionCaptions::Engines(),
                      "Select neural/analysis engine");
    popNPSectors = popUp(groupNeuralPattern, "popNPSectors", numbers(2, 7), "Select number of sectors");
    // Index 1 of the list 2 to 7 is 3 sectors.
    popNPSectors->setCurrentIndex(1);
    popNPThermalSize = popUp(groupNeuralPattern, "popNPThermalSize", numbers(3, 10),
                             "Generally, \"10\" is best, unless your experiments show otherwise");
    // Index 7 of the list 3 to 10 is a sampling size of 10, the one the tip recommends.
    popNPThermalSize->setCurrentIndex(7);
    popAnalysisType = popUp(groupNeuralPattern, "popAnalysisType", ProjectionCaptions::AnalysisTypes(),
                            "Choose analysis engine type");
    popAnalysisType->setCurrentIndex(2);

    auto *layout = new QGridLayout(groupNeuralPattern);
    layout->setVerticalSpacing(2); // the height goes to the filter group below
    layout->addWidget(popEngine, 0, 0, 1, 2);
    layout->addWidget(label(groupNeuralPattern, "labNPSectors", QStringLiteral("Sectors:")), 1, 0);
    layout->addWidget(popNPSectors, 1, 1);
    layout->addWidget(label(groupNeuralPattern, "labNPThermalSize", QStringLiteral("Sampling Size:")), 2, 0);
    layout->addWidget(popNPThermalSize, 2, 1);
    layout->addWidget(popAnalysisType, 3, 0, 1, 2);
    return groupNeuralPattern;
}

QWidget *ProjectionParametersPage::buildAssertions()
{
    groupAssFilters =
        named(new QGroupBox(QStringLiteral("Filters: Assertion"), this), QStringLiteral("groupAssFilters"));
    auto *layout = new QVBoxLayout(groupAssFilters);
    for (int i = 0; i < int(chkAssertion.size()); ++i) {
        chkAssertion[i] = named(new QCheckBox(ProjectionCaptions::Assertions().at(i), groupAssFilters),
                                QStringLiteral("chkAssertion_%1").arg(i));
        chkAssertion[i]->setToolTip(assertionTip(i, false));
        // The first six boxes get a line each; the seventh is created here as well, but is placed
        // below, on one line with the button that sets its calculations.
        if (i < 6)
            layout->addWidget(chkAssertion[i]);
    }
    btnSet = named(new QPushButton(QStringLiteral("Set"), groupAssFilters), QStringLiteral("btnSet"));
    btnSet->setToolTip(QStringLiteral("Set calculation variables"));
    setPointSize(btnSet, 9);
    // Never pressed flat by a short window: it keeps the height of its twin in the
    // rejection group.
    btnSet->setFixedHeight(btnSet->sizeHint().height());
    auto *last = new QHBoxLayout;
    last->addWidget(chkAssertion[6], 1);
    last->addWidget(btnSet);
    layout->addLayout(last);
    layout->addStretch(1);
    return groupAssFilters;
}

QWidget *ProjectionParametersPage::buildRejections()
{
    GroupRejFilters =
        named(new QGroupBox(QStringLiteral("Filters: Rejection"), this), QStringLiteral("GroupRejFilters"));
    auto *layout = new QVBoxLayout(GroupRejFilters);
    for (int i = 0; i < int(chkFilters.size()); ++i) {
        chkFilters[i] = named(new QCheckBox(ProjectionCaptions::Rejections().at(i), GroupRejFilters),
                              QStringLiteral("chkFilters_%1").arg(i));
        chkFilters[i]->setToolTip(QString::fromUtf8(kRejectionTips[i]));
        // The last box, index 13, is left out here because it shares its line with the place kept
        // for btnSet2.
        if (i < 13)
            layout->addWidget(chkFilters[i]);
    }
    // btnSet2 belongs to the page, so that disabling the group leaves it usable; an empty
    // place of its size in the group's layout keeps it beside "User Defined".
    btnSet2 = named(new QPushButton(QStringLiteral("Set"), this), QStringLiteral("btnSet2"));
    btnSet2->setToolTip(QStringLiteral("Set numbers to reject"));
    setPointSize(btnSet2, 9);
    m_set2Place = new QWidget(GroupRejFilters);
    // Fixed at the button's preferred size; placeSet2 gives the button the geometry of this place,
    // so the layout cannot squeeze it.
    m_set2Place->setFixedSize(btnSet2->sizeHint());
    auto *last = new QHBoxLayout;
    last->addWidget(chkFilters[13], 1);
    last->addWidget(m_set2Place);
    layout->addLayout(last);
    layout->addStretch(1);
    // Both are watched because the place reports moves only relative to the group: when the whole
    // group moves on the page, the place gets no Move event, yet the button has to follow.
    m_set2Place->installEventFilter(this);
    GroupRejFilters->installEventFilter(this);
    for (int i = 4; i <= 6; ++i) // the default engine, "Pool Temperature", makes these pointless
        chkFilters[i]->setEnabled(false);
    return GroupRejFilters;
}

QWidget *ProjectionParametersPage::buildDeviation()
{
    GroupLimitationDeviation = named(new QGroupBox(QStringLiteral("Limitation Deviation (SD)"), this),
                                     QStringLiteral("GroupLimitationDeviation"));
    auto *layout = new QHBoxLayout(GroupLimitationDeviation);
    // An exclusive group: checking one button unchecks the others, and the checked one cannot be
    // unchecked directly. setGame and applyParameters rely on this.
    auto *group = new QButtonGroup(GroupLimitationDeviation);
    for (int i = 0; i < int(radNLD.size()); ++i) {
        radNLD[i] = named(new QRadioButton(ProjectionCaptions::Deviations().at(i), GroupLimitationDeviation),
                          QStringLiteral("radNLD_%1").arg(i));
        radNLD[i]->setToolTip(QString::fromUtf8(kDeviationTips[i]));
        group->addButton(radNLD[i], i);
        layout->addWidget(radNLD[i]);
    }
    radNLD[2]->setChecked(true);
    return GroupLimitationDeviation;
}

QWidget *ProjectionParametersPage::buildLimitations()
{
    GroupLimitation =
        named(new QGroupBox(QStringLiteral("Filters: Limitation"), this), QStringLiteral("GroupLimitation"));
    auto *layout = new QVBoxLayout(GroupLimitation);
    for (int i = 0; i < int(chkLimiters.size()); ++i) {
        chkLimiters[i] = named(new QCheckBox(ProjectionCaptions::Limitations().at(i), GroupLimitation),
                               QStringLiteral("chkLimiters_%1").arg(i));
        chkLimiters[i]->setToolTip(limitationTip(i));
        layout->addWidget(chkLimiters[i]);
    }
    layout->addStretch(1);
    return GroupLimitation;
}

// Chains the widgets pair by pair, so the focus goes from each entry to the next. It needs the
// finished widgets and runs after the build functions; a new control has to be added to this list
// to get its place in the order.
void ProjectionParametersPage::setFocusOrder()
{
    QList<QWidget *> order = {
        popNumberOfSuggestions, dateControlNScope, btnAll,         sliderDepth, popEngine,
        popNPSectors,           popNPThermalSize,  popAnalysisType};
    order.append(QList<QWidget *>(chkFilters.begin(), chkFilters.end()));
    order.append(QList<QWidget *>(radNLD.begin(), radNLD.end()));
    order.append(QList<QWidget *>(chkLimiters.begin(), chkLimiters.end()));
    order.append(QList<QWidget *>(chkAssertion.begin(), chkAssertion.end()));
    order << btnSet << btnSet2 << btnPrintSettings << btnNext;
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

// Watches only, and leaves the result to the base class, so the group and the place still handle
// their own events. Show is included because the geometry may have been settled while the page was
// out of view.
bool ProjectionParametersPage::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_set2Place || watched == GroupRejFilters) &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show))
        placeSet2();
    return QWidget::eventFilter(watched, event);
}

// A key that pressDefaultButton does not take goes to the base class, so it is still handled in
// the usual way.
void ProjectionParametersPage::keyPressEvent(QKeyEvent *event)
{
    if (!pressDefaultButton(event, btnNext))
        QWidget::keyPressEvent(event);
}

void ProjectionParametersPage::placeSet2()
{
    // Mapped to what holds the button: on a small screen that is the content the page scrolls.
    btnSet2->setGeometry(QRect(m_set2Place->mapTo(btnSet2->parentWidget(), QPoint(0, 0)), m_set2Place->size()));
    // The button and the group box overlap as siblings, so the button has to be on top to be seen
    // and clicked.
    btnSet2->raise();
}

// Clears the three sets of filter boxes and leaves the engine, the deviation, the scope and the
// depth alone. Unchecking an assertion that was on also runs chkAssertion_Action, which enables
// the rejection box it had excluded.
void ProjectionParametersPage::ResetOptions()
{
    GlobalModule::Trap("171", [&] {
        for (QCheckBox *box : chkAssertion)
            box->setChecked(false);
        for (QCheckBox *box : chkFilters)
            box->setChecked(false);
        for (QCheckBox *box : chkLimiters)
            box->setChecked(false);
    });
}

// Takes over the lottery and puts the engine, sectors, sampling size and deviation back to their
// defaults. The list of suggestion counts, the scope count and the depth are not touched: they
// still belong to the former lottery until PopulateNOD and a scope update run.
void ProjectionParametersPage::setGame(const Game &game)
{
    m_game = game;
    // The argument is the size of the number pool with both ends counted, hence the + 1: a lottery
    // from 1 to 49 has 49 numbers. The result goes into the tip only; the sectors are set to a
    // fixed default below.
    const int best = GlobalModule::Trap(
        "13E", [&] { return ProjectionRules::CalcBestSectors(game.GameMaxNumber - game.GameMinNumber + 1); },
        7);
    popNPSectors->setToolTip(QLatin1Char('"') + QString::number(best) +
                             QStringLiteral("\" is best, unless your experiments show otherwise"));

    selectEngine(0);
    // Index 3 is 5 sectors, and index 7 on the next line is a sampling size of 10.
    popNPSectors->setCurrentIndex(3);
    popNPThermalSize->setCurrentIndex(7);
    radNLD[2]->setChecked(true); // the group lets one button stand, so the others go off

    // Disabling a group box disables the boxes inside without losing their own state. When the
    // group is enabled again, a rejection box that the engine rule switched off stays off.
    const bool filters = GameLoader::FiltersAvailable(game.GameType);
    groupAssFilters->setEnabled(filters);
    GroupRejFilters->setEnabled(filters);
    GroupLimitation->setEnabled(filters);
    GroupLimitationDeviation->setEnabled(GameLoader::DeviationAvailable(game.GameType));
    EnableFilters(filters);
}

// Changes the tips only; setGame enables or disables the groups themselves. Without filters the
// tips say why the boxes are grey.
void ProjectionParametersPage::EnableFilters(bool available)
{
    for (int i = 0; i < int(chkAssertion.size()); ++i)
        chkAssertion[i]->setToolTip(available ? assertionTip(i, true) : kUnavailable);
    for (int i = 0; i < int(chkFilters.size()); ++i)
        chkFilters[i]->setToolTip(available ? QString::fromUtf8(kRejectionTips[i]) : kUnavailable);
    for (int i = 0; i < int(radNLD.size()); ++i)
        radNLD[i]->setToolTip(available ? QString::fromUtf8(kDeviationTips[i]) : kUnavailable);
    for (int i = 0; i < int(chkLimiters.size()); ++i)
        chkLimiters[i]->setToolTip(available ? limitationTip(i) : kUnavailable);
}

// Puts the plain counts first and the wheels after them. The position in this list is what
// readInto reports and applyParameters restores, and selectPreferredCount takes the position as
// count less 1, so the order must stay. Refilling drops the user's choice; refillCounts is the way
// to keep it.
void ProjectionParametersPage::PopulateNOD()
{
    GlobalModule::Trap("2C4", [&] {
        const WaitCursor wait;
        popNumberOfSuggestions->clear();
        popNumberOfSuggestions->addItems(ProjectionRules::DiscreteSuggestionItems());
        if (!GlobalModule::settings.HideWheels)
            popNumberOfSuggestions->addItems(
                ProjectionData::FittingWheels(GlobalModule::Connection(), m_game));
    });
}

// Finds the earlier choice by its text, not its position, because wheels can appear, vanish or
// shift when the list is filled again. If the text is gone, the preferred count is selected
// instead.
void ProjectionParametersPage::refillCounts()
{
    const QString chosen = popNumberOfSuggestions->currentText();
    PopulateNOD();
    if (const int at = popNumberOfSuggestions->findText(chosen, Qt::MatchExactly); at >= 0)
        popNumberOfSuggestions->setCurrentIndex(at);
    else
        selectPreferredCount();
}

void ProjectionParametersPage::selectPreferredCount()
{
    // The preferred count is 1-based and the list 0-based: 5 selects index 4. A value below 1 or
    // beyond the length of the list falls back to the first item.
    const int preferred = GlobalModule::Suggestions;
    popNumberOfSuggestions->setCurrentIndex(
        preferred >= 1 && preferred <= popNumberOfSuggestions->count() ? preferred - 1 : 0);
}

// Restores stored settings; a value with no matching list item leaves its box as it is. The order
// matters. The engine goes before the sectors and the rejections, because its rule can reset the
// former and uncheck some of the latter. The assertions go last, so an assertion that is on clears
// the rejection it excludes, even if the stored mask had set it. The depth is not taken from here:
// it follows from the scope date.
void ProjectionParametersPage::applyParameters(const StoredParameters &p)
{
    selectIfPresent(popNumberOfSuggestions, p.suggestionsIndex);
    if (const QDate start = p.scopeStart(); start.isValid())
        setScopeDate(start);
    if (p.searchPattern >= 0 && p.searchPattern < popEngine->count())
        selectEngine(p.searchPattern);
    // Stored as the number itself, and the list starts at 2: 5 sectors become index 3. The
    // sampling size below is shifted by 3 in the same way, so 10 becomes index 7.
    selectIfPresent(popNPSectors, qint64(p.searchSectors) - 2);
    selectIfPresent(popAnalysisType, p.analysisType);
    applyMask(chkFilters, p.rejectionFilters);
    // The exclusive group ignores the unchecking of its checked button, so bits of 0 keep the
    // current choice. With more than one bit set the highest counts: 3 (binary 011) checks button
    // 0, then button 1, which stays.
    for (int i = 0; i < int(radNLD.size()); ++i)
        radNLD[i]->setChecked((p.deviationBits >> i) & 1);
    applyMask(chkLimiters, p.limitationFilters);
    selectIfPresent(popNPThermalSize, qint64(p.thermalSize) - 3);
    // An absent mask leaves the assertion boxes as they are, while a mask of 0 clears them.
    if (p.assertionFilters)
        applyMask(chkAssertion, *p.assertionFilters);
}

// Takes a snapshot of the widgets. Sectors and sampling size are read as the numbers shown, the
// other lists as positions, and the depth as the slider's 0-based value, one less than the level
// on the label.
void ProjectionParametersPage::readInto(RunParameters &p) const
{
    // An empty list has index -1, which is passed on as 0.
    p.NumberOfSuggestionsIndex = std::max(popNumberOfSuggestions->currentIndex(), 0);
    p.ScopeStart = dateControlNScope->date();
    p.Engine = popEngine->currentIndex();
    p.Sectors = popNPSectors->currentText().toInt();
    p.ThermalSize = popNPThermalSize->currentText().toInt();
    p.SliderDepth = sliderDepth->value();
    p.AnalysisType = popAnalysisType->currentIndex();
    p.chkFilters = checked(chkFilters);
    p.chkLimiters = checked(chkLimiters);
    p.chkAssertion = checked(chkAssertion);
    for (std::size_t i = 0; i < radNLD.size(); ++i)
        p.radNLD[i] = radNLD[i]->isChecked();
}

// Qt reports a change only when the value really changes; the engine rule must follow every
// selection made here, so it runs whether or not the index moved.
void ProjectionParametersPage::selectEngine(int index)
{
    {
        // Without the blocker a changed index would run popEngine_Change twice, once by the signal
        // and once by the call below.
        const QSignalBlocker quiet(popEngine);
        popEngine->setCurrentIndex(index);
    }
    popEngine_Change();
}

// Engine 1 works with the first sector choice, 2, so it selects that and locks the box. Going to
// another engine unlocks the box but does not bring the earlier number of sectors back.
void ProjectionParametersPage::popEngine_Change()
{
    GlobalModule::Trap("082", [&] {
        const bool parity = popEngine->currentIndex() == 1;
        if (parity)
            popNPSectors->setCurrentIndex(0);
        popNPSectors->setEnabled(!parity);
        SetFilters();
    });
}

void ProjectionParametersPage::SetFilters()
{
    GlobalModule::Trap("2C6", [&] {
        const ProjectionRules::EngineFilters rule =
            ProjectionRules::EngineFilterRule(popEngine->currentIndex());
        // A box that is disabled is unchecked too; otherwise readInto would still report it as on,
        // and the user could not switch it off.
        for (int i : rule.disabled) {
            chkFilters[i]->setEnabled(false);
            chkFilters[i]->setChecked(false);
        }
        // Enabled again but not checked again: what the user had chosen before the engine ruled it
        // out is not remembered.
        for (int i : rule.enabled)
            chkFilters[i]->setEnabled(true);
    });
}

void ProjectionParametersPage::popNPThermalSize_Open()
{
    // Index 0 is a sampling size of 3, which stands until setGame or stored settings select
    // another.
    popNPThermalSize->setCurrentIndex(0);
}

// Keeps an assertion and the rejection that contradicts it from being on together. While the
// assertion is checked, its rejection is unchecked and disabled; unchecking the assertion enables
// the rejection but leaves it unchecked. An assertion without a counterpart changes nothing.
void ProjectionParametersPage::chkAssertion_Action(int index)
{
    GlobalModule::Trap("17D", [&] {
        const std::optional<int> excluded = ProjectionRules::ExcludedRejection(index);
        if (!excluded)
            return;
        const bool asserted = chkAssertion[index]->isChecked();
        if (asserted)
            chkFilters[*excluded]->setChecked(false);
        chkFilters[*excluded]->setEnabled(!asserted);
    });
}

// The count runs even if the date stays the same, since another lottery may have been chosen
// meanwhile. The blocked signal keeps the count from running twice when the date does change.
void ProjectionParametersPage::setScopeDate(const QDate &date)
{
    {
        const QSignalBlocker quiet(dateControlNScope);
        dateControlNScope->setDate(date);
    }
    UpdateScopeCount();
}

// Counts the chosen lottery's drawings from the date shown and passes the number on to the depth
// slider. Any change of date therefore moves the slider to the deepest supported level and drops a
// depth the user had set by hand.
void ProjectionParametersPage::UpdateScopeCount()
{
    GlobalModule::Trap("2B4", [&] {
        // Cleared first, so that a query that fails by an exception does not leave the count of an
        // earlier date or lottery behind.
        m_scopePopulation = 0;
        const QString date = dateControlNScope->date().toString(QStringLiteral("yyyy-MM-dd"));
        m_scopePopulation = ProjectionData::CountFrom(GlobalModule::Connection(), m_game, date);
        labScopeCount->setText(Format(m_scopePopulation, u"###,##0") + QStringLiteral(" drawings"));
        // Paints at once instead of waiting for the event loop, so the count is on screen before
        // the depth is worked out.
        labScopeCount->repaint();
        SetMaxSliderDepth(m_game.GameMinDwgsReqd, m_scopePopulation);
    });
}

void ProjectionParametersPage::RefreshScopeCount()
{
    GlobalModule::Trap("088", [&] {
        const QString earliest = ProjectionData::EarliestDrawingDate(GlobalModule::Connection(), m_game);
        // A date written as yyyy-MM-dd has 10 characters. Anything else, such as an empty result,
        // leaves the date and the count as they were.
        if (earliest.size() == 10) {
            const GlobalModule::SQLDateParts parts = GlobalModule::ReadSQLDate(earliest);
            setScopeDate(QDate(parts.year, parts.month, parts.day));
        }
    });
}

// The slider moves to the deepest level the drawings support (level 1 when they support
// none), and the depth labels follow it even when the value stays where it was.
void ProjectionParametersPage::SetMaxSliderDepth(int perLevel, int drawings)
{
    GlobalModule::Trap("2C7", [&] {
        m_highestDepthAllowed = ProjectionRules::HighestDepthAllowed(perLevel, drawings);
        {
            // The slider's signal is blocked because the handler is called below in any case;
            // otherwise a moved slider would update the labels twice.
            const QSignalBlocker quiet(sliderDepth);
            // From level to slider value: level 12 becomes 11. With no level supported, 0 - 1 is
            // raised to 0, which is level 1.
            sliderDepth->setValue(std::max(m_highestDepthAllowed - 1, 0));
        }
        sliderDepth_ValueChanged();
    });
}

// Works out how many drawings the chosen level needs and colours both depth labels by whether the
// scope has them. With 20 drawings per level, level 5 needs 100: a scope of 99 shows red, one of
// exactly 100 black.
void ProjectionParametersPage::UpdateSliderDepth()
{
    GlobalModule::Trap("2CC", [&] {
        const int depth = sliderDepth->value() + 1;
        const int need = depth * m_game.GameMinDwgsReqd;
        const unsigned colour = m_scopePopulation < need ? 0xFF0000 : 0x000000;
        setTextColour(labDwgsReqd, colour);
        setTextColour(labDepth, colour);
        labDwgsReqd->setText(QStringLiteral("Minimum drawings required: ") + Format(need, u"##,##0"));
        labDwgsReqd->repaint();
        m_depth = depth;
    });
}

// Reads the value from the slider instead of taking it as an argument, so that SetMaxSliderDepth
// can call it when the slider has not moved.
void ProjectionParametersPage::sliderDepth_ValueChanged()
{
    GlobalModule::Trap("083", [&] {
        UpdateSliderDepth();
        labDepth->setText(QString::number(sliderDepth->value() + 1));
        labDepth->repaint();
        // The rating is asked for with the 0-based slider value, not with the level shown in
        // labDepth.
        const ProjectionRules::DepthRating rating = ProjectionRules::RateDepth(sliderDepth->value());
        labInterp->setText(rating.text);
        setTextColour(labInterp, rating.rgb);
        labInterp->repaint();
    });
}

// Moves the slider only; its valueChanged signal then updates the labels.
void ProjectionParametersPage::udTweak_Down()
{
    GlobalModule::Trap("085", [&] {
        if (sliderDepth->value() > 0)
            sliderDepth->setValue(sliderDepth->value() - 1);
    });
}

void ProjectionParametersPage::udTweak_Up()
{
    GlobalModule::Trap("086", [&] {
        // The limit is the end of the slider, not m_highestDepthAllowed: the user may go deeper
        // than the drawings support, and the labels then turn red.
        if (sliderDepth->value() < ProjectionRules::MaxDepth - 1)
            sliderDepth->setValue(sliderDepth->value() + 1);
    });
}
