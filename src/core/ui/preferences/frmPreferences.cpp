/*
 * Builds a five-tab preferences window and moves values between its controls and the global
 * settings in memory. The constructor builds the pages, connects the signals, lets SetControls
 * copy the settings into the controls, and then creates the UnappliedValues object, which holds
 * storeSettings as its way to save. OK goes through that object to storeSettings, which copies the
 * controls back and tells calendars, date controls and the main window to follow. Reset works on
 * the settings directly and then refills the controls. Many lists are stored by item position, so
 * the order of their items is part of what a stored number means.
 */
#include "core/ui/EscapeKey.h"
#include "core/ui/preferences/frmPreferences.h"

#include "core/Colors.h"
#include "core/DataService.h"
#include "core/Defaults.h"
#include "core/ErrorReporting.h"
#include "core/Folders.h"
#include "core/GlobalModule.h"
#include "core/NumberLists.h"
#include "core/PreferenceChoices.h"
#include "core/Preferences.h"
#include "core/ui/CloseItem.h"
#include "core/ui/CalendarWeek.h"
#include "core/ui/DateControl.h"
#include "core/ui/MainWindowHooks.h"
#include "core/ui/Picture.h"
#include "core/ui/UnappliedValues.h"
#include "core/ui/WindowRegistry.h"
#include "core/ui/popCol.h"
#include "platform/Locations.h"
#include "platform/Prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Indexed by the number passed to helpButton, 0 to 4 in tab order. A page added or moved needs its
// entry here, a slot in bevHelp and a matching bound in bevHelp_Action.
const char *const kHelpPages[5] = {"07-Preferences/01-Interface Tab.html", "07-Preferences/02-Analysis Tab.html",
                                   "07-Preferences/03-Auto Tab.html", "07-Preferences/04-Time and Date Tab.html",
                                   "07-Preferences/05-Misc Tab.html"};

// The square beside the shading colour list, painted in the colour the list shows.
class ColorSwatch : public QWidget
{
public:
    // Keeps a pointer to the list without owning it. The list must exist first, and both are
    // children of the same group box, so they go away together.
    ColorSwatch(QComboBox *colors, QWidget *parent) : QWidget(parent), m_colors(colors) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        GlobalModule::Trap("38E", [&] {
            QPainter painter(this);
            // The colour is looked up at paint time, so the swatch keeps no colour of its own and
            // needs just an update() when the list changes.
            painter.fillRect(rect(), GlobalModule::GetColor(m_colors->currentText()));
            painter.setPen(palette().color(QPalette::Mid));
            // With a one-pixel pen drawRect reaches one pixel beyond the given width and height.
            // In the 18 by 18 square a width of 17 puts the right edge on pixel 17, the last one;
            // a width of 18 would put it outside, where it is clipped.
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        });
    }

private:
    QComboBox *m_colors;
};

// The initial item shows until SetControls runs and stays if the stored setting matches no item,
// so it is the fallback for that setting. It is set before the constructor connects any signal, so
// no handler runs for it.
QComboBox *popup(QWidget *parent, const char *name, const QStringList &items, int initial)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->addItems(items);
    combo->setCurrentIndex(initial);
    return combo;
}

// The object name equals the member's name, which lets findChild reach the control; an empty tip
// means no tooltip.
QCheckBox *check(QWidget *parent, const char *name, const QString &caption, const QString &tip = {})
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setToolTip(tip);
    return box;
}

// A point size of 0 keeps the font the label starts with, as setPointSize accepts sizes above zero
// only.
QLabel *label(QWidget *parent, const QString &text, int pointSize = 0)
{
    auto *result = new QLabel(text, parent);
    if (pointSize > 0) {
        QFont font = result->font();
        font.setPointSize(pointSize);
        result->setFont(font);
    }
    return result;
}

QSlider *slider(QWidget *parent, const char *name, int minimum, int maximum, int pageStep, int initial)
{
    auto *result = new QSlider(Qt::Horizontal, parent);
    result->setObjectName(QLatin1String(name));
    // The range has to come before the value. A new slider runs from 0 to 99, so the interface
    // updating slider's initial 100 would be cut to 99 if it were set first.
    result->setRange(minimum, maximum);
    result->setSingleStep(1);
    result->setPageStep(pageStep);
    // With tracking on, valueChanged is raised during a drag, so the caption under the slider
    // follows the handle and does not wait for its release.
    result->setTracking(true);
    result->setValue(initial);
    return result;
}

// Selects item `item` of `combo`; an item the list does not have leaves it as it is.
void choose(QComboBox *combo, int item)
{
    // A failed findText gives -1 and ends here. Passing it on would clear the combo box, since Qt
    // takes -1 as "no selection", and storeSettings would then read -1 or an empty text from it.
    if (item >= 0 && item < combo->count())
        combo->setCurrentIndex(item);
}

// A caption in the first column of `row` and its control beside it.
void labelled(QGridLayout *grid, int row, const QString &caption, QWidget *control)
{
    // The caption's parent is taken from the grid, so the grid must already be installed on its
    // page or group box; both pageGrid and the group box grids do that by passing the widget to
    // the constructor.
    grid->addWidget(label(grid->parentWidget(), caption), row, 0);
    grid->addWidget(control, row, 1);
}

QGridLayout *pageGrid(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(10, 8, 10, 6);
    grid->setVerticalSpacing(4);
    return grid;
}

} // namespace

frmPreferences::frmPreferences(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(QStringLiteral("frmPreferences"));
    setWindowTitle(QStringLiteral("Preferences"));
    // CustomizeWindowHint drops the default title bar buttons, so those wanted are listed: close
    // and minimise. There is no maximise button, in keeping with the fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setFixedSize(440, 350);

    TabPanel1 = new QTabWidget(this);
    TabPanel1->setObjectName(QStringLiteral("TabPanel1"));
    // The order of these calls sets the tab order, which the help button numbers 0 to 4 follow.
    TabPanel1->addTab(buildInterfacePage(), QStringLiteral("Interface"));
    TabPanel1->addTab(buildAnalysisPage(), QStringLiteral("Analysis"));
    TabPanel1->addTab(buildAutoPage(), QStringLiteral("Auto"));
    TabPanel1->addTab(buildTimeDatePage(), QStringLiteral("Time/Date"));
    TabPanel1->addTab(buildMiscPage(), QStringLiteral("Misc"));
    TabPanel1->setCurrentIndex(0);

    btnReset = new QPushButton(QStringLiteral("Reset"), this);
    btnReset->setObjectName(QStringLiteral("btnReset"));
    btnReset->setToolTip(QStringLiteral("Reset preferences to factory default"));
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setToolTip(QStringLiteral("Save settings"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setToolTip(QStringLiteral("Close window"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnReset);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(TabPanel1);
    layout->addLayout(buttons);

    connect(btnOK, &QPushButton::clicked, this, &frmPreferences::btnOK_Action);
    connect(btnCancel, &QPushButton::clicked, this, &frmPreferences::btnCancel_Action);
    connect(btnReset, &QPushButton::clicked, this, &frmPreferences::btnReset_Action);
    // The page builders create this button and the lists and sliders below, so these connections
    // have to stay after the addTab calls; before them the member pointers have no object to
    // connect.
    connect(btnSelect, &QPushButton::clicked, this, &frmPreferences::btnSelect_Action);
    connect(popDefaultFileLoc, &QComboBox::currentIndexChanged, this, &frmPreferences::popDefaultFileLoc_Change);
    connect(popDateFormat1, &QComboBox::currentIndexChanged, this, &frmPreferences::popDateFormat1_Change);
    connect(popColor, &QComboBox::currentIndexChanged, this, &frmPreferences::popColor_Change);
    connect(sliderPriority, &QSlider::valueChanged, this, &frmPreferences::sliderPriority_ValueChanged);
    connect(sliderIUUpdating, &QSlider::valueChanged, this, &frmPreferences::sliderIUUpdating_ValueChanged);
    BindCloseItem(this);
    AnswerEscape(this, btnCancel);

    // The window's Open event: it joins the Window menu when it is first shown.
    GlobalModule::Trap("2DA", [&] { SetControls(); });
    // Created after SetControls, so the controls already hold the stored settings when their
    // inputs are gathered. Nothing that SetControls sets off may use m_typed, because it does not
    // exist yet during that first run; the handlers using it are those of the buttons.
    m_typed = new UnappliedValues(
        this, UnappliedValues::inputsOf(this),
        [] { return QStringLiteral("The preferences changed in this window have not been saved."); },
        [this] { return storeSettings(); });
}

void frmPreferences::Register()
{
    // Just the recipe is stored here: a window is built when the registry calls the function, and
    // it gets no parent.
    WindowRegistry::registerWindow(QStringLiteral("frmPreferences"), [] { return new frmPreferences; });
}

// The index does three jobs: it names the button ("bevHelp0" to "bevHelp4"), picks its slot in
// bevHelp and selects the help page. The caller still has to place the returned button in its
// grid.
QToolButton *frmPreferences::helpButton(QWidget *page, int index)
{
    auto *button = new QToolButton(page);
    button->setObjectName(QStringLiteral("bevHelp%1").arg(index));
    button->setIcon(HelpPicture());
    button->setFixedSize(26, 26);
    if (index != 4)
        button->setToolTip(QStringLiteral("Invoke help system"));
    // The index is captured by value because the click comes long after this call has returned.
    connect(button, &QToolButton::clicked, this, [this, index] { bevHelp_Action(index); });
    bevHelp[index] = button;
    return button;
}

// Creates the controls with placeholder states; the stored settings arrive later through
// SetControls. The same holds for the other four builders. The page has no parent here and gets
// one when addTab takes it over.
QWidget *frmPreferences::buildInterfacePage()
{
    auto *page = new QWidget;
    auto *grid = pageGrid(page);
    chkHideWheels = check(page, "chkHideWheels", QStringLiteral("Hide Wheels"),
                          QStringLiteral("Hide wheels in Suggestion dropdown menu"));
    chkSort = check(page, "chkSort", QStringLiteral("Sort Data Entry"),
                    QStringLiteral("Automatically sort manual data entry"));
    chkIntegralBrowser = check(page, "chkIntegralBrowser", QStringLiteral("Use Integral Web Browser"));
    chkRememberWin = check(page, "chkRememberWin", QStringLiteral("Remember Window Size/Position"),
                           QStringLiteral("Remember main window size"));
    chkHideAlerts = check(page, "chkHideAlerts", QStringLiteral("Hide Minor Informative Alerts"),
                          QStringLiteral("If checked, will suppress informative messages"));
    chkInetAlert = check(page, "chkInetAlert", QStringLiteral("Show Internet Alerts"));
    // The position is the stored value: 0 for Primary, 1 for Mirror.
    popDBLoc = popup(page, "popDBLoc", {QStringLiteral("Primary"), QStringLiteral("Mirror")}, 1);
    popDefaultFileLoc = popup(
        page, "popDefaultFileLoc",
        {QStringLiteral("Desktop"), QStringLiteral("Documents Folder"), QStringLiteral("Other")}, 1);
    popDefaultFileLoc->setToolTip(QStringLiteral("Default file location for exporting and importing"));
    btnSelect = new QPushButton(QStringLiteral("Select"), page);
    btnSelect->setObjectName(QStringLiteral("btnSelect"));
    // Matches the initial item "Documents Folder"; popDefaultFileLoc_Change enables the button
    // when "Other" is chosen.
    btnSelect->setEnabled(false);
    labDefFileLoc = label(page, QStringLiteral(" "), 9);
    labDefFileLoc->setObjectName(QStringLiteral("labDefFileLoc"));
    labDefFileLoc->setToolTip(QStringLiteral("Current default file location"));
    labDefFileLoc->setWordWrap(true);
    labDefFileLoc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for two wrapped lines of the 9 point font plus two pixels. The fixed height keeps the
    // page from shifting when a longer path is shown, so it must be worked out after the font is
    // set.
    labDefFileLoc->setFixedHeight(2 * labDefFileLoc->fontMetrics().lineSpacing() + 2);

    grid->addWidget(chkHideWheels, 0, 0, 1, 2);
    grid->addWidget(chkSort, 0, 2, 1, 2);
    grid->addWidget(chkIntegralBrowser, 1, 0, 1, 4);
    grid->addWidget(chkRememberWin, 2, 0, 1, 4);
    grid->addWidget(chkHideAlerts, 3, 0, 1, 4);
    grid->addWidget(chkInetAlert, 4, 0, 1, 4);
    labelled(grid, 5, QStringLiteral("Remote Database:"), popDBLoc);
    grid->addWidget(label(page, QStringLiteral("Default File Location:")), 6, 0, 1, 2);
    grid->addWidget(popDefaultFileLoc, 7, 0, 1, 2);
    grid->addWidget(btnSelect, 7, 2);
    grid->addWidget(labDefFileLoc, 8, 0, 1, 3);
    grid->addWidget(helpButton(page, 0), 8, 3, Qt::AlignRight | Qt::AlignBottom);
    // The empty row 9 takes the spare height and keeps the controls together at the top.
    grid->setRowStretch(9, 1);
    grid->setColumnStretch(3, 1);
    return page;
}

QWidget *frmPreferences::buildAnalysisPage()
{
    auto *page = new QWidget;
    auto *grid = pageGrid(page);
    chkRing = check(page, "chkRing", QStringLiteral("Ring on Suggestion Completion"));
    // These captions are for reading only. What is stored comes from GetSeparator by position, and
    // separatorItem maps it back, so this order has to agree with both; the dash, for example, is
    // item 4.
    popNumSep = popup(page, "popNumSep",
                      {QStringLiteral("[space]"), QStringLiteral("[tab]"), QStringLiteral("/ [slash]"),
                       QStringLiteral("\\ [backslash]"), QStringLiteral("- [dash]"), QStringLiteral(", [comma]"),
                       QStringLiteral(": [colon]"), QStringLiteral("; [semicolon]"), QStringLiteral("& [ampersand]"),
                       QStringLiteral("~ [tilde]"), QStringLiteral("@ [asperand]"), QStringLiteral("! [bang]"),
                       QStringLiteral(". [period]"), QStringLiteral("* [asterisk]"), QStringLiteral("| [pipe]"),
                       QStringLiteral("' [apostrophe]")},
                      4);
    popNumSep->setToolTip(QStringLiteral("Choose separator between number suggestions"));
    // The position selects an entry of precisionMasks(), so the seven items must keep the order of
    // that list. The initial 2 is "3 decimal places".
    popPrecision = popup(page, "popPrecision",
                         {QStringLiteral("1 decimal place"), QStringLiteral("2 decimal places"),
                          QStringLiteral("3 decimal places"), QStringLiteral("4 decimal places"),
                          QStringLiteral("5 decimal places"), QStringLiteral("6 decimal places"),
                          QStringLiteral("1 to 3 decimal places")},
                         2);
    sliderPriority = slider(page, "sliderPriority", 1, 20, 1, 5);
    sliderPriority->setToolTip(QStringLiteral("The higher the threading priority, the faster the program will run"));
    labPriority = label(page, QStringLiteral("5 (Normal priority)"), 10);
    labPriority->setObjectName(QStringLiteral("labPriority"));
    labPriority->setAlignment(Qt::AlignCenter);
    // QSlider pulls a value outside 10 to 500 to the nearest end. A stored 5 would show as 10, and
    // pressing OK would then store 10.
    sliderIUUpdating = slider(page, "sliderIUUpdating", 10, 500, 20, 100);
    sliderIUUpdating->setToolTip(
        QStringLiteral("The slower the interface updating, the faster the program will run"));
    labIUUpdating = label(page, QStringLiteral("100"), 10);
    labIUUpdating->setObjectName(QStringLiteral("labIUUpdating"));
    labIUUpdating->setAlignment(Qt::AlignCenter);
    popLogging = popup(page, "popLogging", {QStringLiteral("None"), QStringLiteral("Normal"), QStringLiteral("Verbose")},
                       0);
    popLogging->setToolTip(QStringLiteral("Choose logging level"));

    grid->addWidget(chkRing, 0, 0, 1, 4);
    grid->addWidget(label(page, QStringLiteral("Separator:")), 1, 0);
    grid->addWidget(popNumSep, 1, 1, 1, 3);
    grid->addWidget(label(page, QStringLiteral("Precision:")), 2, 0);
    grid->addWidget(popPrecision, 2, 1, 1, 3);
    grid->addWidget(label(page, QStringLiteral("Thread Priority:")), 3, 0);
    grid->addWidget(label(page, QStringLiteral("Low"), 10), 3, 1);
    grid->addWidget(sliderPriority, 3, 2);
    grid->addWidget(label(page, QStringLiteral("High"), 10), 3, 3);
    grid->addWidget(labPriority, 4, 2);
    grid->addWidget(label(page, QStringLiteral("Interface Updating:")), 5, 0);
    grid->addWidget(label(page, QStringLiteral("Fast"), 10), 5, 1);
    grid->addWidget(sliderIUUpdating, 5, 2);
    grid->addWidget(label(page, QStringLiteral("Slow"), 10), 5, 3);
    grid->addWidget(labIUUpdating, 6, 2);
    grid->addWidget(label(page, QStringLiteral("Logging:")), 7, 0);
    grid->addWidget(popLogging, 7, 1, 1, 2);
    grid->addWidget(helpButton(page, 1), 9, 3, Qt::AlignRight | Qt::AlignBottom);
    // Row 8 holds nothing and stretches, which pushes the help button in row 9 to the bottom of
    // the page.
    grid->setRowStretch(8, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

QWidget *frmPreferences::buildAutoPage()
{
    auto *page = new QWidget;
    auto *grid = pageGrid(page);
    chkShowTips = check(page, "chkShowTips", QStringLiteral("Show Tips on Startup"));
    chkAutoSave = check(page, "chkAutoSave", QStringLiteral("Auto-save Suggestions"));
    // Stored by position, daily being 0 and quarterly 4. With a stored 7, choose() changes
    // nothing, so a newly opened window shows the initial "fortnightly" and OK stores 2.
    popCheckInterval = popup(page, "popCheckInterval",
                             {QStringLiteral("daily"), QStringLiteral("weekly"), QStringLiteral("fortnightly"),
                              QStringLiteral("monthly"), QStringLiteral("quarterly")},
                             2);
    popConflict = popup(page, "popConflict", {QStringLiteral("Append"), QStringLiteral("Overwrite")}, 1);

    grid->addWidget(chkShowTips, 0, 0, 1, 3);
    grid->addWidget(chkAutoSave, 1, 0, 1, 3);
    labelled(grid, 2, QStringLiteral("Check for Updates:"), popCheckInterval);
    labelled(grid, 3, QStringLiteral("On Conflict:"), popConflict);
    grid->addWidget(helpButton(page, 2), 5, 2, Qt::AlignRight | Qt::AlignBottom);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

QWidget *frmPreferences::buildTimeDatePage()
{
    auto *page = new QWidget;
    auto *grid = pageGrid(page);
    auto *GroupBox1 = new QGroupBox(QStringLiteral("Calendar"), page);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    chkShowExtra = check(GroupBox1, "chkShowExtra", QStringLiteral("Show Extraneous Days"));
    // The position is stored as it is, so Sunday is 0 and Saturday is 6.
    popFirstDay = popup(GroupBox1, "popFirstDay",
                        {QStringLiteral("Sunday"), QStringLiteral("Monday"), QStringLiteral("Tuesday"),
                         QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
                         QStringLiteral("Saturday")},
                        0);
    auto *calendar = new QGridLayout(GroupBox1);
    calendar->setContentsMargins(8, 4, 8, 4);
    calendar->addWidget(chkShowExtra, 0, 0, 1, 2);
    labelled(calendar, 1, QStringLiteral("First Weekday:"), popFirstDay);
    calendar->setColumnStretch(2, 1);

    // Three date lists on this page are stored in three ways: popDateControl as its position plus
    // one, popDateFormat as the item's text, and popDateFormat1 as its plain position. Rewording
    // an item of popDateFormat therefore changes the stored value, while in the other two only the
    // order counts.
    popDateControl = popup(page, "popDateControl",
                           {QStringLiteral("MM/DD/YY"), QStringLiteral("DD/MM/YY"), QStringLiteral("YYYY-MM-DD")}, 0);
    popDateFormat = popup(page, "popDateFormat",
                          {QStringLiteral("MM/DD/YY"), QStringLiteral("DD/MM/YY"), QStringLiteral("YY/MM/DD"),
                           QStringLiteral("MM/YY/DD"), QStringLiteral("DD/YY/MM"), QStringLiteral("YY/DD/MM")},
                          0);
    popTimeFormat = popup(page, "popTimeFormat", {QStringLiteral("AM/PM"), QStringLiteral("24 Hour")}, 0);
    popDateFormat1 = popup(page, "popDateFormat1",
                           {QStringLiteral("Abbreviated"), QStringLiteral("Long"), QStringLiteral("Short"),
                            QStringLiteral("SQL")},
                           0);
    popDateFormat1->setToolTip(QStringLiteral("Preferred date format"));
    // Starts empty and is filled by ShowDateFormatExample, from SetControls and on each change of
    // popDateFormat1.
    labExample = label(page, QString(), 10);
    labExample->setObjectName(QStringLiteral("labExample"));
    labExample->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    grid->addWidget(GroupBox1, 0, 0, 1, 3);
    labelled(grid, 1, QStringLiteral("Interface Format:"), popDateControl);
    labelled(grid, 2, QStringLiteral("Port Format:"), popDateFormat);
    labelled(grid, 3, QStringLiteral("Time Format:"), popTimeFormat);
    labelled(grid, 4, QStringLiteral("Display Format:"), popDateFormat1);
    grid->addWidget(labExample, 5, 0, 1, 3);
    grid->addWidget(helpButton(page, 3), 7, 2, Qt::AlignRight | Qt::AlignBottom);
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

QWidget *frmPreferences::buildMiscPage()
{
    auto *page = new QWidget;
    auto *grid = pageGrid(page);
    auto *GroupBox2 = new QGroupBox(QStringLiteral("Microsoft Excel Export"), page);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    chkColor = check(GroupBox2, "chkColor", QStringLiteral("Color Alternate Rows"));
    // The position is stored as the shading colour, while the swatch looks the colour up by the
    // item's text. A new item therefore needs a name that GetColor knows, and adding it in the
    // middle would shift the meaning of stored positions.
    popColor = popup(GroupBox2, "popColor",
                     {QStringLiteral("Gold"), QStringLiteral("Light Blue"), QStringLiteral("Light Gray"),
                      QStringLiteral("Mauve"), QStringLiteral("Pale Green"), QStringLiteral("Peach"),
                      QStringLiteral("Periwinkle"), QStringLiteral("Plum"), QStringLiteral("Slate Gray"),
                      QStringLiteral("Thistle"), QStringLiteral("Yellow")},
                     4);
    // Has to follow popColor, whose pointer it keeps.
    canColor = new ColorSwatch(popColor, GroupBox2);
    canColor->setObjectName(QStringLiteral("canColor"));
    canColor->setFixedSize(18, 18);
    chkHeader = check(GroupBox2, "chkHeader", QStringLiteral("Header Row"), QStringLiteral("First row as field headers"));
    chkColumn = check(GroupBox2, "chkColumn", QStringLiteral("Number Column"),
                      QStringLiteral("First column as line numbers"));
    popExcelDate = popup(GroupBox2, "popExcelDate",
                         {QStringLiteral("MM/DD/YYYY"), QStringLiteral("MM/YYYY/DD"), QStringLiteral("DD/MM/YYYY"),
                          QStringLiteral("DD/YYYY/MM"), QStringLiteral("YYYY/DD/MM"), QStringLiteral("YYYY/MM/DD"),
                          QStringLiteral("SQL Date"), QStringLiteral("Excel Serial Date")},
                         0);
    auto *excel = new QGridLayout(GroupBox2);
    excel->setContentsMargins(8, 2, 8, 4);
    excel->setVerticalSpacing(2);
    excel->addWidget(chkColor, 0, 0);
    excel->addWidget(popColor, 0, 1);
    excel->addWidget(canColor, 0, 2);
    excel->addWidget(chkHeader, 1, 0);
    excel->addWidget(chkColumn, 1, 1, 1, 2);
    excel->addWidget(label(GroupBox2, QStringLiteral("Export Date As:")), 2, 0);
    excel->addWidget(popExcelDate, 2, 1, 1, 2);
    excel->setColumnStretch(3, 1);

    // These two lists fill themselves and start with nothing selected; SetControls makes the
    // selection from the stored colour names.
    popBackground = new popCol(page);
    popBackground->setObjectName(QStringLiteral("popBackground"));
    popForeground = new popCol(page);
    popForeground->setObjectName(QStringLiteral("popForeground"));
    popTextSize = popup(page, "popTextSize",
                        {QStringLiteral("System"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
                         QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("15"), QStringLiteral("16"),
                         QStringLiteral("17"), QStringLiteral("18")},
                        0);

    // Tighter than the 4 pixels pageGrid sets, as this page has to fit a tall group box and three
    // more rows into the same fixed window.
    grid->setVerticalSpacing(2);
    grid->addWidget(GroupBox2, 0, 0, 1, 3);
    labelled(grid, 1, QStringLiteral("Scripting Lab Source Code Background:"), popBackground);
    labelled(grid, 2, QStringLiteral("Scripting Lab Source Code Foreground:"), popForeground);
    labelled(grid, 3, QStringLiteral("Scripting Lab Source Code Text Size:"), popTextSize);
    grid->addWidget(helpButton(page, 4), 4, 2, Qt::AlignRight | Qt::AlignBottom);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

// Copies the settings into the controls and writes nothing back. It runs when the window is built
// and again after a reset, so it cannot count on the controls still having their initial items.
void frmPreferences::SetControls()
{
    GlobalModule::Trap("2D9", [&] {
        using namespace PreferenceChoices;
        const Settings &s = GlobalModule::settings;
        chkShowTips->setChecked(s.ShowTips);
        chkAutoSave->setChecked(s.AutoSave);
        chkSort->setChecked(s.AutoSort);
        chkInetAlert->setChecked(s.InetAlert);
        chkRememberWin->setChecked(s.RememberWinSize);
        chkRing->setChecked(s.Ring);
        chkHideWheels->setChecked(s.HideWheels);
        chkShowExtra->setChecked(s.DisplayExtraneous);
        chkHideAlerts->setChecked(s.HideAlerts);
        chkIntegralBrowser->setChecked(s.UseIntegralBrowser);

        setDefaultFileLocation();

        // Any value other than "APPEND", in exactly this case, shows as Overwrite, and OK then
        // stores "OVERWRITE".
        popConflict->setCurrentIndex(s.Conflict == QLatin1String("APPEND") ? 0 : 1);
        choose(popCheckInterval, s.UpdateCheckInterval);
        choose(popDateFormat, popDateFormat->findText(s.DateFormat, Qt::MatchExactly | Qt::MatchCaseSensitive));
        // A value that is neither "12" nor "24" gives -1, which choose() ignores.
        choose(popTimeFormat, s.TimeFormat == QLatin1String("12") ? 0 : s.TimeFormat == QLatin1String("24") ? 1 : -1);
        choose(popFirstDay, s.FirstDay);
        choose(popPrecision, precisionItem(s.Precision));
        choose(popNumSep, separatorItem(s.SugNumSeparator));
        // Any number but 0 counts as the mirror: a stored 3 selects item 1, and OK stores 1.
        popDBLoc->setCurrentIndex(s.iPathVal != 0 ? 1 : 0);
        choose(popLogging, s.Logging);
        sliderIUUpdating->setValue(s.IUUpdating);
        sliderPriority->setValue(s.ThreadPriority);
        choose(popDateFormat1, s.PreferredDate);
        // The setting counts from 1 and the list from 0, so a stored 3 selects item 2,
        // "YYYY-MM-DD". A stored 0 becomes -1 and leaves the list alone.
        choose(popDateControl, s.DateControlFormat - 1);

        // Needed although the list has a change handler: if the stored format is 0, the list
        // already stands at 0, no signal is raised and the example would stay empty.
        ShowDateFormatExample();

        // A negative item means that rows are not shaded. The box is then unticked, and choose()
        // leaves the colour list on the item it had.
        const int shading = shadingItem(s.ExcelCol);
        chkColor->setChecked(shading >= 0);
        choose(popColor, shading);
        chkHeader->setChecked(s.ExcelRows);
        chkColumn->setChecked(s.ExcelColumns);
        choose(popExcelDate, s.ExcelDateStyle);
        popBackground->setCurrentIndex(GetColorIndex(s.SLBackground));
        popForeground->setCurrentIndex(GetColorIndex(s.SLForeground));
        choose(popTextSize, textSizeItem(s.SLTextSize));

        // The reactions follow a control also when it is set here; Qt tells only of real
        // changes, so they run once more now.
        sliderPriority_ValueChanged();
        sliderIUUpdating_ValueChanged();
        popColor_Change();
    });
}

// The setting holds "desktop", "documents" or the path of a folder. Besides selecting the list
// item, this sets FileLoc, the folder that "Other" would store and where the folder chooser
// starts.
void frmPreferences::setDefaultFileLocation()
{
    const QString &location = GlobalModule::settings.DefaultFileLoc;
    QString folder;
    if (location == QLatin1String("desktop")) {
        popDefaultFileLoc->setCurrentIndex(0);
        folder = Locations::desktop();
    } else if (location == QLatin1String("documents")) {
        popDefaultFileLoc->setCurrentIndex(1);
        folder = Locations::dataFolder();
    } else {
        popDefaultFileLoc->setCurrentIndex(2);
        // A folder deleted since it was chosen stands for the data folder.
        const QFileInfo chosen(location);
        // A relative path is turned down as well, because it would be resolved against whatever
        // the current directory happens to be.
        folder = chosen.isAbsolute() && chosen.isDir() ? location : Locations::dataFolder();
    }
    // Called directly because setCurrentIndex raises no signal when the item was selected already.
    popDefaultFileLoc_Change();
    // If the folder does not exist, FileLoc and the label both keep their former values, so the
    // two stay in step.
    if (QFileInfo(folder).isDir()) {
        FileLoc = QDir(folder).absolutePath();
        labDefFileLoc->setText(QDir::toNativeSeparators(FileLoc));
    }
}

void frmPreferences::ShowDateFormatExample()
{
    GlobalModule::Trap("033",
                       [&] { labExample->setText(PreferenceChoices::dateExample(popDateFormat1->currentIndex())); });
}

int frmPreferences::GetColorIndex(const QString &name)
{
    return PreferenceChoices::colorIndex(name);
}

// The folder chooser is offered for "Other" alone, item 2, the one item for which storeSettings
// reads FileLoc.
void frmPreferences::popDefaultFileLoc_Change()
{
    btnSelect->setEnabled(popDefaultFileLoc->currentIndex() == 2);
}

void frmPreferences::popDateFormat1_Change()
{
    ShowDateFormatExample();
}

// Schedules a repaint, in which the swatch reads the list's new text.
void frmPreferences::popColor_Change()
{
    canColor->update();
}

// Changes the caption only; the priority setting itself waits for storeSettings.
void frmPreferences::sliderPriority_ValueChanged()
{
    GlobalModule::Trap("14F", [&] { labPriority->setText(PreferenceChoices::priorityCaption(sliderPriority->value())); });
}

void frmPreferences::sliderIUUpdating_ValueChanged()
{
    labIUUpdating->setText(QString::number(sliderIUUpdating->value()));
}

void frmPreferences::btnSelect_Action()
{
    GlobalModule::Trap("185", [&] {
        FileRequest request;
        request.title = QStringLiteral("Select Default File Location");
        request.prompt = request.title;
        request.initialFolder = FileLoc;
        const std::optional<QString> folder = Prompt::get().chooseFolder(request);
        // An empty optional or an empty path means no folder was chosen, and FileLoc, label and
        // unsaved state remain untouched.
        if (!folder || folder->isEmpty())
            return;
        // FileLoc keeps Qt's forward slashes, the form that is stored; the label alone shows the
        // platform's separators.
        FileLoc = QDir(*folder).absolutePath();
        labDefFileLoc->setText(QDir::toNativeSeparators(FileLoc));
        // A folder chosen is a value not applied yet, as a typed one is: closing asks about it.
        m_typed->changedBeyondFields();
    });
}

// Saves by way of m_typed, which was given storeSettings in the constructor, so that object learns
// the outcome too. Calling storeSettings directly would bypass it, and its record of unapplied
// values would not be told.
void frmPreferences::btnOK_Action()
{
    // After a failure the window stays open with what the user chose.
    if (m_typed->apply())
        close();
}

// Copies the controls into the settings in memory and makes the open parts of the program follow.
// The result turns true on the last line of the block, so leaving it early reports false and
// btnOK_Action keeps the window open.
bool frmPreferences::storeSettings()
{
    bool stored = false;
    GlobalModule::Trap("2D8", [&] {
        Settings &s = GlobalModule::settings;
        s.ShowTips = chkShowTips->isChecked();
        s.AutoSave = chkAutoSave->isChecked();
        s.AutoSort = chkSort->isChecked();
        s.RememberWinSize = chkRememberWin->isChecked();
        s.Ring = chkRing->isChecked();
        s.UseIntegralBrowser = chkIntegralBrowser->isChecked();

        switch (popDefaultFileLoc->currentIndex()) {
        case 0:
            s.DefaultFileLoc = QStringLiteral("desktop");
            break;
        case 2:
            // FileLoc may hold a folder the user never picked here. With "desktop" stored, it is
            // the desktop's path, so switching to "Other" and pressing OK without Select stores
            // that path. If it is empty, "documents" is stored.
            s.DefaultFileLoc = FileLoc.isEmpty() ? QStringLiteral("documents") : FileLoc;
            break;
        // Takes "Documents Folder", item 1, and also the -1 of a list without a selection.
        default:
            s.DefaultFileLoc = QStringLiteral("documents");
            break;
        }

        s.Conflict = popConflict->currentIndex() == 0 ? QStringLiteral("APPEND") : QStringLiteral("OVERWRITE");
        s.UpdateCheckInterval = popCheckInterval->currentIndex();
        s.HideAlerts = chkHideAlerts->isChecked();
        s.InetAlert = chkInetAlert->isChecked();
        s.DateFormat = popDateFormat->currentText();
        s.TimeFormat = popTimeFormat->currentIndex() == 0 ? QStringLiteral("12") : QStringLiteral("24");
        // Read before the next line overwrites it, so that the wheels are rebuilt further down
        // only if the choice really changed.
        const bool hideWheelsBefore = s.HideWheels;
        s.HideWheels = chkHideWheels->isChecked();
        s.DisplayExtraneous = chkShowExtra->isChecked();
        s.FirstDay = popFirstDay->currentIndex();

        // There may be no main window registered, in which case this part is skipped. The calls
        // take no values, so the calendar and wheel settings have to be assigned before them.
        if (MainWindowHooks *main = MainWindowHooks::registered()) {
            main->applyCalendarSettings();
            if (s.HideWheels != hideWheelsBefore)
                main->applyWheelSettings();
        }
        CalendarWeek::ApplyEverywhere();

        s.ThreadPriority = sliderPriority->value();
        s.Precision = PreferenceChoices::precisionMasks().value(popPrecision->currentIndex());
        s.iPathVal = popDBLoc->currentIndex();
        // Takes no argument, so iPathVal must hold the new choice by now.
        GlobalModule::SetIPath();
        s.PreferredDate = popDateFormat1->currentIndex();
        // Undoes the minus one in SetControls: item 0 is stored as 1. The assignment has to
        // precede applyPreferredFormat, which is passed no format.
        s.DateControlFormat = popDateControl->currentIndex() + 1;
        DateControl::applyPreferredFormat();
        s.Logging = popLogging->currentIndex();
        s.IUUpdating = sliderIUUpdating->value();
        s.SugNumSeparator = GlobalModule::GetSeparator(popNumSep->currentIndex());
        // The eleven colours give 0 to 10, which fits the 8-bit field, and -1 stands for no
        // shading. Ticked with "Peach" stores 5; unticked stores -1 whatever the list shows, so
        // the colour is not remembered.
        s.ExcelCol = chkColor->isChecked() ? std::int8_t(popColor->currentIndex()) : std::int8_t(-1);
        s.ExcelRows = chkHeader->isChecked();
        s.ExcelColumns = chkColumn->isChecked();
        s.ExcelDateStyle = popExcelDate->currentIndex();
        s.SLBackground = popBackground->currentText();
        s.SLForeground = popForeground->currentText();
        // Kept as text, because the list mixes "System" with the sizes "10" to "18"; textSizeItem
        // turns it back into an item.
        s.SLTextSize = popTextSize->currentText();
        stored = true;
    });
    return stored;
}

// Telling m_typed first that the changes are given up lets the close go through without the
// question about unsaved preferences.
void frmPreferences::btnCancel_Action()
{
    m_typed->dropped();
    close();
}

// Takes effect at once, without OK: the settings themselves are replaced, so Cancel afterwards
// does not bring the earlier ones back.
void frmPreferences::btnReset_Action()
{
    GlobalModule::Trap("184", [&] {
        Question question;
        question.title = QStringLiteral("Preferences");
        question.message = QStringLiteral("Reset Preferences to Factory Default?");
        question.icon = PromptIcon::Caution;
        question.actionCaption = QStringLiteral("OK");
        question.cancelCaption = QStringLiteral("Cancel");
        // Cancel is the preselected answer, so a hasty Return does not reset anything.
        question.defaultAnswer = Answer::Cancel;
        if (Prompt::ask(question) != Answer::Action)
            return;
        // The file written at quit holds the factory values then.
        const QString file = GlobalModule::PrefFilePath();
        if (QFile::exists(file))
            QFile::remove(file);
        // The order matters from here: the date controls and SetControls both need the factory
        // values in place, and m_typed is told last, once the controls show them, so that the
        // refilled values do not count as unsaved changes.
        GlobalModule::ApplyFactoryPreferences();
        DateControl::applyPreferredFormat();
        SetControls();
        m_typed->shown();
        Prompt::message(QStringLiteral("Preferences have been reset to the Factory Defaults."));
    });
}

void frmPreferences::bevHelp_Action(int index)
{
    // Guards the table lookup, whose five entries are numbered 0 to 4; any other index does
    // nothing.
    if (index >= 0 && index < 5)
        GlobalModule::InvokeHelp(QLatin1String(kHelpPages[index]));
}

void frmPreferences::keyPressEvent(QKeyEvent *event)
{
    // A tool window is no dialog: Return reaches its OK button here.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Going through click() runs the same path as the mouse, btnOK_Action included, and does
        // nothing while the button is disabled. Key_Enter above is the key on the numeric keypad.
        btnOK->click();
        return;
    default:
        // Other keys must be passed on, or the handling in the base class would be lost.
        ToolWindow::keyPressEvent(event);
    }
}
