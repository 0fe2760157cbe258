/*
 * Shows the HTML pages of the Help folder beside a tree of that folder. Each row carries its path
 * as item data; a click hands that path to HelpShow, which sets the browser's source. The
 * browser's sourceChanged signal then updates the window title and selects the matching row, so
 * clicks, links and outside requests end in the same state. Opening a row reads its folder and
 * closing it drops what was read. The bar's x, kept in helpOldColumn, is the value from which
 * layoutControls places the panes.
 */
#include "info/ui/frmHelp.h"

#include "core/ErrorReporting.h"
#include "core/Features.h"
#include "core/GlobalModule.h"
#include "core/ui/CloseItem.h"
#include "core/ui/Picture.h"
#include "core/ui/SystemLauncher.h"
#include "core/ui/WindowRegistry.h"
#include "info/ui/PrintDocument.h"
#include "platform/Locations.h"
#include "platform/Prompt.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

#include <algorithm>
#include <functional>

namespace {

constexpr int kMargin = 8;
constexpr int kBarWidth = 13;
constexpr int kButtonRow = 36;
const QString kTitle = QStringLiteral("Quorvane v8 Help System");

// The folder's existence is not checked: QDir lists no entries for a missing folder, and the tree
// then stays empty.
QString helpFolder()
{
    return QDir(Locations::applicationFolder()).filePath(QStringLiteral("Help"));
}

// The splitter bar: a narrow strip with a grip that the user drags sideways.
class SplitterBar : public QWidget
{
public:
    // Both callbacks must be set before the strip gets mouse events, because calling an empty
    // std::function throws.
    std::function<void(int)> dragged; // the pointer's x within the window
    std::function<void()> released;

    explicit SplitterBar(QWidget *parent) : QWidget(parent) { setCursor(Qt::SplitHCursor); }

protected:
    // Accepting the press makes the strip the mouse grabber, so moves keep arriving after the
    // pointer leaves its few pixels.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        // The event's x is relative to the strip, which itself moves during the drag; adding x()
        // turns it into the parent's coordinates. With the strip at 300 and the pointer 5 pixels
        // inside it, 305 is reported.
        if (event->buttons() & Qt::LeftButton)
            dragged(int(event->position().x()) + x());
    }
    void mouseReleaseEvent(QMouseEvent *) override { released(); }
    void paintEvent(QPaintEvent *) override
    {
        GlobalModule::Trap("0B0", [&] {
            QPainter painter(this);
            // Centres a grip of 21 pixels: in a strip 600 high, top is 289 and the lines run from
            // 289 to 309. The light lines fall at x 2, 5 and 8, each with a dark one to its right.
            const int top = (height() - 21) / 2;
            for (int ridge = 0; ridge < 3; ++ridge) {
                const int left = 2 + ridge * 3;
                painter.setPen(palette().color(QPalette::Light));
                painter.drawLine(left, top, left, top + 20);
                painter.setPen(palette().color(QPalette::Dark));
                painter.drawLine(left + 1, top, left + 1, top + 20);
            }
        });
    }
};

} // namespace

// The page pane. It follows links itself: pages of the help folder load here, web addresses
// go to the user's browser, and a page that is not there is reported instead of shown blank.
class HelpBrowser : public QTextBrowser
{
public:
    // Must be set before the first setSource, since a missing page calls it at once.
    std::function<void(const QString &)> error;

    explicit HelpBrowser(QWidget *parent) : QTextBrowser(parent)
    {
        // With openLinks off the browser does not navigate on a click; it emits anchorClicked, and
        // follow decides where the link goes.
        setOpenLinks(false);
        connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &link) { follow(link); });
    }

protected:
    void doSetSource(const QUrl &name, QTextDocument::ResourceType type) override
    {
        // toLocalFile leaves the fragment out, so "page.html#part" is tested as "page.html".
        // Returning before the base call keeps the current page and its source, and no
        // sourceChanged is sent.
        if (name.isLocalFile() && !QFileInfo(name.toLocalFile()).isFile()) {
            error(QStringLiteral("The help page \"%1\" could not be found.")
                      .arg(QDir::toNativeSeparators(name.toLocalFile())));
            return;
        }
        QTextBrowser::doSetSource(name, type);
    }

private:
    void follow(const QUrl &link)
    {
        // Relative links are resolved against the page shown: "b.html" on a page in "02-Main
        // Window" means the file beside that page.
        const QUrl target = source().resolved(link);
        if (target.scheme() == QLatin1String("http") || target.scheme() == QLatin1String("https")) {
            SystemLauncher::openUrl(target);
            return;
        }
        // Links with another scheme, such as mailto, are ignored.
        if (!target.isLocalFile())
            return;
        // When the two addresses differ at most in their fragment, the link points into the
        // current page, so the view scrolls without loading it again.
        if (target.adjusted(QUrl::RemoveFragment) == source().adjusted(QUrl::RemoveFragment))
            scrollToAnchor(target.fragment());
        else
            setSource(target);
    }
};

frmHelp::frmHelp(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(kTitle);
    // Sizing a window that is not yet shown leaves its resize event pending until the first show.
    // That matters here, because resizeEvent calls layoutControls, which uses child widgets
    // created further down.
    setMinimumSize(600, 300);
    // Wide enough for the topic names and a page side by side; the placement keeps it on screen.
    resize(1040, 680);

    listTopics = new QTreeWidget(this);
    listTopics->setObjectName(QStringLiteral("listTopics"));
    listTopics->setColumnCount(1);
    listTopics->setHeaderHidden(true);
    listTopics->setSelectionMode(QAbstractItemView::SingleSelection);
    listTopics->setToolTip(QStringLiteral("Topic list"));
    // A deep topic's name scrolls into view instead of ending in "…".
    listTopics->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // A stretched last section would be tied to the pane's width, and long names could not be
    // scrolled to.
    listTopics->header()->setStretchLastSection(false);
    listTopics->setTextElideMode(Qt::ElideNone);
    QFont font = listTopics->font();
    font.setPointSize(11);
    listTopics->setFont(font);

    auto *bar = new SplitterBar(this);
    bar->setObjectName(QStringLiteral("moveBar"));
    bar->dragged = [this](int x) { moveBar_MouseDrag(x); };
    bar->released = [this] { moveBar_MouseUp(); };
    moveBar = bar;

    htmlHelp = new HelpBrowser(this);
    htmlHelp->setObjectName(QStringLiteral("htmlHelp"));
    htmlHelp->error = [this](const QString &text) { htmlHelp_Error(text); };

    bevHelp = new QToolButton(this);
    bevHelp->setObjectName(QStringLiteral("bevHelp"));
    bevHelp->setIcon(Picture(QStringLiteral("printer")));
    bevHelp->setToolTip(QStringLiteral("Print help topic"));

    timerMain = new QTimer(this);
    timerMain->setObjectName(QStringLiteral("timerMain"));
    timerMain->setSingleShot(true);
    timerMain->setInterval(100);

    connect(listTopics, &QTreeWidget::itemExpanded, this, &frmHelp::listTopics_ExpandRow);
    connect(listTopics, &QTreeWidget::itemCollapsed, this, &frmHelp::listTopics_CollapseRow);
    connect(listTopics, &QTreeWidget::itemClicked, this, &frmHelp::listTopics_CellClick);
    // Return on a topic opens it as a click does.
    connect(listTopics, &QTreeWidget::itemActivated, this, &frmHelp::listTopics_CellClick);
    connect(htmlHelp, &QTextBrowser::sourceChanged, this, &frmHelp::htmlHelp_TitleChanged);
    connect(htmlHelp, &QTextBrowser::sourceChanged, this, &frmHelp::selectTopicOf);
    connect(bevHelp, &QToolButton::clicked, this, &frmHelp::bevHelp_Action);
    connect(timerMain, &QTimer::timeout, this, &frmHelp::timerMain_Action);
    BindCloseItem(this);

    // Runs after the signals are connected: the top folders are expanded while being listed, and
    // itemExpanded has to reach listTopics_ExpandRow to fill them.
    listTopics_Open();
    // The topic list starts wide enough for the longest name at its depth, where the window
    // leaves the page room; the bar moves it as before.
    helpOldColumn = clampColumn(std::max(helpOldColumn, topicListWidth()), width());
    // With a window 1040 wide, a list that needs 250 keeps the default column of 300, and one that
    // needs 900 is held at 740.
    layoutControls();
}

int frmHelp::topicListWidth() const
{
    const QFontMetrics metrics(listTopics->font());
    // Approximates the space Qt's styles leave on both sides of an item's text: the focus frame
    // margin plus one pixel, twice. A margin of 2 gives 6.
    const int itemMargins =
        2 * (listTopics->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, listTopics) + 1);
    int widest = 0;
    // Every entry, however deep: the folders' entries are listed only as they open.
    const std::function<void(const QString &, int)> walk = [&](const QString &folder, int depth) {
        // No sorting is asked for, because the order does not affect a maximum.
        for (const QFileInfo &entry : QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            // A folder that fails the test is skipped along with everything below it, as in the
            // tree.
            if (!OK(entry.fileName()))
                continue;
            // Top-level rows are already indented one step, hence depth + 1. With an indentation
            // of 20, a topic two folders down starts at 60.
            widest = std::max(widest, listTopics->indentation() * (depth + 1) +
                                          metrics.horizontalAdvance(Strip(entry.fileName())) + itemMargins);
            if (entry.isDir())
                walk(entry.filePath(), depth + 1);
        }
    };
    walk(helpFolder(), 0);
    // The result is a bar position in the window, not a list width. The left margin and the final
    // 2 are therefore added here, and layoutControls takes the same two amounts off again.
    return kMargin + widest + 2 * listTopics->frameWidth() +
           listTopics->verticalScrollBar()->sizeHint().width() + 2;
}

void frmHelp::Register()
{
    const QString name = QStringLiteral("frmHelp");
    WindowRegistry::registerWindow(name, [] { return new frmHelp; });
    // A help request shows the one viewer and loads the page it stored.
    Features::registerOpener(name, [name] {
        // When show gives null or a window of another class, the cast gives null and no page is
        // loaded.
        if (auto *viewer = qobject_cast<frmHelp *>(WindowRegistry::show(name)))
            viewer->startPageTimer();
    });
}

QString frmHelp::Strip(const QString &name)
{
    return GlobalModule::Trap("0B2", [&] {
        // Drops three characters without looking at them, so names need exactly two digits and a
        // separator. A name of three characters or fewer becomes empty.
        QString shown = name.mid(3);
        if (shown.endsWith(QLatin1String(".html"), Qt::CaseInsensitive))
            shown.chop(5);
        return shown;
    });
}

bool frmHelp::OK(const QString &name)
{
    // The empty test comes first because at(0) needs a character. Just the first one is checked,
    // and it must be an ASCII digit.
    return GlobalModule::Trap("281", [&] { return !name.isEmpty() && name.at(0) >= u'0' && name.at(0) <= u'9'; });
}

void frmHelp::addRow(QTreeWidgetItem *parent, const QString &path, bool folder)
{
    auto *row = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(listTopics);
    row->setText(0, Strip(QFileInfo(path).fileName()));
    // This path is what the click, the expansion and selectTopicOf read back from the row; the
    // shown text is not enough to find the file.
    row->setData(0, Qt::UserRole, path);
    // A folder row has no children until it is opened. Without the forced indicator it would look
    // like a leaf, with nothing to click for opening it.
    if (folder)
        row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

void frmHelp::listTopics_Open()
{
    GlobalModule::Trap("0AA", [&] {
        // Hidden entries are not listed: QDir leaves them out unless asked.
        const QFileInfoList entries =
            QDir(helpFolder()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo &entry : entries) {
            if (!OK(entry.fileName()))
                continue;
            if (entry.isDir()) {
                addRow(nullptr, entry.filePath(), true);
                // The last top-level item is the row just added. Expanding it triggers
                // listTopics_ExpandRow, which reads the folder's entries, so the tree starts with
                // its first two levels listed.
                listTopics->topLevelItem(listTopics->topLevelItemCount() - 1)->setExpanded(true);
            } else if (entry.fileName().right(5).toLower() == QLatin1String(".html")) {
                addRow(nullptr, entry.filePath(), false);
            }
        }
    });
}

void frmHelp::listTopics_ExpandRow(QTreeWidgetItem *row)
{
    // The old children are removed before the read, so a row opened twice holds each entry once.
    GlobalModule::Trap("0A9", [&] {
        // Every expansion reads the folder anew.
        qDeleteAll(row->takeChildren());
        const QFileInfoList entries = QDir(row->data(0, Qt::UserRole).toString())
                                          .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo &entry : entries)
            if (OK(entry.fileName()))
                addRow(row, entry.filePath(), entry.isDir());
    });
}

// The rows are deleted, so no pointer to a child row may be kept across a collapse. The parent
// still shows its indicator, through the policy set in addRow, and can be opened again.
void frmHelp::listTopics_CollapseRow(QTreeWidgetItem *row)
{
    // Nothing read is kept once a section is closed.
    qDeleteAll(row->takeChildren());
}

void frmHelp::listTopics_CellClick(QTreeWidgetItem *row)
{
    GlobalModule::Trap("0A7", [&] {
        const QString path = row->data(0, Qt::UserRole).toString();
        // Rows of folders and of other file types do nothing on a click. The test ignores case, so
        // "INDEX.HTML" opens too.
        if (path.right(4).toLower() == QLatin1String("html"))
            HelpShow(path);
    });
}

void frmHelp::HelpShow(const QString &file)
{
    GlobalModule::Trap(
        "1AA",
        [&] {
            // The file URL made here is what the browser's existence test and selectTopicOf's path
            // comparison work on.
            htmlHelp->setSource(QUrl::fromLocalFile(file));
            htmlHelp->viewport()->update();
            // Clearing just the minimized flag keeps the others, so a maximized window comes back
            // maximized.
            if (isMinimized())
                setWindowState(windowState() & ~Qt::WindowMinimized);
        },
        false);
}

void frmHelp::startPageTimer()
{
    // Starting a running timer begins the 100 ms anew, so requests in quick succession lead to one
    // load.
    timerMain->start();
}

void frmHelp::timerMain_Action()
{
    timerMain->stop();
    // HelpFile is read when the timer fires, not when it was started, so the value stored last is
    // the one loaded.
    HelpShow(GlobalModule::HelpFile);
}

// The upper limit is applied last and wins. In a window 1040 wide, 50 becomes 100 and 800 becomes
// 740. Below a width of 400 the result would fall under 100, which the minimum width of 600
// prevents.
int frmHelp::clampColumn(int x, int width)
{
    x = std::max(x, 100);
    return std::min(x, width - 300);
}

void frmHelp::moveBar_MouseDrag(int x)
{
    GlobalModule::Trap("0AC", [&] {
        helpOldColumn = clampColumn(x, width());
        helpAdjustColumns(helpOldColumn);
    });
}

// Lays out again at the stored column, so a press and release without a drag leaves the bar where
// it was.
void frmHelp::moveBar_MouseUp()
{
    GlobalModule::Trap("0AF", [&] { helpAdjustColumns(helpOldColumn); });
}

// Takes x as given. The drag handlers pass a clamped value; another caller should run it through
// clampColumn first.
void frmHelp::helpAdjustColumns(int x)
{
    GlobalModule::Trap("0B1", [&] {
        helpOldColumn = x;
        layoutControls();
        update();
    });
}

void frmHelp::layoutControls()
{
    // In a 1040 by 680 window with the bar at 300, the list covers x 8 to 298, the bar is 13 wide
    // from 300, and the page starts at 315 and is 710 wide. All three are 636 high, which leaves
    // the bottom row to the print button. The max calls keep widths from going negative.
    const int x = helpOldColumn;
    const int height = this->height() - kMargin - kButtonRow;
    listTopics->setGeometry(kMargin, kMargin, std::max(0, x - kMargin - 2), height);
    moveBar->setGeometry(x, kMargin, kBarWidth, height);
    const int pageLeft = x + 15;
    htmlHelp->setGeometry(pageLeft, kMargin, std::max(0, width() - pageLeft - 15), height);
    bevHelp->setGeometry(kMargin, this->height() - kButtonRow + 4, 28, 28);
}

void frmHelp::showEvent(QShowEvent *event)
{
    ToolWindow::showEvent(event);
    // Done on the first show only; later shows leave the window where the user put it.
    if (!m_placed) {
        m_placed = true;
        keepMenuBarClear();
    }
}

// Placed over the main window and kept on the screen, the tall viewer would cover the main
// window's menu bar: it moves below the bar instead, shortened where the screen needs it.
void frmHelp::keepMenuBarClear()
{
    const QWidget *bar = nullptr;
    // Takes the first visible main window whose menu widget is visible too. menuWidget is null
    // where none was set, so it is tested before use.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        const auto *main = qobject_cast<QMainWindow *>(top);
        if (main && main->isVisible() && main->menuWidget() && main->menuWidget()->isVisible()) {
            bar = main->menuWidget();
            break;
        }
    }
    if (!bar)
        return;
    // The bar's corner is mapped to global coordinates because frameGeometry of a top-level window
    // is global as well. Without an overlap the window is left alone.
    const QRect barArea(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    const QRect frame = frameGeometry();
    if (!frame.intersects(barArea))
        return;
    // QRect's bottom is the last row inside the rectangle, so the first free row is one further
    // down.
    const int top = barArea.bottom() + 1;
    // The title bar and borders are counted apart: resize sets the inner height, whereas move
    // places the outer frame.
    const int frameHeight = frame.height() - height();
    const QScreen *screen = bar->screen();
    // With the available area ending at row 1039, top at 60 and a frame of 30, room is 950.
    // Without a screen the current height is kept.
    const int room = screen ? screen->availableGeometry().bottom() + 1 - top - frameHeight : height();
    // The window shrinks if needed but does not grow: at a height of 680, a room of 950 leaves 680
    // and a room of 500 gives 500. A room of 200 gives the minimum, 300. The inner max keeps the
    // upper bound from falling below the lower one, which std::clamp requires.
    resize(width(), std::clamp(room, minimumHeight(), std::max(minimumHeight(), height())));
    move(frame.left(), top);
}

void frmHelp::resizeEvent(QResizeEvent *event)
{
    ToolWindow::resizeEvent(event);
    // The controls follow the window; the bar keeps its place.
    layoutControls();
}

void frmHelp::selectTopicOf(const QUrl &page)
{
    // The tree follows the page shown, however it came (a help button, a link, Back): each
    // folder on the way opens, which lists its entries.
    const QString file = QDir::cleanPath(page.toLocalFile());
    QTreeWidgetItem *found = nullptr;
    QTreeWidgetItem *level = listTopics->invisibleRootItem();
    // Goes down one level per pass. It ends when the page's own row is found or when no row on the
    // level leads towards the file.
    while (level && !found) {
        QTreeWidgetItem *next = nullptr;
        for (int i = 0; i < level->childCount(); ++i) {
            QTreeWidgetItem *row = level->child(i);
            const QString path = QDir::cleanPath(row->data(0, Qt::UserRole).toString());
            if (path == file) {
                found = row;
                break;
            }
            // The added slash makes the match end at a folder name; otherwise "02-Main" would also
            // match files in "02-Main Window".
            if (file.startsWith(path + u'/')) {
                if (!row->isExpanded())
                    row->setExpanded(true);
                // The expansion has already filled this row through listTopics_ExpandRow, so the
                // next pass finds its children.
                next = row;
                break;
            }
        }
        level = next;
    }
    if (found) {
        // Selecting a row does not load its page, since just clicks and activation are connected
        // to that; the page and the tree cannot trigger each other in a loop.
        listTopics->setCurrentItem(found);
        listTopics->scrollToItem(found);
    } else {
        // A page without a row, such as one whose name lacks the leading digit, leaves no topic
        // highlighted.
        listTopics->clearSelection();
    }
}

void frmHelp::htmlHelp_TitleChanged()
{
    // A page without a title shows the plain window title, with no trailing colon.
    const QString title = htmlHelp->documentTitle();
    setWindowTitle(title.isEmpty() ? kTitle : kTitle + QStringLiteral(" : ") + title);
}

void frmHelp::htmlHelp_Error(const QString &text)
{
    Prompt::message(text);
}

void frmHelp::bevHelp_Action()
{
    PrintDocument(*htmlHelp->document());
}
