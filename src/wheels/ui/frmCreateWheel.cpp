/*
 * Turns dash-separated lines in a text box into a stored wheel. New text from Load or Paste first
 * resets the window through Able(false); Process then analyses the text, shows k, v and b in
 * labels and unlocks the guarantee boxes. Each change in those boxes goes through
 * Guarantee_Change, which forms the name and description from the labels or blanks them. Save
 * analyses the text afresh and compares the resulting name with the one on show, so the file name
 * label is part of the window's state and not just display.
 */
#include "wheels/ui/frmCreateWheel.h"

#include "core/ErrorReporting.h"
#include "core/Folders.h"
#include "core/LongLines.h"
#include "core/WheelNames.h"
#include "core/ui/CloseItem.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/WindowRegistry.h"
#include "platform/NumberFormat.h"
#include "platform/Prompt.h"
#include "platform/UserFile.h"
#include "wheels/PastedWheel.h"
#include "wheels/WheelLines.h"
#include "wheels/ui/WheelWindowParts.h"

#include <QClipboard>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace WheelWindowParts;

namespace {

// Shown where there is no value yet. btnSave_Action also compares the file name label with it to
// learn whether a guarantee has been given, so both uses must keep the same text.
const QString kNone = QStringLiteral("-");

} // namespace

void frmCreateWheel::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmCreateWheel"), [] { return new frmCreateWheel; });
}

frmCreateWheel::frmCreateWheel(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(QStringLiteral("frmCreateWheel"));
    setWindowTitle(QStringLiteral("Wheel Creator"));
    setMinimumSize(600, 500);
    resize(600, 500);

    GroupBox1 = new QGroupBox(QStringLiteral("Wheel Data"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    txtData = new QPlainTextEdit(GroupBox1);
    txtData->setObjectName(QStringLiteral("txtData"));
    txtData->setToolTip(QStringLiteral("Enter or insert dash-delimited wheel here"));
    txtData->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    btnLoad = button(GroupBox1, "btnLoad", QStringLiteral("Load"), QStringLiteral("Load wheel from file"));
    btnPaste = button(GroupBox1, "btnPaste", QStringLiteral("Paste"), QStringLiteral("Paste wheel from system clipboard"));
    btnClear = button(GroupBox1, "btnClear", QStringLiteral("Clear"), QStringLiteral("Clear wheel data text area"));
    btnProcess = button(GroupBox1, "btnProcess", QStringLiteral("Process"), QStringLiteral("Process data"));
    auto *dataLayout = new QHBoxLayout(GroupBox1);
    dataLayout->addWidget(txtData, 1);
    auto *dataButtons = new QVBoxLayout;
    for (QPushButton *b : {btnLoad, btnPaste, btnClear, btnProcess})
        dataButtons->addWidget(b);
    dataButtons->addStretch();
    dataLayout->addLayout(dataButtons);

    groupCalculatedParams = new QGroupBox(QStringLiteral("Calculated Parameters"), this);
    groupCalculatedParams->setObjectName(QStringLiteral("groupCalculatedParams"));
    auto *params = new QGridLayout(groupCalculatedParams);
    // Adds one caption and value pair to the grid and returns the value label, which starts as a
    // dash. The object names are passed separately from the captions because the two do not match
    // word for word.
    auto paramRow = [&](int row, const char *captionName, const QString &caption, const char *valueName) {
        params->addWidget(label(groupCalculatedParams, captionName, caption), row, 0);
        QLabel *value = label(groupCalculatedParams, valueName, kNone);
        value->setAlignment(Qt::AlignCenter);
        value->setMinimumWidth(60);
        params->addWidget(value, row, 1);
        return value;
    };
    // The captions tell what each label holds: v here, then k, then b. GenDesc reads the numbers
    // back from these labels, so swapping two of them would form a wrong file name.
    labNumbersPerTicket = paramRow(0, "Label1", QStringLiteral("Highest Number in Wheel:"), "labNumbersPerTicket");
    labNumbersInWheel = paramRow(1, "Label2", QStringLiteral("Number of Wheel Columns:"), "labNumbersInWheel");
    labNumberOfTickets = paramRow(2, "Label3", QStringLiteral("Number of Wheel Rows:"), "labNumberOfTickets");

    groupGuarantee = new QGroupBox(QStringLiteral("Guarantee"), this);
    groupGuarantee->setObjectName(QStringLiteral("groupGuarantee"));
    // Makes one narrow box for a guarantee number. It takes any text; wholeNumber later reads
    // whatever number that text begins with.
    auto box = [this](const char *name) {
        auto *edit = new QLineEdit(groupGuarantee);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setAlignment(Qt::AlignCenter);
        edit->setFixedWidth(40);
        return edit;
    };
    txtNumbersMatch = box("txtNumbersMatch");
    txtNumbersCorrect = box("txtNumbersCorrect");
    QLabel *matchCaption = label(groupGuarantee, "labNumbersMatchCaption", QStringLiteral("Numbers Match If"));
    QLabel *drawnCaption = label(groupGuarantee, "Label8", QStringLiteral("Numbers Are Drawn"));
    for (QLabel *l : {matchCaption, drawnCaption})
        l->setToolTip(QStringLiteral("Wheel author's stated guarantee"));
    // The sentence runs over two lines, so that it fits beside the results at the least width.
    auto *guarantee = new QGridLayout(groupGuarantee);
    guarantee->addWidget(txtNumbersMatch, 0, 0);
    guarantee->addWidget(matchCaption, 0, 1);
    guarantee->addWidget(txtNumbersCorrect, 1, 0);
    guarantee->addWidget(drawnCaption, 1, 1);
    guarantee->setColumnStretch(2, 1);

    labFilenameCaption = label(this, "labFilenameCaption", QStringLiteral("Filename:"));
    labFilename = label(this, "labFilename", kNone);
    labDescriptionCaption = label(this, "labDescriptionCaption", QStringLiteral("Description:"));
    labDescription = label(this, "labDescription", kNone);
    btnSave = button(this, "btnSave", QStringLiteral("Save"), QStringLiteral("Save wheel"));
    bevHelp = helpButton(this, QStringLiteral("06-Utilities/09-Wheels/06-Wheel Creator.html"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1, 1);
    auto *groups = new QHBoxLayout;
    groups->addWidget(groupCalculatedParams, 1);
    groups->addWidget(groupGuarantee, 1);
    layout->addLayout(groups);
    auto *names = new QGridLayout;
    names->addWidget(labFilenameCaption, 0, 0);
    names->addWidget(labFilename, 0, 1);
    names->addWidget(labDescriptionCaption, 1, 0);
    names->addWidget(labDescription, 1, 1);
    names->setColumnStretch(1, 1);
    layout->addLayout(names);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(btnSave);
    bottom->addStretch();
    bottom->addWidget(bevHelp);
    layout->addLayout(bottom);

    connect(btnLoad, &QPushButton::clicked, this, &frmCreateWheel::btnLoad_Action);
    connect(btnPaste, &QPushButton::clicked, this, &frmCreateWheel::btnPaste_Action);
    // Clearing needs no handler of its own: the change of text runs txtData_TextChange, which
    // disables Process and Clear. The calculated values stay on show until the next Process, Load
    // or Paste.
    connect(btnClear, &QPushButton::clicked, txtData, &QPlainTextEdit::clear);
    connect(btnProcess, &QPushButton::clicked, this, &frmCreateWheel::btnProcess_Action);
    connect(txtData, &QPlainTextEdit::textChanged, this, &frmCreateWheel::txtData_TextChange);
    // Both boxes share one handler and differ only in the error code under which a failure is
    // reported.
    connect(txtNumbersMatch, &QLineEdit::textChanged, this, [this] { Guarantee_Change("137"); });
    connect(txtNumbersCorrect, &QLineEdit::textChanged, this, [this] { Guarantee_Change("134"); });
    connect(btnSave, &QPushButton::clicked, this, &frmCreateWheel::btnSave_Action);
    BindCloseItem(this);

    // These calls touch nearly every control, so they must come after all of them exist.
    // Able(false) follows the text handler and leaves the window with Process, the two groups and
    // Save disabled.
    txtData_TextChange();
    Able(false);
    BlankDesc();
}

// Switches everything that depends on an analysed wheel. Turning it off also wipes the results and
// the guarantee, so nothing from the previous wheel can be taken for the next; turning it on
// leaves all texts as they are, which lets a second Process keep the guarantee already typed.
void frmCreateWheel::Able(bool on)
{
    GlobalModule::Trap("135", [&] {
        for (QWidget *w : std::initializer_list<QWidget *>{btnProcess, groupCalculatedParams, groupGuarantee, btnSave,
                                                           labFilenameCaption, labDescriptionCaption, labFilename,
                                                           labDescription})
            w->setEnabled(on);
        if (on)
            return;
        for (QLabel *l : {labNumberOfTickets, labNumbersInWheel, labNumbersPerTicket, labFilename, labDescription})
            l->setText(kNone);
        // Clearing a box that held text fires its change signal even while its group is disabled,
        // so Guarantee_Change runs from here, finds no number of at least 1 and blanks the name
        // and description again.
        txtNumbersMatch->clear();
        txtNumbersCorrect->clear();
    });
}

void frmCreateWheel::BlankDesc()
{
    labFilename->setText(kNone);
    labDescription->setText(kNone);
}

void frmCreateWheel::btnLoad_Action()
{
    GlobalModule::Trap("1CD", [&] {
        FileRequest request;
        request.title = QStringLiteral("Load Wheel Data File");
        request.prompt = QStringLiteral("Select Wheel Data to Load");
        request.initialFolder = GlobalModule::GetDefFileLoc(QStringLiteral("Import Files"));
        const std::optional<QString> path = Prompt::get().openFile(request);
        // No path means the user cancelled the dialog, and the present text stays untouched.
        if (!path)
            return;
        // OpenUserFileOrTell tells the user itself when the file cannot be opened, so the null
        // case just returns.
        const std::unique_ptr<QFile> file = OpenUserFileOrTell(*path);
        if (!file)
            return;
        QString text;
        {
            // The inner block ends the wait cursor as soon as the text is read, before a refusal
            // could be shown in a message box.
            const WaitCursor wait;
            text = PastedWheel::LoadText(*file);
        }
        // A wheel has one short line a ticket, and the text is edited before it is saved.
        if (const QString refusal = LongLines::Refusal(text); !refusal.isEmpty()) {
            Prompt::message(refusal);
            return;
        }
        // The reset must come before the new text. Able(false) disables Process, and the text
        // change then enables it again through txtData_TextChange; in the opposite order Process
        // would stay disabled although there is text to process. A refused file returns earlier,
        // so it leaves the old wheel and its results alone.
        Able(false);
        txtData->setPlainText(text);
    });
}

void frmCreateWheel::btnPaste_Action()
{
    GlobalModule::Trap("132", [&] {
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        // The clipboard may offer no data, or data without text such as a picture; the window then
        // stays as it is.
        if (!data || !data->hasText())
            return;
        // Same order as in btnLoad_Action: reset first, so that the text change can enable Process
        // again.
        Able(false);
        txtData->setPlainText(data->text());
    });
}

void frmCreateWheel::txtData_TextChange()
{
    GlobalModule::Trap("133", [&] {
        // Any character counts, even a lone space or line break; whether the text is a wheel is
        // decided by Process.
        const bool any = !txtData->toPlainText().isEmpty();
        btnProcess->setEnabled(any);
        btnClear->setEnabled(any);
    });
}

// Analyses the text, shows its shape and then either unlocks the guarantee or resets the window.
// The labels are filled before Guarantee_Change is called because GenDesc takes k, v and b from
// them.
void frmCreateWheel::btnProcess_Action()
{
    GlobalModule::Trap("1DD", [&] {
        const PastedWheel::Shape shape = PastedWheel::Analyse(txtData->toPlainText());
        labNumberOfTickets->setText(QString::number(shape.b));
        labNumbersInWheel->setText(QString::number(shape.k));
        labNumbersPerTicket->setText(QString::number(shape.v));
        if (!shape.isWheel()) {
            // This replaces the numbers just shown with dashes and also disables Process. The text
            // stays for correction, and the next edit enables Process again.
            Able(false);
            Prompt::beep();
            Prompt::message(QStringLiteral("This does not seem to be a valid wheel.\n\n"
                                           "Wheel must be multiple lines, with a dash between each number."));
            return;
        }
        Able(true);
        // The name and description follow the new lines at once when the guarantee is given.
        Guarantee_Change("1DD");
    });
}

void frmCreateWheel::Guarantee_Change(const char *code)
{
    GlobalModule::Trap(code, [&] {
        // Both numbers are needed for a name. With 3 in the first box and the second still empty,
        // the second reads as 0 and the name goes back to dashes; typing 5 there calls GenDesc.
        if (wholeNumber(txtNumbersMatch->text()) >= 1 && wholeNumber(txtNumbersCorrect->text()) >= 1)
            GenDesc();
        else
            BlankDesc();
    });
}

// Forms the name from what the window shows, in the order k, v, b, t, m. Labels of 6, 10 and 30
// with a guarantee of 3 if 5 are passed as 6, 10, 30, 3, 5. The description is derived from that
// name, so the two cannot disagree.
void frmCreateWheel::GenDesc()
{
    GlobalModule::Trap("1D6", [&] {
        const QString name = GlobalModule::WHEELS_GenFilename(
            wholeNumber(labNumbersInWheel->text()), wholeNumber(labNumbersPerTicket->text()),
            wholeNumber(labNumberOfTickets->text()), wholeNumber(txtNumbersMatch->text()), wholeNumber(txtNumbersCorrect->text()));
        labFilename->setText(name);
        labDescription->setText(GlobalModule::WHEEL_GenDesc(name));
    });
}

void frmCreateWheel::btnSave_Action()
{
    GlobalModule::Trap("1CE", [&] {
        const QString text = txtData->toPlainText();
        // The shape is taken from the text as it is now, not from the labels, which still describe
        // the text last processed.
        const PastedWheel::Shape shape = PastedWheel::Analyse(text);
        // The name stands for the lines it was formed from; lines changed since then, or a
        // guarantee not yet given, would store a wheel under a name it contradicts.
        const QString name = GlobalModule::WHEELS_GenFilename(shape.k, shape.v, shape.b,
                                                              wholeNumber(txtNumbersMatch->text()),
                                                              wholeNumber(txtNumbersCorrect->text()));
        // A dash means there is no earlier name to compare with, so the check below is passed over
        // and WheelLines::Save decides, giving its reason in `refusal`.
        const bool guaranteeGiven = labFilename->text() != kNone;
        // If the text had b = 30 when processed and has 29 now, the two names differ and the save
        // stops here. An edit that leaves k, v and b alone keeps the name, and the text is stored
        // as it now stands.
        if (guaranteeGiven && name != labFilename->text()) {
            Prompt::message(QStringLiteral("The wheel was not saved.\n\nThe wheel data has changed since it was "
                                           "processed: click Process again before saving."));
            return;
        }
        QString refusal;
        // connection() throws when the program has no database; the surrounding Trap takes that,
        // and neither message below appears.
        if (WheelLines::Save(connection(), name, PastedWheel::FileLines(text), &refusal))
            Prompt::message(QStringLiteral("Wheel saved."));
        else
            Prompt::message(refusal);
    });
}
