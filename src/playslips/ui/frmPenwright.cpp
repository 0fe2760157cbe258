/*
 * Collects number sets for one lottery in a text box and hands them to the print queue.
 * popSelectLottery_Change comes first: it empties the box, looks up the LOTID and opens the
 * controls. The box is then filled by typing, Paste, Load, a dropped file or Get, and
 * btnPrint_Action writes its text to PrintQueue under the LOTID before it opens the print window.
 * The text in the box is the only copy of the numbers until then, and txtNumbers_TextChange
 * follows it to switch Clear and Print.
 */
#include "playslips/ui/frmPenwright.h"

#include "core/ErrorReporting.h"
#include "core/Features.h"
#include "core/FileTypes.h"
#include "core/Folders.h"
#include "core/LongLines.h"
#include "core/LotteryLists.h"
#include "core/RuntimeErrors.h"
#include "core/ui/CloseItem.h"
#include "core/ui/LotteryPickers.h"
#include "core/ui/MainLottery.h"
#include "core/ui/MainWindowHooks.h"
#include "core/ui/Picture.h"
#include "core/ui/WindowRegistry.h"
#include "info/TextFiles.h"
#include "info/ui/TextFileDrop.h"
#include "platform/Prompt.h"
#include "playslips/PlayslipImportTarget.h"
#include "playslips/PrintQueue.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The fixed size keeps the row of buttons from stretching when the window is widened; the spare
// room goes to the stretch beside the help button.
QPushButton *penwrightButton(QWidget *parent, const char *name, const QString &caption, const QString &tip)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    button->setFixedSize(80, 26);
    return button;
}

} // namespace

frmPenwright::frmPenwright(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(QStringLiteral("frmPenwright"));
    setWindowTitle(QStringLiteral("Penwright\u2122"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setMinimumSize(712, 250);
    resize(712, 250);

    ImageWell1 = new QLabel(this);
    ImageWell1->setObjectName(QStringLiteral("ImageWell1"));
    ImageWell1->setFixedSize(284, 183);
    ImageWell1->setPixmap(Picture(QStringLiteral("penwright")).pixmap(QSize(284, 183)));

    StaticText1 = new QLabel(QStringLiteral("Select Lottery:"), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    popSelectLottery = new popSelAllLottery(this);
    popSelectLottery->setObjectName(QStringLiteral("popSelectLottery"));
    popSelectLottery->setToolTip(QStringLiteral("Select lottery"));
    labNumbersToPrint = new QLabel(QStringLiteral("Numbers to Print:"), this);
    labNumbersToPrint->setObjectName(QStringLiteral("labNumbersToPrint"));

    txtNumbers = new QPlainTextEdit(this);
    txtNumbers->setObjectName(QStringLiteral("txtNumbers"));
    txtNumbers->setToolTip(QStringLiteral("Numbers to print"));
    txtNumbers->setMinimumSize(375, 131);
    // Tab moves on to the next control instead of writing a tab character among the numbers.
    txtNumbers->setTabChangesFocus(true);
    // Long lines wrap at the width of the box, so the horizontal scroll bar has nothing to reach
    // and is switched off. Wrapping is for display only and puts no line ends into the text that
    // is printed.
    txtNumbers->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtNumbers->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtNumbers->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    btnClear = penwrightButton(this, "btnClear", QStringLiteral("Clear"), QStringLiteral("Clear text"));
    btnGet = penwrightButton(this, "btnGet", QStringLiteral("Get"), QStringLiteral("Get suggestions from Main Window"));
    btnLoad = penwrightButton(this, "btnLoad", QStringLiteral("Load"), QStringLiteral("Load numbers from file"));
    btnPaste = penwrightButton(this, "btnPaste", QStringLiteral("Paste"), QStringLiteral("Paste text from clipboard"));
    btnPrint = penwrightButton(this, "btnPrint", QStringLiteral("Print..."), QStringLiteral("Print playslips"));
    bevHelp = new QToolButton(this);
    bevHelp->setObjectName(QStringLiteral("bevHelp"));
    bevHelp->setIcon(HelpPicture());
    bevHelp->setToolTip(QStringLiteral("Invoke help system"));
    bevHelp->setFixedSize(26, 26);
    bevHelp->setFocusPolicy(Qt::NoFocus);

    // The picture holds the top left corner; the chooser widens and the box grows with the
    // window; the buttons keep to the bottom left, the help button to the bottom right.
    auto *chooser = new QGridLayout;
    chooser->addWidget(StaticText1, 0, 0);
    chooser->addWidget(popSelectLottery, 0, 1);
    chooser->addWidget(labNumbersToPrint, 1, 0, 1, 2);
    chooser->addWidget(txtNumbers, 2, 0, 1, 2);
    // The second column and the row of the box take the spare room, so the label beside the
    // chooser keeps its width and the heading over the box its height.
    chooser->setColumnStretch(1, 1);
    chooser->setRowStretch(2, 1);
    auto *top = new QHBoxLayout;
    top->addWidget(ImageWell1, 0, Qt::AlignTop);
    top->addSpacing(4);
    top->addLayout(chooser, 1);
    auto *bottom = new QHBoxLayout;
    for (QWidget *button : {btnClear, btnGet, btnLoad, btnPaste, btnPrint})
        bottom->addWidget(button);
    bottom->addStretch(1);
    bottom->addWidget(bevHelp);
    // Giving this to the outer layout installs it on the window. The inner layouts belong to it
    // once added, and the controls already have the window as parent, so nothing here needs
    // deleting.
    auto *window = new QVBoxLayout(this);
    window->setContentsMargins(12, 12, 12, 12);
    window->addLayout(top, 1);
    window->addLayout(bottom);

    // Each call starts with the widget that ended the one before, which is what makes Qt join them
    // into one chain. The help button is not part of it, as it takes no focus.
    setTabOrder(popSelectLottery, txtNumbers);
    setTabOrder(txtNumbers, btnClear);
    setTabOrder(btnClear, btnGet);
    setTabOrder(btnGet, btnLoad);
    setTabOrder(btnLoad, btnPaste);
    setTabOrder(btnPaste, btnPrint);

    // Filling comes before the connections below, so it does not run popSelectLottery_Change, and
    // the closed state has to be set by hand.
    popSelectLottery->fill();
    enableForLottery(false);

    connect(txtNumbers, &QPlainTextEdit::textChanged, this, &frmPenwright::txtNumbers_TextChange);
    // A dropped file takes the same way as one chosen with Load: both end in loadFile.
    AcceptTextFileDrops(txtNumbers, [this](const QString &path) { txtNumbers_DropObject(path); });
    connect(btnClear, &QPushButton::clicked, this, &frmPenwright::btnClear_Action);
    connect(btnGet, &QPushButton::clicked, this, &frmPenwright::btnGet_Action);
    connect(btnLoad, &QPushButton::clicked, this, &frmPenwright::btnLoad_Action);
    connect(btnPaste, &QPushButton::clicked, this, &frmPenwright::btnPaste_Action);
    connect(btnPrint, &QPushButton::clicked, this, &frmPenwright::btnPrint_Action);
    connect(bevHelp, &QToolButton::clicked, this, &frmPenwright::bevHelp_Action);
    connect(popSelectLottery, &QComboBox::currentIndexChanged, this, &frmPenwright::popSelectLottery_Change);
    BindCloseItem(this);
}

void frmPenwright::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmPenwright"), [] { return new frmPenwright; });
}

// Get is only ever switched off here. Choosing a lottery is not enough to offer it, so
// popSelectLottery_Change decides that after this call.
void frmPenwright::enableForLottery(bool chosen)
{
    for (QWidget *w : std::initializer_list<QWidget *>{labNumbersToPrint, txtNumbers, btnLoad, btnPaste, btnPrint})
        w->setEnabled(chosen);
    if (!chosen)
        btnGet->setEnabled(false);
}

// Runs after each change of the text, from whichever source, so the methods that fill or clear the
// box need not touch these two buttons.
void frmPenwright::txtNumbers_TextChange()
{
    const bool holdsText = !txtNumbers->toPlainText().isEmpty();
    btnClear->setEnabled(holdsText);
    btnPrint->setEnabled(holdsText);
}

// Choosing another lottery discards the numbers in the box, so sets meant for one lottery are not
// printed for the next. Going back to the placeholder only disables the controls and leaves the
// text.
void frmPenwright::popSelectLottery_Change()
{
    GlobalModule::Trap("290", [&] {
        const QString name = popSelectLottery->currentText();
        if (popSelectLottery->currentIndex() <= 0 || name == GlobalModule::LotteryPlaceholder()) {
            enableForLottery(false);
            return;
        }
        txtNumbers->clear();
        // This comes after the clear and turns Print on although the box is empty, which is why
        // btnPrint_Action checks for text itself.
        enableForLottery(true);
        // Get is offered only for the lottery the main window shows at the moment of the choice.
        btnGet->setEnabled(MainLottery::chosen() == name);
        // The name is bound in the lookup. A lottery renamed or deleted since the list was
        // read has no LOTID: nothing may then be queued, least of all under the last one.
        QString refusal;
        const std::optional<PlayslipTargetLottery> lottery = PlayslipImportTarget::lookup(name, &refusal);
        LOTID = lottery ? lottery->lotId : QString();
        if (!lottery) {
            // Takes back what was enabled above, Get included, before the message is shown.
            enableForLottery(false);
            Prompt::message(refusal);
        }
    });
}

void frmPenwright::btnClear_Action()
{
    txtNumbers->clear();
}

// Replaces the whole content, unlike the box's own paste, which inserts at the cursor. Setting the
// text this way also resets the undo history.
void frmPenwright::btnPaste_Action()
{
    txtNumbers->setPlainText(QGuiApplication::clipboard()->text());
}

void frmPenwright::btnPrint_Action()
{
    GlobalModule::Trap("10E", [&] {
        const QString sets = txtNumbers->toPlainText();
        if (sets.isEmpty()) {
            Prompt::message(QStringLiteral("There is nothing to print.\n\nEnter numbers to print in the box."));
            return;
        }
        QString error;
        // The queue is written before the print window is opened. A failed write throws and so
        // skips the opening, and the numbers stay in the box for another try.
        if (!PrintQueue::write(LOTID, sets, error))
            throw RuntimeException(error.toStdString());
        Features::open(QStringLiteral("frmPrintPlayslip"));
    });
}

void frmPenwright::bevHelp_Action()
{
    GlobalModule::InvokeHelp(QStringLiteral("06-Utilities/06-Playslips/03-Penwright.html"));
}

// The dialog starts in the folder DefLoc gives for "Suggestions". Cancelling it leaves the box as
// it was.
void frmPenwright::btnLoad_Action()
{
    GlobalModule::Trap("28E", [&] {
        FileRequest request;
        request.title = QStringLiteral("Select Suggestions");
        request.prompt = QStringLiteral("Select File to Open");
        request.filters = {FileTypes::filter(QStringLiteral("text/plain"))};
        request.initialFolder = GlobalModule::DefLoc(QStringLiteral("Suggestions"));
        const std::optional<QString> path = Prompt::get().openFile(request);
        if (path)
            loadFile(*path);
    });
}

// The drop arrives outside the Trap of btnLoad_Action, so it needs one of its own around loadFile.
void frmPenwright::txtNumbers_DropObject(const QString &path)
{
    GlobalModule::Trap("03C", [&] { loadFile(path); });
}

// The file replaces the box only after both checks. Each refusal shows its message and returns
// before setPlainText, so the numbers already there survive a file that is not accepted. The
// callers supply the Trap.
void frmPenwright::loadFile(const QString &path)
{
    const TextFiles::ReadResult read = TextFiles::Read(path);
    if (!read.text) {
        Prompt::message(read.error);
        return;
    }
    // The numbers are edited before they print: a line too long to lay out at once refuses
    // the file.
    if (const QString refusal = LongLines::Refusal(*read.text); !refusal.isEmpty()) {
        Prompt::message(refusal);
        return;
    }
    txtNumbers->setPlainText(*read.text);
}

// Adds to the box where Load and Paste replace it, so suggestions can be gathered in several
// rounds.
void frmPenwright::btnGet_Action()
{
    GlobalModule::Trap("28D", [&] {
        const MainWindowHooks *main = MainWindowHooks::registered();
        // With no main window registered the list is empty as well, and the user gets the same
        // message as for a main window without suggestions.
        const QStringList suggestions = main ? main->suggestions() : QStringList();
        if (suggestions.isEmpty()) {
            Prompt::message(QStringLiteral("There are no suggestions in the Main Window."));
            return;
        }
        // After whatever the box holds, as it stands: a last line without its line end is
        // continued by the first suggestion.
        QString appended;
        // Each set gets its line end, so a second Get starts on a new line. If the box holds
        // "01-02" without one, the sets "03-04" and "05-06" make the lines "01-0203-04" and
        // "05-06".
        for (const QString &set : suggestions)
            appended += set + u'\n';
        // A separate cursor on the document does the writing, so the text goes to the end wherever
        // the user's own cursor stands. Inserting it in one call makes it a single step to undo.
        QTextCursor end(txtNumbers->document());
        end.movePosition(QTextCursor::End);
        end.insertText(appended);
    });
}
