/*
 * Shows one text file at a time and lets the user save, copy or print it. A file arrives through
 * Open, by a drop onto the text, or from another window through the opener that Register installs;
 * the first and the last of these end in showFile, which sets the name, the text and the buttons.
 * The text goes in through m_text, which may show long lines cut, so saving reads m_text while
 * printing reads the editor. Opening, dropping, saving and printing run inside GlobalModule::Trap,
 * each with its own code.
 */
#include "info/ui/frmViewer.h"

#include "core/ErrorReporting.h"
#include "core/FileTypes.h"
#include "core/Folders.h"
#include "core/ui/CloseItem.h"
#include "core/ui/FileViewing.h"
#include "core/ui/Picture.h"
#include "core/ui/SpellHighlighter.h"
#include "core/ui/WindowRegistry.h"
#include "info/FilePrintout.h"
#include "info/TextFiles.h"
#include "info/ui/TextFileDrop.h"
#include "platform/Clock.h"
#include "platform/Locations.h"
#include "platform/PageLayer.h"
#include "platform/Prompt.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The one category without a folder of its own: showFileInItsCategory falls back to it, and Open
// then starts in the data folder itself.
const QString kOther = QStringLiteral("Other");

// The button belongs to `parent`, which deletes it; the window keeps only a plain pointer.
QPushButton *viewerButton(QWidget *parent, const QString &caption, const char *name, const QString &tip)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    return button;
}

} // namespace

frmViewer::frmViewer(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(QStringLiteral("frmViewer"));
    setWindowTitle(QStringLiteral("File Viewer"));
    setMinimumSize(320, 282);
    resize(480, 360);

    StaticText1 = new QLabel(QStringLiteral("View:"), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    popType = new QComboBox(this);
    popType->setObjectName(QStringLiteral("popType"));
    popType->setToolTip(QStringLiteral("Choose file category"));
    // The captions double as folder names below the data folder. Changing one changes where Open
    // starts and which files showFileInItsCategory recognises.
    popType->addItems({QStringLiteral("Export Files"), QStringLiteral("Import Files"), QStringLiteral("Logs"),
                       QStringLiteral("Notes"), kOther, QStringLiteral("Reports"), QStringLiteral("Suggestions")});
    // Chosen before currentIndexChanged is connected further down: popType_Change uses m_text,
    // which holds nothing until it is emplaced.
    popType->setCurrentText(QStringLiteral("Suggestions"));
    btnOpen = viewerButton(this, QStringLiteral("Open"), "btnOpen", QStringLiteral("Select and open file"));

    txtText = new QPlainTextEdit(this);
    txtText->setObjectName(QStringLiteral("txtText"));
    new SpellHighlighter(txtText->document());
    txtText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text.emplace(txtText);

    labFilename = new QLabel(this);
    labFilename->setObjectName(QStringLiteral("labFilename"));
    QFont small = labFilename->font();
    small.setPointSize(10);
    labFilename->setFont(small);

    btnSave = viewerButton(this, QStringLiteral("Save As"), "btnSave", QStringLiteral("Save file"));
    btnCopy = viewerButton(this, QStringLiteral("Copy"), "btnCopy",
                           QStringLiteral("Copy file to system clipboard"));
    btnPrint = viewerButton(this, QStringLiteral("Print"), "btnPrint", QStringLiteral("Print text file"));
    bevHelp = new QToolButton(this);
    bevHelp->setObjectName(QStringLiteral("bevHelp"));
    bevHelp->setIcon(HelpPicture());
    bevHelp->setToolTip(QStringLiteral("Invoke help system"));
    // No file has been read yet, so there is nothing to save, copy or print until showFile
    // succeeds.
    setFileButtons(false);

    auto *top = new QGridLayout;
    top->addWidget(StaticText1, 0, 0);
    top->addWidget(popType, 0, 1);
    top->addWidget(btnOpen, 1, 0, 1, 2, Qt::AlignLeft);
    top->setColumnStretch(2, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(btnSave);
    bottom->addWidget(btnCopy);
    bottom->addWidget(btnPrint);
    bottom->addStretch(1);
    bottom->addWidget(bevHelp);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addLayout(top);
    layout->addWidget(txtText, 1);
    layout->addWidget(labFilename);
    layout->addLayout(bottom);

    connect(popType, &QComboBox::currentIndexChanged, this, &frmViewer::popType_Change);
    connect(btnOpen, &QPushButton::clicked, this, &frmViewer::btnOpen_Action);
    connect(btnSave, &QPushButton::clicked, this, &frmViewer::btnSave_Action);
    connect(btnCopy, &QPushButton::clicked, this, &frmViewer::btnCopy_Action);
    connect(btnPrint, &QPushButton::clicked, this, &frmViewer::btnPrint_Action);
    connect(bevHelp, &QToolButton::clicked, this, &frmViewer::bevHelp_Action);
    AcceptTextFileDrops(txtText, [this](const QString &path) { txtText_DropObject(path); });
    BindCloseItem(this);
}

// The opener casts what the registry returns, so a null result, or a window of another class, ends
// the request without effect.
void frmViewer::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmViewer"), [] { return new frmViewer; });
    FileViewing::setOpener([](const QString &path) {
        if (auto *viewer = qobject_cast<frmViewer *>(WindowRegistry::show(QStringLiteral("frmViewer"))))
            viewer->showFileInItsCategory(path);
    });
}

// Compares the folder that directly holds the file with each category's folder, as absolute paths
// in text form. With a data folder /d, /d/Logs/a.txt selects "Logs", but /d/Logs/old/a.txt selects
// "Other".
void frmViewer::showFileInItsCategory(const QString &path)
{
    const QString folder = QFileInfo(path).absoluteDir().absolutePath();
    const QDir data(Locations::dataFolder());
    QString category = kOther;
    for (int i = 0; i < popType->count(); ++i) {
        const QString item = popType->itemText(i);
        if (item != kOther && QDir(data.filePath(item)).absolutePath() == folder)
            category = item;
    }
    // The category must be set before the file is shown: a change of index runs popType_Change,
    // which clears the text and would wipe a file loaded earlier.
    popType->setCurrentText(category);
    showFile(path);
}

// Open is left out on purpose of these three, so another file can be chosen whatever state they
// are in.
void frmViewer::setFileButtons(bool enabled)
{
    btnSave->setEnabled(enabled);
    btnCopy->setEnabled(enabled);
    btnPrint->setEnabled(enabled);
}

// Qt signals only a real change of index, so picking the category already shown keeps the text.
void frmViewer::popType_Change()
{
    m_text->clear();
}

// The dialog starts in the folder of the category in View, for example "Logs" below the data
// folder, and showFile takes over once a path is chosen.
void frmViewer::btnOpen_Action()
{
    GlobalModule::Trap("2D5", [&] {
        const QDir data(Locations::dataFolder());
        FileRequest request;
        request.title = QStringLiteral("View File");
        request.prompt = QStringLiteral("Select File to Open");
        request.initialFolder =
            popType->currentText() == kOther ? data.path() : data.filePath(popType->currentText());
        request.filters = QStringList{FileTypes::filter(QStringLiteral("text/plain"))};
        const std::optional<QString> path = Prompt::get().openFile(request);
        if (!path) {
            setFileButtons(false);
            return;
        }
        showFile(*path);
    });
}

// Name and text change before the read, so a file that cannot be read leaves an empty area under
// its own name and not the previous file's text.
void frmViewer::showFile(const QString &path)
{
    FileName = QFileInfo(path).fileName();
    labFilename->setText(FileName);
    m_text->clear();
    const TextFiles::ReadResult read = TextFiles::Read(path);
    if (!read.text) {
        Prompt::message(read.error);
        if (read.tooLarge)
            setFileButtons(false);
        return;
    }
    m_text->setText(*read.text);
    setFileButtons(true);
}

// Reads the file before touching the editor, so a refused drop keeps the shown text, unlike
// showFile, which clears first.
void frmViewer::txtText_DropObject(const QString &path)
{
    GlobalModule::Trap("0F3", [&] {
        // Dropped or opened, a file beyond the limit is refused alike.
        const TextFiles::ReadResult read = TextFiles::Read(path);
        if (!read.text) {
            Prompt::message(read.error);
            return;
        }
        m_text->setText(*read.text);
    });
}

void frmViewer::btnSave_Action()
{
    GlobalModule::Trap("2D7", [&] {
        FileRequest request;
        request.title = QStringLiteral("Save File");
        request.prompt = QStringLiteral("Save File As");
        request.initialFolder = GlobalModule::DefLoc(QString());
        request.filters = QStringList{FileTypes::filter(QStringLiteral("text/plain"))};
        const std::optional<QString> path = Prompt::get().saveFile(request);
        if (!path)
            return;
        // Only the setting "APPEND" adds to an existing file; with any other value `append` is
        // false.
        const bool append = GlobalModule::settings.Conflict == QLatin1String("APPEND");
        const QString failure = TextFiles::Write(*path, m_text->text(), append);
        // Write reports success by an empty string, so any text here is the reason to show.
        if (!failure.isEmpty()) {
            Prompt::message(failure);
            return;
        }
        GlobalModule::DisplayMinorMsg(QStringLiteral("File has been saved."));
    });
}

// Qt separates the paragraphs of a selection with U+2029 instead of a newline. Without the
// replacement, two selected lines would reach other programs joined by that character.
void frmViewer::btnCopy_Action()
{
    // The selection when there is one, else the whole text.
    const QString selected = txtText->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    QGuiApplication::clipboard()->setText(selected.isEmpty() ? m_text->text() : selected);
    GlobalModule::DisplayMinorMsg(QStringLiteral("Selected text has been copied to the system clipboard."));
}

void frmViewer::btnPrint_Action()
{
    GlobalModule::Trap("2D6", [&] {
        // The time is read once, before printing starts, and handed over with the title, so one
        // printout carries one moment.
        const QDateTime moment = Clock::now();
        PageLayer layer;
        // What is shown, long lines cut: a megabyte line would be hundreds of pages.
        FilePrintout::Print(layer, FileName, txtText->toPlainText(), moment);
    });
}

void frmViewer::bevHelp_Action()
{
    GlobalModule::InvokeHelp(QStringLiteral("06-Utilities/05-File Viewer.html"));
}
