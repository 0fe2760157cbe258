/*
 * Turns a chosen wheel and a pool of seeds into finished tickets. A filter choice refills the
 * wheel list, a wheel choice reads its table row into the public fields and its file into
 * listWheelBase, and a fill combines those rows with the seeds into listWheel. Copy, save and
 * print read listWheel, while saving the wheel reads listWheelBase, so the two lists are the
 * working data and no second copy is kept. The handlers run their steps inside GlobalModule::Trap,
 * each under its own code, except for the plain paste and clear.
 */
#include "wheels/ui/frmSpinmarrow.h"

#include "core/Dates.h"
#include "core/ErrorReporting.h"
#include "core/FileTypes.h"
#include "core/Folders.h"
#include "core/RuntimeErrors.h"
#include "core/SuggestionOutput.h"
#include "core/SuggestionOutputPrint.h"
#include "core/WheelNames.h"
#include "core/ui/CloseItem.h"
#include "core/ui/Picture.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Clock.h"
#include "platform/PageLayer.h"
#include "platform/Prompt.h"
#include "wheels/WheelChoices.h"
#include "wheels/WheelLibrary.h"
#include "wheels/WheelLines.h"
#include "wheels/WheelSeeding.h"
#include "wheels/ui/WheelWindowParts.h"

#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace WheelWindowParts;

namespace {

// The two fixed filter entries are recognised by comparing the list's current text with these
// constants, so the entries must be added from the same constants.
const QString kNoFilter = QStringLiteral("(select wheel filter from this list)");
const QString kAllWheelSizes = QStringLiteral("(all wheels)");
const QString kHelpPage = QStringLiteral("06-Utilities/09-Wheels/01-Spinmarrow.html");

// A page of the tab panel: its list or form above, its buttons and the help button below.
QWidget *page(QTabWidget *tabs, const QString &title, QLayout *content, const QList<QWidget *> &buttons,
              QWidget *info = nullptr)
{
    auto *w = new QWidget(tabs);
    auto *column = new QVBoxLayout(w);
    // The column already belongs to w, so adding the content layout makes w the parent of the
    // controls that were created without one.
    column->addLayout(content, 1);
    auto *row = new QHBoxLayout;
    for (QWidget *b : buttons) {
        b->setParent(w);
        b->setFixedWidth(80);
        row->addWidget(b);
    }
    row->addStretch(1);
    if (info)
        row->addWidget(info);
    QToolButton *help = helpButton(w, kHelpPage); // the help button array: one per page
    // The count is read before addTab, so the first page's button is named bevHelp0, the next
    // bevHelp1, then bevHelp2.
    help->setObjectName(QStringLiteral("bevHelp%1").arg(tabs->count()));
    help->setFixedSize(26, 26);
    row->addWidget(help);
    column->addLayout(row);
    tabs->addTab(w, title);
    return w;
}

QListWidget *resultList(const char *name)
{
    auto *list = new QListWidget;
    list->setObjectName(QString::fromLatin1(name));
    // Lets the view measure one row and use that height for the rest, which holds because the rows
    // are single lines in one font.
    list->setUniformItemSizes(true);
    return list;
}

// Keeps the place of a control that hides, so the controls below it do not move.
void keepPlaceWhenHidden(QWidget *w)
{
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
}

} // namespace

void frmSpinmarrow::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmSpinmarrow"), [] { return new frmSpinmarrow; });
}

frmSpinmarrow::frmSpinmarrow(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(QStringLiteral("frmSpinmarrow"));
    setWindowTitle(QStringLiteral("Spinmarrow"));
    setMinimumSize(800, 327);
    resize(800, 327);

    auto *ImageWell1 = new QLabel(this);
    ImageWell1->setObjectName(QStringLiteral("ImageWell1"));
    ImageWell1->setFixedSize(258, 286);
    ImageWell1->setPixmap(Picture(QStringLiteral("spinmarrow")).pixmap(258, 286));
    ImageWell1->setAlignment(Qt::AlignCenter);

    TabPanel1 = new QTabWidget(this);
    TabPanel1->setObjectName(QStringLiteral("TabPanel1"));

    // Parameters
    popWheelLimiter = popup(nullptr, "popWheelLimiter", {kNoFilter});
    labChooseWheel = label(nullptr, "labChooseWheel", QStringLiteral("Step 1: Choose Wheel:"));
    popWheel = popup(nullptr, "popWheel", {}, QStringLiteral("Choose wheel"));
    // Keeps a long wheel description from widening the window: the list asks for room for 20
    // characters and the row's stretch gives it whatever is left.
    popWheel->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    popWheel->setMinimumContentsLength(20);
    labCaption = label(nullptr, "labCaption", QStringLiteral("Step 2: Enter Dash-Delimited Seeds for Wheel Pool:"));
    txtAreaSeed = new QPlainTextEdit;
    txtAreaSeed->setObjectName(QStringLiteral("txtAreaSeed"));
    txtAreaSeed->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    labInfo = label(nullptr, "labInfo", QStringLiteral("-"));
    labInfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    labInfo->setMinimumWidth(145);
    // The casts give the braced list a single element type; three different widget pointers would
    // not compile here. These controls stay hidden until popWheel_Change and LoadWheel show them.
    for (QWidget *w : {static_cast<QWidget *>(labCaption), static_cast<QWidget *>(txtAreaSeed),
                       static_cast<QWidget *>(labInfo)}) {
        keepPlaceWhenHidden(w);
        w->hide();
    }
    // Unlocked by popWheelLimiter_Change once a real filter is chosen.
    labChooseWheel->setEnabled(false);
    popWheel->setEnabled(false);
    auto *form = new QGridLayout;
    form->addWidget(label(nullptr, "Label1", QStringLiteral("Show:")), 0, 0);
    form->addWidget(popWheelLimiter, 0, 1, Qt::AlignLeft);
    popWheelLimiter->setMinimumWidth(273);
    form->addWidget(labChooseWheel, 1, 0, 1, 2);
    auto *wheelRow = new QHBoxLayout;
    wheelRow->addSpacing(16);
    wheelRow->addWidget(popWheel, 1);
    form->addLayout(wheelRow, 2, 0, 1, 2);
    form->addWidget(labCaption, 3, 0, 1, 2);
    form->addWidget(txtAreaSeed, 4, 0, 1, 2);
    form->setRowStretch(4, 1);
    form->setColumnStretch(1, 1);
    auto *btnPaste = button(nullptr, "btnPaste", QStringLiteral("Paste"), {});
    auto *btnFill = button(nullptr, "btnFill", QStringLiteral("Fill"), QStringLiteral("Fill wheel with seeds"));
    auto *btnClear = button(nullptr, "btnClear", QStringLiteral("Clear"), QStringLiteral("Clear seeds"));
    page(TabPanel1, QStringLiteral("Parameters"), form, {btnPaste, btnFill, btnClear}, labInfo);

    // Wheel
    listWheelBase = resultList("listWheelBase");
    auto *wheelList = new QVBoxLayout;
    wheelList->addWidget(listWheelBase);
    auto *btnSaveWheel = button(nullptr, "btnSaveWheel", QStringLiteral("Save"), QStringLiteral("Save wheel"));
    page(TabPanel1, QStringLiteral("Wheel"), wheelList, {btnSaveWheel});

    // Results
    listWheel = resultList("listWheel");
    auto *resultsList = new QVBoxLayout;
    resultsList->addWidget(listWheel);
    auto *btnCopy = button(nullptr, "btnCopy", QStringLiteral("Copy"), QStringLiteral("Copy wheel results to system clipboard"));
    auto *btnSave = button(nullptr, "btnSave", QStringLiteral("Save"), QStringLiteral("Save wheel results to text file"));
    auto *btnPrint = button(nullptr, "btnPrint", QStringLiteral("Print"), QStringLiteral("Print wheel results"));
    page(TabPanel1, QStringLiteral("Results"), resultsList, {btnCopy, btnSave, btnPrint});

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 20);
    layout->setSpacing(20);
    layout->addWidget(ImageWell1, 0, Qt::AlignTop);
    layout->addWidget(TabPanel1, 1);

    // Connected after the lists received their first entries, so building the form does not run
    // the handlers. Event_Open adds more entries later and therefore blocks the filter's signals
    // itself.
    connect(popWheelLimiter, &QComboBox::currentIndexChanged, this, &frmSpinmarrow::popWheelLimiter_Change);
    connect(popWheel, &QComboBox::currentIndexChanged, this, &frmSpinmarrow::popWheel_Change);
    connect(btnPaste, &QPushButton::clicked, this, &frmSpinmarrow::btnPaste_Action);
    connect(btnFill, &QPushButton::clicked, this, &frmSpinmarrow::btnFill_Action);
    connect(btnClear, &QPushButton::clicked, this, &frmSpinmarrow::btnClear_Action);
    connect(btnSaveWheel, &QPushButton::clicked, this, &frmSpinmarrow::btnSaveWheel_Action);
    connect(btnCopy, &QPushButton::clicked, this, &frmSpinmarrow::btnCopy_Action);
    connect(btnSave, &QPushButton::clicked, this, &frmSpinmarrow::btnSave_Action);
    connect(btnPrint, &QPushButton::clicked, this, &frmSpinmarrow::btnPrint_Action);
    BindCloseItem(this);

    // Comes last because it works on popWheelLimiter and listWheelBase, which must exist by then.
    Event_Open();
}

void frmSpinmarrow::Event_Open()
{
    // The edit happens in place on the Wheel page, ahead of a fill or a save of the wheel.
    listWheelBase->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::SelectedClicked);
    GlobalModule::Trap("0F7", [&] {
        // Ends with this body, also when reading the sizes throws. In that case the filter list
        // still holds its two fixed entries, because they are added before the table is asked.
        const QSignalBlocker quiet(popWheelLimiter);
        popWheelLimiter->addItem(kAllWheelSizes);
        // A ticket size of 6 becomes the entry "6 size wheels". The number is stored nowhere else,
        // so PopulateWheel has to get it back from this text through WheelSeeding::FilterSize.
        for (const int k : WheelChoices::TicketSizes(connection()))
            popWheelLimiter->addItem(QString::number(k) + QStringLiteral(" size wheels"));
        popWheelLimiter->setCurrentIndex(0);
    });
}

void frmSpinmarrow::popWheelLimiter_Change()
{
    GlobalModule::Trap("36D", [&] {
        // Going back to the prompt entry just disables the wheel list; its entries are left as
        // they were.
        const bool chosen = popWheelLimiter->currentText() != kNoFilter;
        labChooseWheel->setEnabled(chosen);
        popWheel->setEnabled(chosen);
        if (chosen)
            PopulateWheel();
    });
}

void frmSpinmarrow::PopulateWheel()
{
    GlobalModule::Trap("2A4", [&] {
        const WaitCursor wait;
        const QString filter = popWheelLimiter->currentText();
        // 0 stands for no restriction on size; any other entry is turned back into its number, so
        // "6 size wheels" asks for k = 6.
        const int k = filter == kAllWheelSizes ? 0 : WheelSeeding::FilterSize(filter);
        fillWheels(popWheel, WheelChoices::WheelsOfSize(connection(), k));
        // Called directly so that the seed controls match the refilled list even if refilling it
        // raised no change signal.
        popWheel_Change();
    });
}

void frmSpinmarrow::popWheel_Change()
{
    GlobalModule::Trap("2A5", [&] {
        // Entry 0 is not a wheel, and Qt reports -1 for a list without a selection; both hide the
        // seed controls.
        if (popWheel->currentIndex() <= 0) {
            labCaption->hide();
            txtAreaSeed->hide();
            labInfo->hide();
            return;
        }
        labCaption->show();
        txtAreaSeed->show();
        // The list shows a description, so the file name is derived from its text. LoadWheel and
        // btnSaveWheel_Action both work with the name stored here.
        wheelfilename = WheelSeeding::GetWheelFileName(popWheel->currentText());
        // The row supplies the numbers for the later steps: v is the seed count that
        // btnFill_Action insists on, k and v go into the fill, and the location tells LoadWheel
        // where the file lies.
        if (const auto row = WheelSeeding::ReadWheelRow(connection(), wheelfilename)) {
            numbersdrawn = row->k;
            numbersperwheel = row->v;
            numberoftickets = row->b;
            numbersmatch = row->t;
            ifnumbersdrawn = row->m;
            wheellocation = row->location;
        }
        // Needs wheelfilename and wheellocation from the steps above. It traps its own errors, so
        // the caption below is updated even when the file could not be read.
        LoadWheel();
        // With v = 10 the caption reads "Step 2: Enter 10 Dash-Delimited Seeds for Wheel Pool:".
        labCaption->setText(QStringLiteral("Step 2: Enter ") + QString::number(numbersperwheel) +
                            QStringLiteral(" Dash-Delimited Seeds for Wheel Pool:"));
    });
}

void frmSpinmarrow::LoadWheel()
{
    GlobalModule::Trap("2A3", [&] {
        const WaitCursor wait;
        // Both lists are emptied before anything can fail, so an unreadable wheel leaves them
        // blank instead of showing the tickets of the previous one.
        listWheel->clear();
        listWheelBase->clear();
        // An empty path means that the name could not be resolved as a wheel file; it is reported
        // here rather than passed on to the reader.
        const QString path = GlobalModule::WheelFilePath(wheelfilename, wheellocation);
        if (path.isEmpty())
            throw RuntimeException("\"" + wheelfilename.toStdString() + "\" is not the name of a wheel file");
        QStringList lines;
        QString error;
        if (!GlobalModule::ReadWheelLines(path, lines, &error))
            throw RuntimeException(error.toStdString());
        for (const QString &row : WheelSeeding::WheelRows(lines)) {
            // Constructing the item with the list as its parent appends it and gives the list
            // ownership. List items are not editable by default, so the flag below is needed
            // together with the edit triggers set in Event_Open.
            auto *item = new QListWidgetItem(row, listWheelBase);
            item->setFlags(item->flags() | Qt::ItemIsEditable);
        }
        // Reached just when the file was read, so the summary and its tooltip do not appear for a
        // wheel that failed to load.
        labInfo->setText(GlobalModule::WHEEL_GetInfo(wheelfilename));
        labInfo->setToolTip(GlobalModule::WHEEL_CalcFormula(wheelfilename));
        labInfo->show();
    });
}

// Gives the stem of the file name that btnSave_Action suggests, derived from the description
// currently selected in the list.
QString frmSpinmarrow::FixWheelName() const
{
    return GlobalModule::Trap("0F8", [&] { return WheelSeeding::FixWheelName(popWheel->currentText()); });
}

// Returns the texts in display order as they stand now. For listWheelBase this includes edits made
// in place, which is how they reach a fill or a save without rereading the file.
QStringList frmSpinmarrow::rows(const QListWidget *list) const
{
    QStringList texts;
    texts.reserve(list->count());
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

// Replaces the whole seed text rather than inserting at the cursor. A clipboard without text
// yields an empty string and so empties the field. The number of seeds is checked later, by
// btnFill_Action.
void frmSpinmarrow::btnPaste_Action()
{
    txtAreaSeed->setPlainText(QGuiApplication::clipboard()->text().trimmed());
}

void frmSpinmarrow::btnClear_Action()
{
    txtAreaSeed->clear();
}

void frmSpinmarrow::btnFill_Action()
{
    GlobalModule::Trap("29F", [&] {
        // The count must equal v exactly: with v = 10, nine or eleven seeds give a beep and a
        // message naming both numbers, and the results stay untouched.
        const int count = WheelSeeding::SeedCount(txtAreaSeed->toPlainText());
        if (count == numbersperwheel) {
            FillWheel();
            return;
        }
        Prompt::beep();
        Prompt::message(WheelSeeding::SeedCountMessage(numbersperwheel, count));
    });
}

void frmSpinmarrow::FillWheel()
{
    GlobalModule::Trap("2A2", [&] {
        // Tickets come from the Wheel page and not from the file, so edits that were not saved
        // take part in the fill.
        const WheelSeeding::FillResult result = WheelSeeding::FillWheel(
            rows(listWheelBase), txtAreaSeed->toPlainText(), numbersdrawn, numbersperwheel);
        // Checked before listWheel is cleared, so a refused fill keeps the earlier results.
        if (!result.ok()) {
            Prompt::beep();
            Prompt::message(result.refusal);
            return;
        }
        const WaitCursor wait;
        // addItems appends, so without this clear a second fill would add its tickets below the
        // first ones.
        listWheel->clear();
        listWheel->addItems(result.rows);
        TabPanel1->setCurrentIndex(1);
    });
}

void frmSpinmarrow::btnCopy_Action()
{
    GlobalModule::Trap("16F", [&] {
        // Uses the same rows and the same "-" as btnSave_Action, so the clipboard and the saved
        // file start from the same text.
        QGuiApplication::clipboard()->setText(SuggestionOutput::ListText(rows(listWheel), QStringLiteral("-")));
        GlobalModule::DisplayMinorMsg(QStringLiteral("The wheel has been copied to the system clipboard."));
    });
}

void frmSpinmarrow::btnSave_Action()
{
    GlobalModule::Trap("2A1", [&] {
        FileRequest request;
        request.title = QStringLiteral("Save Wheel Results");
        request.prompt = QStringLiteral("Save Wheel Results As");
        request.initialFolder = GlobalModule::DefLoc(QStringLiteral("Wheels"));
        // The suggested name is the wheel's stem, the date stamp and ".txt"; the file filter is
        // built from the same name.
        request.suggestedName = FixWheelName() + GlobalModule::GenDateStamp() + QStringLiteral(".txt");
        request.filters = {FileTypes::saveFilter(QStringLiteral("Wheel Results"), request.suggestedName)};
        const std::optional<QString> path = Prompt::get().saveFile(request);
        // No path means that the user cancelled, which ends the save with a short notice and not
        // as an error.
        if (!path) {
            GlobalModule::DisplayMinorMsg(QStringLiteral("Save suggestions cancelled."));
            return;
        }
        QString error;
        // A failed write throws, which skips the "saved" notice and lets Trap report the reason.
        if (!SuggestionOutput::WriteText(*path, SuggestionOutput::ListText(rows(listWheel), QStringLiteral("-")),
                                         SuggestionOutput::AppendsOnConflict(), &error))
            throw RuntimeException(error.toStdString());
        GlobalModule::DisplayMinorMsg(QStringLiteral("Suggestions saved."));
    });
}

void frmSpinmarrow::btnPrint_Action()
{
    GlobalModule::Trap("2A0", [&] {
        // Read once, before the page setup can ask anything, so the printed date and time belong
        // to the same moment, the one at which printing was requested.
        const QDateTime moment = Clock::now();
        PageLayer page;
        if (!page.begin(PageLayer::PageSetup::Ask))
            return;
        // The heading's baseline lies one ascent of the title size down, like the suggestion list's.
        // The wheel the rows come from is named below it, as the list names it, so that a
        // printed page says which wheel, and so which guarantee, it holds.
        const QString wheel = popWheel->currentText();
        // Draws the heading and returns the height at which the rows begin. Size 20 is set just to
        // read its ascent; the text is drawn at 14. With an ascent of 18 and a line height of 16,
        // the title sits at 18, the wheel name at 34 and the rows start at 66, or at 50 when no
        // wheel is named.
        const auto heading = [&page, &wheel] {
            const QString font = QStringLiteral("Helvetica");
            page.setFont(font, 20);
            double y = page.fontMetrics().ascent();
            page.setFont(font, 14);
            page.painter().drawText(QPointF(0, y), QStringLiteral("Wheeled results:"));
            if (!wheel.isEmpty()) {
                y += page.lineHeight();
                page.painter().drawText(QPointF(0, y), wheel);
            }
            return y + 2 * page.lineHeight();
        };
        SuggestionOutput::PrintRows(page, heading, rows(listWheel),
                                    GlobalModule::LongDate(moment.date()) + QStringLiteral(", ") +
                                        GlobalModule::LongTime(moment.time()));
        page.end();
    });
}

void frmSpinmarrow::btnSaveWheel_Action()
{
    GlobalModule::Trap("270", [&] {
        QString message;
        // Writes the tickets of the Wheel page, not the filled results. A refusal returns before
        // wheellocation changes, so the field keeps naming the place the wheel was loaded from.
        if (!WheelLines::Save(connection(), wheelfilename, WheelSeeding::WheelFileLines(rows(listWheelBase)),
                              &message)) {
            Prompt::beep();
            Prompt::message(message);
            return;
        }
        GlobalModule::DisplayMinorMsg(QStringLiteral("Wheel saved."));
        // The saved tickets now belong to the user's copy, so the field follows it. The next
        // choice of a wheel sets it again from the table row.
        wheellocation = GlobalModule::UserWheelLocation();
    });
}
