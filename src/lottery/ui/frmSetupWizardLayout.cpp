// The wizard's window and its eleven pages, as they stand before the wizard opens.

#include "lottery/ui/frmSetupWizard.h"

#include "core/DataService.h"
#include "core/ui/Picture.h"
#include "lottery/LotteryDefinition.h"
#include "platform/HttpClient.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

namespace {

// Widgets are placed by hand in fixed coordinates, with no layouts, so this width is both that of
// PagePanel1 and the base for right-aligned and full-width items on each page. A change here must
// still fit the window: the panel starts at x 287, and 287 + 344 = 631 of 653.
constexpr int kPageWidth = 344;
// Measured from the top of a page, which is 325 high. The tallest item of the row, the help
// button, starts 3 above it and is 28 high, so it ends at 297 + 28 = 325, exactly the page's lower
// edge.
constexpr int kRowY = 300; // the bottom row of buttons

// The parent owns the label, so callers that need it only at build time can drop the result. The
// object name is its only handle then.
QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &geometry, bool wrap = false)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    l->setWordWrap(wrap);
    // Wrapped text starts at the top of its rectangle, so a short paragraph in a tall box stays
    // close to what stands above it. Single lines are centred vertically to line up with the menu
    // beside them.
    l->setAlignment(Qt::AlignLeft | (wrap ? Qt::AlignTop : Qt::AlignVCenter));
    return l;
}

// Works on a copy of the label's font and sets it back, since a font can't be changed in place.
// Bold and italic are both overwritten; a `points` of 0 keeps the size the label already has.
void styleLabel(QLabel *l, bool bold, bool italic, int points = 0)
{
    QFont font = l->font();
    font.setBold(bold);
    font.setItalic(italic);
    if (points > 0)
        font.setPointSize(points);
    l->setFont(font);
}

// The menu comes back empty; filling it and choosing an entry is left to the caller.
QComboBox *popup(QWidget *parent, const char *name, const QRect &geometry, const QString &tip)
{
    auto *p = new QComboBox(parent);
    p->setObjectName(QLatin1String(name));
    p->setGeometry(geometry);
    p->setToolTip(tip);
    return p;
}

// A menu of the numbers from `first` to `last`, with `selected` chosen.
QComboBox *numberPopup(QWidget *parent, const char *name, const QRect &geometry, const QString &tip, int first,
                       int last, int selected)
{
    QComboBox *p = popup(parent, name, geometry, tip);
    for (int i = first; i <= last; ++i)
        p->addItem(QString::number(i));
    // The index counts from `first`, so the chosen number has to lie between `first` and `last`.
    // For 48 in a menu of 2 to 99 this is index 48 - 2 = 46.
    p->setCurrentIndex(selected - first);
    return p;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QRect &geometry,
                    const QString &tip)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(geometry);
    b->setToolTip(tip);
    // In a QDialog push buttons are auto-default unless told otherwise, and Enter would then press
    // whichever one Qt picked. With this off, only a button given setDefault() answers Enter as
    // the dialog's default.
    b->setAutoDefault(false);
    return b;
}

// Being a QChar, it makes `dq + QLatin1String(...)` a QString concatenation; a plain char literal
// or C string would not combine that way.
const QChar dq = u'"';

QString quoted(const char *word)
{
    return dq + QLatin1String(word) + dq;
}

} // namespace

// Makes what stays put while the pages change: the picture, the stack of pages and the HTTP
// object, all children of the dialog. It has to run before buildPages(), which adds its pages to
// PagePanel1.
void frmSetupWizard::buildFrame()
{
    setObjectName(QStringLiteral("frmSetupWizard"));
    setWindowTitle(QStringLiteral("Lottery Setup Wizard"));
    // Replaces the whole set of window flags. CustomizeWindowHint drops the default decorations,
    // so only those named here are asked for: a title and a close button, with no minimise or
    // maximise button. Qt::Window makes it a window of its own even when it has a parent.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Fixed, because nothing inside would move or grow with the window. The picture and the page
    // panel both run from y 18 to 343, which leaves 20 below them.
    setFixedSize(653, 363);

    ImageWell2 = new QLabel(this);
    ImageWell2->setObjectName(QStringLiteral("ImageWell2"));
    ImageWell2->setGeometry(20, 18, 250, 325);
    ImageWell2->setAlignment(Qt::AlignCenter);
    ImageWell2->setPixmap(Picture(QStringLiteral("LSW")).pixmap(QSize(250, 325)));

    PagePanel1 = new QStackedWidget(this);
    PagePanel1->setObjectName(QStringLiteral("PagePanel1"));
    PagePanel1->setGeometry(287, 18, kPageWidth, 325);

    HTTPSock = new HttpGet(this);
    HTTPSock->setObjectName(QStringLiteral("HTTPSock"));
}

// `back` and `next` are slots in btnBack and btnNext, not page numbers, and a negative value
// leaves that button out. Slots and pages do not run in step: page 4 uses Back 8 and Next 7, while
// page 9 uses Back 7. Over all the pages each slot must be given once, or a later call would
// overwrite the pointer to an earlier button.
void frmSetupWizard::addBottomRow(QWidget *page, int pageNumber, int back, int next)
{
    auto *help = new QToolButton(page);
    // Page 10 takes the name and slot 11, so bevHelp[10] stays null and a loop over the array has
    // to skip it. Pages 0 to 9 use their own number.
    help->setObjectName(QStringLiteral("bevHelp%1").arg(pageNumber == 10 ? 11 : pageNumber));
    help->setGeometry(kPageWidth - 28, kRowY - 3, 28, 28);
    help->setIcon(Picture(QStringLiteral("help")));
    help->setIconSize(QSize(24, 24));
    help->setAutoRaise(true);
    // Keeps the help button out of the Tab order and lets a click on it leave the focus in the
    // field being filled in.
    help->setFocusPolicy(Qt::NoFocus);
    help->setToolTip(QStringLiteral("Invoke help system"));
    bevHelp.at(std::size_t(pageNumber == 10 ? 11 : pageNumber)) = help;

    // Indexed by Back slot, not by page: entry 7 is the tip on the summary page, and entry 8 the
    // one on page 4.
    static const char *const kBackTips[9] = {"Back to previous page",   "Back to previous screen",
                                             "Back to previous window", "Back to previous window",
                                             "Back to previous window", "Back to previous window",
                                             "Back to previous window", "Go back and change window",
                                             "Back to previous window"};
    if (back >= 0)
        btnBack.at(std::size_t(back)) = button(page, "", QStringLiteral("< Back"), QRect(82, kRowY, 80, 20),
                                               QLatin1String(kBackTips[back]));
    if (next >= 0)
        btnNext.at(std::size_t(next)) =
            button(page, "", QStringLiteral("Next >"), QRect(172, kRowY, 80, 20),
                   next == 0 ? QStringLiteral("Continue to next page") : QStringLiteral("Continue to next window"));
    // The object name is built from the same slot number as the array index, so btnBack[8] is
    // named "btnBack8". Anything that looks buttons up by name depends on the two agreeing.
    if (back >= 0)
        btnBack.at(std::size_t(back))->setObjectName(QStringLiteral("btnBack%1").arg(back));
    if (next >= 0)
        btnNext.at(std::size_t(next))->setObjectName(QStringLiteral("btnNext%1").arg(next));
}

// The page is created without a parent and belongs to nobody until buildPages() adds it to
// PagePanel1, which then owns it and its children. Its members are set here, so they must not be
// used earlier.
QWidget *frmSetupWizard::buildPage0()
{
    auto *page = new QWidget;
    labQuestion0 = label(page, "labQuestion0",
                         QStringLiteral("First, check to see if the lottery you want to setup has already been "
                                        "defined. Do you see your lottery on this list?"),
                         QRect(0, 0, kPageWidth, 46), true);
    StaticText36 = label(page, "StaticText36", QStringLiteral("Locale:"), QRect(0, 52, 90, 24));
    popLocale = popup(page, "popLocale", QRect(kPageWidth - 247, 52, 247, 24),
                      QStringLiteral("Choose country, state or province for which this lottery is played"));
    labLotteryName = label(page, "labLotteryName", QStringLiteral("Lottery:"), QRect(0, 82, 90, 24));
    // Neither menu has entries yet. The lottery menu, its caption and the Yes button start
    // disabled, which leaves the locale, Refresh, No and help as the usable controls of the page
    // as built.
    labLotteryName->setEnabled(false);
    popLotteryName = popup(page, "popLotteryName", QRect(kPageWidth - 247, 82, 247, 24),
                           QStringLiteral("Select the lottery that you want to setup"));
    popLotteryName->setEnabled(false);
    // The second paragraph is chosen once, while the page is built, by whether a data service is
    // set up. A change of that setting afterwards does not reach this text.
    labExample0 = label(page, "labExample0",
                        QStringLiteral("If you see your locale and your lottery from this list, select it and "
                                       "click the ") +
                            quoted("Yes") +
                            QStringLiteral(" button. Otherwise, click the ") + quoted("No") +
                            QStringLiteral(" button to setup your lottery as a custom lottery.\n\n") +
                            // Without a data service there is nothing to refresh the list from.
                            (GlobalModule::DataServiceSetUp()
                                 ? QStringLiteral("IMPORTANT: If you do not see your lottery on this list, please "
                                                  "click the ") +
                                       quoted("Refresh") +
                                       QStringLiteral(" button, below, to refresh the lottery list with current, new "
                                                      "and updated lotteries.\n")
                                 : QStringLiteral("This list is the one that came with Quorvane: this copy has no "
                                                  "data service to refresh it from.\n")),
                        QRect(0, 112, kPageWidth, 152), true);
    styleLabel(labExample0, false, false, 10);
    labStatus = label(page, "labStatus", QString(), QRect(0, 268, kPageWidth, 22));
    styleLabel(labStatus, false, true, 10);

    // Both slots are left out, so this adds the help button alone; the page has its own three
    // buttons in place of Back and Next.
    addBottomRow(page, 0, -1, -1);
    btnRefresh = button(page, "btnRefresh", QStringLiteral("Refresh"), QRect(10, kRowY, 72, 20),
                        QStringLiteral("Refresh lottery list"));
    // button() has switched auto-default off, so the default has to be set explicitly. It makes
    // Enter on this page press Refresh.
    btnRefresh->setDefault(true);
    btnYes = button(page, "btnYes", QStringLiteral("Yes"), QRect(92, kRowY, 72, 20),
                    QStringLiteral("Setup as a ") + quoted("built-in") + QStringLiteral(" lottery"));
    btnYes->setEnabled(false);
    btnNo = button(page, "btnNo", QStringLiteral("No"), QRect(174, kRowY, 72, 20),
                   QStringLiteral("Set up as a ") + quoted("custom") + QStringLiteral(" lottery"));
    // Each call puts its second widget right after its first, so the calls build a chain and must
    // stay in this order. Both widgets of a call must share a window, which holds here because
    // they are all children of `page`.
    setTabOrder(popLocale, popLotteryName);
    setTabOrder(popLotteryName, btnRefresh);
    setTabOrder(btnRefresh, btnYes);
    setTabOrder(btnYes, btnNo);
    return page;
}

// Gives pages 1 to 8 their common head: a bold title and a wrapped question. The caller adds the
// controls, the bottom row and the page itself to PagePanel1; until that last step the widget has
// no owner. Title and question are kept in no member, so the names passed in are the way to find
// them later.
QWidget *frmSetupWizard::buildQuestionPage(int page, const QString &title, const QString &question,
                                           const char *titleName, const char *questionName)
{
    auto *widget = new QWidget;
    widget->setObjectName(QStringLiteral("page%1").arg(page));
    styleLabel(label(widget, titleName, title, QRect(0, 0, kPageWidth, 22)), true, false);
    label(widget, questionName, question, QRect(0, 28, kPageWidth, 52), true);
    return widget;
}

// A page's index in PagePanel1 comes from the order of the addWidget() calls, so the pages have to
// be added strictly from 0 to 10. Inserting or moving one shifts the number of every page after
// it.
void frmSetupWizard::buildPages()
{
    PagePanel1->addWidget(buildPage0());

    // Page 1: the name.
    QWidget *p1 = buildQuestionPage(1, QStringLiteral("Lottery Name"),
                                    QStringLiteral("Enter a unique name for the lottery you want to setup."),
                                    "labTitle1", "labQuestion1");
    txtLotteryName = new QLineEdit(p1);
    txtLotteryName->setObjectName(QStringLiteral("txtLotteryName"));
    txtLotteryName->setGeometry(0, 86, 284, 24);
    // The line edit itself enforces the limit, for typed and pasted text alike.
    txtLotteryName->setMaxLength(40);
    txtLotteryName->setToolTip(QStringLiteral("Enter a unique name for this lottery"));
    label(p1, "labExample1",
          QStringLiteral("Examples: ") + quoted("Powerball") + QStringLiteral(", ") +
              quoted("Indiana Lucky 5 Evening") + QStringLiteral(", ") + quoted("Michigan Daily 3") +
              QStringLiteral(
                  ", and so on.\n\nUse letters, digits and blanks; the only punctuation allowed is the "
                  "hyphen (") +
              quoted("-") + QStringLiteral("), the apostrophe (") + quoted("'") +
              QStringLiteral(") and parentheses (") + quoted("(") + QStringLiteral(" and ") + quoted(")") +
              QStringLiteral(")."),
          QRect(0, 124, kPageWidth, 150), true);
    addBottomRow(p1, 1, 0, 0);
    // The name field starts empty, so there is nothing to go on with yet. This must follow
    // addBottomRow(), which creates the button; before that the slot is null.
    btnNext[0]->setEnabled(false);
    PagePanel1->addWidget(p1);

    // Page 2: the type.
    QWidget *p2 = buildQuestionPage(2, QStringLiteral("Lottery Type"),
                                    QStringLiteral("There are several types of lotteries. Choose the type that "
                                                   "describes the lottery you want to setup."),
                                    "labTitle2", "labQuestion2");
    popLotteryType = popup(p2, "popLotteryType", QRect(0, 86, 249, 24), QStringLiteral("Choose lottery type"));
    // Adding to an empty menu makes its first entry the current one, so the type at the head of
    // LotteryTypes::entryTexts() is preselected.
    popLotteryType->addItems(LotteryTypes::entryTexts());
    labExample2 = label(p2, "labExample2",
                        QStringLiteral("This type of lottery draws non-repeating balls from one pool. You play the "
                                       "same number of balls as is drawn. An example is Hoosier Lotto, where six "
                                       "balls are drawn from a single pool of balls, numbered 1 to 48. The player "
                                       "picks six numbers."),
                        QRect(0, 120, kPageWidth, 170), true);
    addBottomRow(p2, 2, 1, 1);
    PagePanel1->addWidget(p2);

    // Page 3: numbers drawn.
    QWidget *p3 = buildQuestionPage(3, QStringLiteral("Numbers Drawn"),
                                    QStringLiteral("How many numbers are drawn? If it is a bonus lottery or a lottery "
                                                   "with extra numbers, include the bonus number or extra numbers."),
                                    "labTitle3", "labQuestion3");
    // An 80 wide menu centred on the page: x = (344 - 80) / 2 = 132. It offers 1 to 24 with 6
    // chosen, at index 5.
    popNumbersDrawn = numberPopup(p3, "popNumbersDrawn", QRect((kPageWidth - 80) / 2, 90, 80, 24),
                                  QStringLiteral("Choose numbers drawn"), 1, 24, 6);
    label(p3, "labExample3",
          QStringLiteral("For example, America's Powerball chooses five numbers from 1 to 59, plus a bonus number; in "
                         "this case, you would choose ") +
              quoted("6") +
              QStringLiteral(". Another example, Indiana's Lucky 5 chooses five numbers from 1 to 36, so you would "
                             "choose ") +
              quoted("5") + QStringLiteral("."),
          QRect(0, 128, kPageWidth, 150), true);
    addBottomRow(p3, 3, 2, 2);
    PagePanel1->addWidget(p3);

    // Page 4: numbers played.
    QWidget *p4 = buildQuestionPage(4, QStringLiteral("Numbers Played"),
                                    QStringLiteral("How many numbers are played (by the player)?"), "StaticText27",
                                    "labQuestion8");
    popNumbersPlayed = numberPopup(p4, "popNumbersPlayed", QRect((kPageWidth - 80) / 2, 90, 80, 24),
                                   QStringLiteral("Choose numbers played by you"), 1, 24, 6);
    label(p4, "StaticText29",
          QStringLiteral("Example: Michigan Keno draws 22 numbers from 1 to 80; the player picks 10 numbers. For this "
                         "example, you would choose ") +
              quoted("10") + QStringLiteral(" here."),
          QRect(0, 128, kPageWidth, 150), true);
    // This page takes the last slot of each array, Back 8 and Next 7; the pages after it carry on
    // with slot 3.
    addBottomRow(p4, 4, 8, 7);
    PagePanel1->addWidget(p4);

    // Pages 5 to 7: the pools.
    struct PoolPage
    {
        const char *title, *question, *titleName, *questionName, *lowName, *highName, *lowCaption, *highCaption;
        // `example` may be null, and the page then shows `poolExample`, which can't sit in this
        // table of C strings because it is put together at run time.
        const char *lowTip, *highTip, *exampleName, *example;
        // Slots for addBottomRow(), with the same meaning as its `back` and `next`.
        int back, next;
        // Addresses of the dialog's member pointers, not of menus: the menus don't exist when the
        // table is filled, and the loop below stores each new one through these.
        QComboBox **low, **high;
    };
    // The order of the rows decides the page: row i becomes page 5 + i, so the main pool is page
    // 5, the bonus pool page 6 and the second bonus pool page 7.
    const PoolPage pools[3] = {
        {"Pool Size", "Choose the lowest and highest numbers drawn for the standard pool of this lottery.",
         "labTitle4", "labQuestion4", "popMinPool", "popMaxPool", "StaticText15", "StaticText16",
         "Choose lowest pool number", "Choose highest pool number", "labExample4", nullptr, 3, 3, &popMinPool,
         &popMaxPool},
        {"Bonus Number Pool Size",
         "Choose the lowest and highest numbers drawn for the bonus pool of this lottery.", "labTitle5",
         "labQuestion5", "popMinBonusPool1", "popMaxBonusPool1", "StaticText17", "StaticText18",
         "Choose lowest bonus pool number", "Choose highest bonus pool number", "labExample5",
         "Example: America's Mega Millions has a main pool of 1 to 56, but its bonus pool is 1 to 46. So, in this "
         "case, you would choose 1 for the lowest number and 46 for the highest number.",
         4, 4, &popMinBonusPool1, &popMaxBonusPool1},
        {"Bonus Number 2 Pool Size",
         "Choose the lowest and highest numbers drawn for the second bonus pool of this lottery.", "labTitle6",
         "labQuestion6", "popMinBonusPool2", "popMaxBonusPool2", "StaticText19", "StaticText20",
         "Choose lowest second bonus pool number", "Choose highest second bonus pool number", "labExample6",
         "If your lottery has two bonus numbers, drawn from two separate pools, enter the lowest and highest "
         "numbers here.",
         5, 5, &popMinBonusPool2, &popMaxBonusPool2},
    };
    const QString poolExample =
        QStringLiteral("Example: Hoosier Lotto draws six numbers between 1 and 48. So you would choose ") +
        quoted("1") + QStringLiteral(" for the Lowest Number and ") + quoted("48") +
        QStringLiteral(" for the highest number. On the other hand, Ohio Pick 3 picks 3 numbers between 0 and 9. In "
                       "this case, enter ") +
        quoted("0") + QStringLiteral(" for the Lowest Number and ") + quoted("9") +
        QStringLiteral(" for the highest number.");
    // One pass builds one pool page and adds it to the stack straight away, which keeps the
    // numbering of pages 5 to 7 intact.
    for (int i = 0; i < 3; ++i) {
        const PoolPage &pp = pools[i];
        QWidget *page = buildQuestionPage(5 + i, QLatin1String(pp.title), QLatin1String(pp.question), pp.titleName,
                                          pp.questionName);
        label(page, pp.lowCaption, QStringLiteral("Lowest Number:"), QRect(60, 86, 120, 24));
        *pp.low = numberPopup(page, pp.lowName, QRect(190, 86, 80, 24), QLatin1String(pp.lowTip), 0, 1, 1);
        // As filled here the two menus can't contradict each other: the lowest number is 0 or 1
        // and the highest starts at 2. The preselected pool is 1 to 48.
        label(page, pp.highCaption, QStringLiteral("Highest Number:"), QRect(60, 118, 120, 24));
        *pp.high = numberPopup(page, pp.highName, QRect(190, 118, 80, 24), QLatin1String(pp.highTip), 2, 99, 48);
        label(page, pp.exampleName, pp.example ? QLatin1String(pp.example) : poolExample,
              QRect(0, 154, kPageWidth, 136), true);
        addBottomRow(page, 5 + i, pp.back, pp.next);
        PagePanel1->addWidget(page);
    }

    // Page 8: days and time.
    QWidget *p8 = buildQuestionPage(8, QStringLiteral("Days and Time Drawn"),
                                    QStringLiteral("Select the day(s) of the week that the lottery has drawings."),
                                    "labTitle7", "labQuestion7");
    // Position is the day number used for chkDay and for the object names, with Sunday as 0 and
    // Saturday as 6.
    static const char *const kDays[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    for (int i = 0; i < 7; ++i) {
        auto *box = new QCheckBox(QLatin1String(kDays[i]), p8);
        box->setObjectName(QStringLiteral("chkDay%1").arg(i));
        box->setToolTip(QStringLiteral("Select day the game is played"));
        // Sunday to Wednesday fill the left column and the other three days the right one. Friday,
        // i = 5, gets column 1 and row 1, which puts it at x 40 + 150 = 190 and y 62 + 26 = 88.
        const int column = i < 4 ? 0 : 1;
        const int row = i < 4 ? i : i - 4;
        box->setGeometry(40 + column * 150, 62 + row * 26, 120, 24);
        chkDay.at(std::size_t(i)) = box;
    }
    // Row by row: Sunday, Thursday, Monday, Friday, Tuesday, Saturday, Wednesday.
    const int tabOrder[7] = {0, 4, 1, 5, 2, 6, 3};
    // Links each box to its successor, six pairs for seven boxes; the bound `i + 1 < 7` keeps
    // `tabOrder[i + 1]` inside the array.
    for (int i = 0; i + 1 < 7; ++i)
        setTabOrder(chkDay.at(std::size_t(tabOrder[i])), chkDay.at(std::size_t(tabOrder[i + 1])));
    btnClearAll = button(p8, "btnClearAll", QStringLiteral("Clear All"), QRect(40, 170, 100, 22),
                         QStringLiteral("Clear all days"));
    btnSelectAll = button(p8, "btnSelectAll", QStringLiteral("Select All"), QRect(190, 170, 100, 22),
                          QStringLiteral("Select all days"));
    label(p8, "StaticText34", QStringLiteral("Time Drawn:"), QRect(20, 214, 100, 24));
    popTime = popup(p8, "popTime", QRect(124, 214, 184, 24), QStringLiteral("Choose approximate time of drawing"));
    popTime->addItems(LotteryTypes::timeEntries());
    // The preselected time is picked by position, so adding or removing entries ahead of it in
    // LotteryTypes::timeEntries() changes which time is offered. The entries have to be in the
    // menu before this call.
    popTime->setCurrentIndex(72);
    addBottomRow(p8, 8, 6, 6);
    PagePanel1->addWidget(p8);

    // Pages 9 and 10 ask no question, so they start from a bare widget and their builders set the
    // page name and the heading.
    auto *p9 = new QWidget;
    buildSummaryPage(p9);
    PagePanel1->addWidget(p9);
    auto *p10 = new QWidget;
    buildLoadingPage(p10);
    PagePanel1->addWidget(p10);
    PagePanel1->setCurrentIndex(0);
}

// The value labels start with fixed sample texts, not with anything read from the definition or
// the other pages. They are kept in members so that the real values can be written over them.
void frmSetupWizard::buildSummaryPage(QWidget *page)
{
    page->setObjectName(QStringLiteral("page9"));
    styleLabel(label(page, "labTitle8", QStringLiteral("Summary"), QRect(0, 0, kPageWidth, 22)), true, false);
    styleLabel(label(page, "StaticText1", QStringLiteral("Lottery Name:"), QRect(0, 26, 200, 20)), false, true);
    labName = label(page, "labName", QStringLiteral("Untitled"), QRect(16, 46, kPageWidth - 16, 20));
    styleLabel(label(page, "StaticText26", QStringLiteral("Lottery Type:"), QRect(0, 70, 200, 20)), false, true);
    labLotteryType = label(page, "labLotteryType", QStringLiteral("Standard lotto"), QRect(16, 90, kPageWidth - 16, 20));

    struct Row
    {
        const char *captionName, *caption, *valueName, *value;
        // Addresses of the pointers that receive the new labels, since the labels are only made in
        // the loop below.
        QLabel **captionLabel, **valueLabel;
    };
    // Takes the captions that no member keeps, five of the seven, each overwriting the last. The
    // labels themselves live on as children of the page. Only the two bonus pool captions are
    // stored in members.
    QLabel *unusedCaption = nullptr;
    const Row rows[7] = {
        {"StaticText21", "Number Pool:", "labNumberPool", "1 to 48", &unusedCaption, &labNumberPool},
        {"labBonPoolCap", "Bonus Pool:", "labBonusPool", "N/A", &labBonPoolCap, &labBonusPool},
        {"labBonPoolCap2", "Bonus Pool 2:", "labBonusPool2", "N/A", &labBonPoolCap2, &labBonusPool2},
        {"StaticText24", "Numbers Drawn:", "labNumbersDrawn", "6", &unusedCaption, &labNumbersDrawn},
        {"StaticText28", "Numbers Played:", "labNumbersPlayed", "6", &unusedCaption, &labNumbersPlayed},
        {"StaticText25", "Drawn On:", "labDrawDays", "Sun Mon Tue Wed Thu Fri Sat", &unusedCaption, &labDrawDays},
        {"StaticText37", "Drawn At:", "labDrawTimes", "2200 (10:00 pm)", &unusedCaption, &labDrawTimes},
    };
    for (int i = 0; i < 7; ++i) {
        // Rows are 24 apart and 20 high. The last, i = 6, starts at 118 + 144 = 262 and ends at
        // 282, clear of the button row at 300; an eighth row would run into it.
        const int y = 118 + i * 24;
        QLabel *caption = label(page, rows[i].captionName, QLatin1String(rows[i].caption), QRect(0, y, 120, 20));
        styleLabel(caption, false, true);
        *rows[i].captionLabel = caption;
        *rows[i].valueLabel =
            label(page, rows[i].valueName, QLatin1String(rows[i].value), QRect(124, y, kPageWidth - 124, 20));
    }
    addBottomRow(page, 9, 7, -1);
    // Stands exactly where Next is on the question pages, with the same position and size;
    // addBottomRow() was told to leave Next out.
    btnFinish = button(page, "btnFinish", QStringLiteral("Create"), QRect(172, kRowY, 80, 20),
                       QStringLiteral("Create this lottery"));
}

// This page gets neither Back nor Next, so Done and help are its only buttons. Both labels start
// empty and are kept in members to be filled while the page is in use.
void frmSetupWizard::buildLoadingPage(QWidget *page)
{
    page->setObjectName(QStringLiteral("page10"));
    labLoading = label(page, "labLoading", QString(), QRect(0, 0, kPageWidth, 22));
    styleLabel(labLoading, true, false);
    labLoadResults = label(page, "labLoadResults", QString(), QRect(0, 30, 321, 183), true);
    // Given as page 10, the help button lands in slot 11 of bevHelp.
    addBottomRow(page, 10, -1, -1);
    btnDone = button(page, "btnDone", QStringLiteral("Done!"), QRect(127, kRowY, 80, 20),
                     QStringLiteral("Finish and close window"));
    // Disabled as built, so the page can't be finished with this button until other code enables
    // it.
    btnDone->setEnabled(false);
}
