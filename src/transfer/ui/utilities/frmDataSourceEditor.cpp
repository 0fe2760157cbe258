/*
 * Edits a text by search and replace across four tabs: the input, the regular-expression options,
 * the search parameters and the output. A plain replace is done at once, while a regular
 * expression is copied with its options into a Run, worked on by a Worker thread and picked up
 * again in regexFinished. Both ways end in showOutput, which fills the output and marks it as not
 * yet taken. Saving, copying or sending it back to the input clears that mark, which
 * offerToKeepWork looks at before it asks. A run exists exactly as long as m_run is set, and the
 * thread holds a bare pointer to it, so m_run must outlive the worker's work.
 */
#include "transfer/ui/utilities/frmDataSourceEditor.h"

#include "core/ErrorReporting.h"
#include "core/FileTypes.h"
#include "core/Folders.h"
#include "core/GlobalModule.h"
#include "core/RuntimeErrors.h"
#include "core/ui/SpellHighlighter.h"
#include "core/ui/TabKey.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Prompt.h"
#include "platform/RegexSearch.h"
#include "platform/UserFile.h"
#include "platform/Worker.h"
#include "transfer/ui/WindowParts.h"
#include "transfer/utilities/SearchReplace.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace WindowParts;

namespace {

// The whole text of the file the user named, or nothing after telling why it cannot be read.
std::optional<QString> readWhole(const QString &path)
{
    const std::unique_ptr<QFile> file = OpenUserFileOrTell(path);
    if (!file)
        return std::nullopt;
    const QByteArray bytes = file->readAll();
    // readAll has no way to report a failure and just returns what it got so far, so the error
    // state must be checked here or a text cut short would pass as whole.
    if (file->error() != QFileDevice::NoError)
        throw RuntimeException(file->errorString().toStdString());
    // Bytes that are not valid UTF-8 do not fail here; they turn into replacement characters.
    return QString::fromUtf8(bytes);
}

QPlainTextEdit *textArea(QWidget *parent, const QString &name, const QString &tip = {})
{
    auto *area = new QPlainTextEdit(parent);
    area->setObjectName(name);
    // A Tab is a field separator of the lines edited here; Ctrl+Tab moves on.
    TabKey::keepTabAsText(area);
    if (!tip.isEmpty())
        area->setToolTip(tip);
    new SpellHighlighter(area->document());
    return area;
}

QCheckBox *check(QWidget *parent, const QString &name, const QString &caption, bool on)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(on);
    return box;
}

} // namespace

// What one regular-expression run takes to its thread and brings back.
struct frmDataSourceEditor::Run
{
    // Copies of the texts and options, so that the thread never touches a widget. The window fills
    // the first four fields before the start, the thread fills result, and the window reads it
    // only after the worker has finished.
    QString target, pattern, replacement;
    RegexOptions options;
    RegexResult result;
};

// Builds the pages in the order Input 0, RegEx Options 1, Parameters 2, Output 3. showOutput and
// btnSend_Action switch pages by these numbers, so a page added or moved means changing them too.
frmDataSourceEditor::frmDataSourceEditor(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(QStringLiteral("frmDataSourceEditor"));
    setWindowTitle(QStringLiteral("Data Source Editor"));
    setMinimumSize(600, 400);
    resize(600, 400);

    TabPanel1 = new QTabWidget(this);
    TabPanel1->setObjectName(QStringLiteral("TabPanel1"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 14, 20, 20);
    outer->addWidget(TabPanel1);

    // The index only makes the object name of the button distinct and is not the page's position:
    // Output has 1, RegEx Options 2 and Parameters 3. Every one of these buttons opens the same
    // help page.
    auto helpOn = [this](QWidget *page, int index) {
        QToolButton *b = helpButton(page, QStringLiteral("Invoke help"));
        b->setObjectName(QStringLiteral("bevHelp%1").arg(index));
        connect(b, &QToolButton::clicked, this, &frmDataSourceEditor::bevHelp_Action);
        return b;
    };

    // Input
    auto *input = new QWidget;
    txtInput = textArea(input, QStringLiteral("txtInput"));
    // In a scrolling text widget the drops arrive at the viewport, not at the widget itself, so
    // the filter has to sit there to see them before the editor does.
    txtInput->viewport()->installEventFilter(this);
    txtInput->setAcceptDrops(true);
    // From here on the input text is read and set through m_input, not through txtInput: the
    // widget may show long lines cut, and reading it directly would lose the rest. The same holds
    // for m_output and txtOutput.
    m_input.emplace(txtInput);
    btnClear0 = button(input, QStringLiteral("btnClear0"), QStringLiteral("Clear"), QStringLiteral("Clear input box"));
    btnPaste = button(input, QStringLiteral("btnPaste"), QStringLiteral("Paste"),
                      QStringLiteral("Paste from system clipboard into input box"));
    btnOpen = button(input, QStringLiteral("btnOpen"), QStringLiteral("Load"), QStringLiteral("Load from file"));
    auto *inputLayout = new QVBoxLayout(input);
    inputLayout->addWidget(txtInput);
    auto *inputRow = new QHBoxLayout;
    inputRow->addStretch();
    for (QPushButton *b : {btnClear0, btnPaste, btnOpen}) {
        b->setFixedWidth(80);
        inputRow->addWidget(b);
    }
    inputRow->addWidget(helpOn(input, 0));
    inputLayout->addLayout(inputRow);
    TabPanel1->addTab(input, QStringLiteral("Input"));

    // RegEx Options
    auto *optionsPage = new QWidget;
    chkCaseSensitive = check(optionsPage, QStringLiteral("chkCaseSensitive"), QStringLiteral("Case Sensitive"), false);
    chkDotMatchesAll = check(optionsPage, QStringLiteral("chkDotMatchesAll"), QStringLiteral("Dot Matches All"), false);
    chkGreedy = check(optionsPage, QStringLiteral("chkGreedy"), QStringLiteral("Greedy"), false);
    chkMatchEmptyStrings =
        check(optionsPage, QStringLiteral("chkMatchEmptyStrings"), QStringLiteral("Match Empty Strings"), true);
    chkReplaceAllMatches =
        check(optionsPage, QStringLiteral("chkReplaceAllMatches"), QStringLiteral("Replace All Matches"), true);
    chkStringBeginsLineBegins = check(optionsPage, QStringLiteral("chkStringBeginsLineBegins"),
                                      QStringLiteral("String Begins = Line Begins"), true);
    chkStringEndLineEnd =
        check(optionsPage, QStringLiteral("chkStringEndLineEnd"), QStringLiteral("String End = Line End"), true);
    chkTreatTargetOneLine = check(optionsPage, QStringLiteral("chkTreatTargetOneLine"),
                                  QStringLiteral("Treat Target as One Line"), false);
    // The index of the chosen item is handed over unchanged as RegexOptions::LineEndType, so the
    // order of these entries is part of that contract.
    popCurrentPlatform = combo(optionsPage, QStringLiteral("popCurrentPlatform"),
                               {QStringLiteral("Any"), QStringLiteral("Current Platform"),
                                QStringLiteral("Mac ASCII (13)"), QStringLiteral("Win32/64 ASCII (10)"),
                                QStringLiteral("Linux/Unix ASCII (10)")},
                               0);
    auto *optionsLayout = new QVBoxLayout(optionsPage);
    for (QCheckBox *b : {chkCaseSensitive, chkDotMatchesAll, chkGreedy, chkMatchEmptyStrings, chkReplaceAllMatches,
                         chkStringBeginsLineBegins, chkStringEndLineEnd, chkTreatTargetOneLine})
        optionsLayout->addWidget(b);
    auto *lineEndRow = new QHBoxLayout;
    lineEndRow->addWidget(new QLabel(QStringLiteral("Line End Type:"), optionsPage));
    lineEndRow->addWidget(popCurrentPlatform);
    lineEndRow->addStretch();
    optionsLayout->addLayout(lineEndRow);
    optionsLayout->addStretch();
    auto *optionsBottom = new QHBoxLayout;
    optionsBottom->addStretch();
    optionsBottom->addWidget(helpOn(optionsPage, 2));
    optionsLayout->addLayout(optionsBottom);
    TabPanel1->addTab(optionsPage, QStringLiteral("RegEx Options"));

    // Parameters
    auto *parameters = new QWidget;
    auto *GroupBox1 = new QGroupBox(QStringLiteral("Use for Search"), parameters);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    radUse[0] = new QRadioButton(QStringLiteral("Regular Expressions"), GroupBox1);
    radUse[0]->setObjectName(QStringLiteral("radUse0"));
    radUse[1] = new QRadioButton(QStringLiteral("Standard Search and Replace"), GroupBox1);
    radUse[1]->setObjectName(QStringLiteral("radUse1"));
    // Checking the button in code sends no idClicked, so radUse_Action does not run for this first
    // choice. The label "Search for:" and the enabled chkEncControl below must therefore already
    // match the plain search.
    radUse[1]->setChecked(true);
    chkEncControl = check(GroupBox1, QStringLiteral("chkEncControl"), QStringLiteral("Encoded Control Characters"), false);
    // The ids given here are what radUse_Action receives: 0 for regular expressions, 1 for the
    // plain replace.
    auto *group = new QButtonGroup(this);
    group->addButton(radUse[0], 0);
    group->addButton(radUse[1], 1);
    auto *groupGrid = new QGridLayout(GroupBox1);
    groupGrid->addWidget(radUse[0], 0, 0);
    groupGrid->addWidget(radUse[1], 1, 0);
    groupGrid->addWidget(chkEncControl, 1, 1);
    labSearchFor = new QLabel(QStringLiteral("Search for:"), parameters);
    labSearchFor->setObjectName(QStringLiteral("labSearchFor"));
    txtRegEx = textArea(parameters, QStringLiteral("txtRegEx"), QStringLiteral("Enter search term here"));
    txtRegEx->setFixedHeight(60);
    txtReplace = textArea(parameters, QStringLiteral("txtReplace"), QStringLiteral("Enter replacement text here"));
    btnProcess = button(parameters, QStringLiteral("btnProcess"), QStringLiteral("Process"),
                        QStringLiteral("Begin search and replace procedure"));
    auto *paramGrid = new QGridLayout(parameters);
    paramGrid->addWidget(GroupBox1, 0, 0, 1, 2);
    paramGrid->addWidget(labSearchFor, 1, 0, Qt::AlignTop);
    paramGrid->addWidget(txtRegEx, 1, 1);
    paramGrid->addWidget(new QLabel(QStringLiteral("Replace with:"), parameters), 2, 0, Qt::AlignTop);
    paramGrid->addWidget(txtReplace, 2, 1);
    auto *paramBottom = new QHBoxLayout;
    paramBottom->addStretch();
    paramBottom->addWidget(btnProcess);
    paramBottom->addStretch();
    paramBottom->addWidget(helpOn(parameters, 3));
    paramGrid->addLayout(paramBottom, 3, 0, 1, 2);
    TabPanel1->addTab(parameters, QStringLiteral("Parameters"));

    // Output
    auto *output = new QWidget;
    txtOutput = textArea(output, QStringLiteral("txtOutput"));
    m_output.emplace(txtOutput);
    btnSend = button(output, QStringLiteral("btnSend"), QStringLiteral("Send to Input"),
                     QStringLiteral("Send output back to Input"));
    btnSend->setFixedWidth(148);
    btnClear3 = button(output, QStringLiteral("btnClear3"), QStringLiteral("Clear"), QStringLiteral("Clear output box"));
    btnCopy = button(output, QStringLiteral("btnCopy"), QStringLiteral("Copy"),
                     QStringLiteral("Copy output to system clipboard"));
    btnSave = button(output, QStringLiteral("btnSave"), QStringLiteral("Save"), QStringLiteral("Save output as file"));
    auto *outputLayout = new QVBoxLayout(output);
    outputLayout->addWidget(txtOutput);
    auto *outputRow = new QHBoxLayout;
    outputRow->addWidget(btnSend);
    outputRow->addStretch();
    for (QPushButton *b : {btnClear3, btnCopy, btnSave}) {
        b->setFixedWidth(80);
        outputRow->addWidget(b);
    }
    outputRow->addWidget(helpOn(output, 1));
    outputLayout->addLayout(outputRow);
    TabPanel1->addTab(output, QStringLiteral("Output"));

    connect(btnProcess, &QPushButton::clicked, this, &frmDataSourceEditor::btnProcess_Action);
    connect(group, &QButtonGroup::idClicked, this, &frmDataSourceEditor::radUse_Action);
    connect(btnClear0, &QPushButton::clicked, this, [this] { m_input->clear(); });
    connect(btnClear3, &QPushButton::clicked, this, [this] { m_output->clear(); });
    connect(btnOpen, &QPushButton::clicked, this, &frmDataSourceEditor::btnOpen_Action);
    connect(btnPaste, &QPushButton::clicked, this, &frmDataSourceEditor::btnPaste_Action);
    connect(btnSave, &QPushButton::clicked, this, &frmDataSourceEditor::btnSave_Action);
    connect(btnCopy, &QPushButton::clicked, this, &frmDataSourceEditor::btnCopy_Action);
    connect(btnSend, &QPushButton::clicked, this, &frmDataSourceEditor::btnSend_Action);
    wireClose(this, nullptr);
}

frmDataSourceEditor::~frmDataSourceEditor()
{
    // The request only asks; the thread notices it at its next look at the StopToken. Members are
    // destroyed in reverse order of declaration, so m_worker goes, and waits, before m_run, and
    // the thread never sees its Run freed. Swapping the two declarations in the class would break
    // this.
    if (m_worker)
        m_worker->requestStop(); // the worker's destructor waits for its end
}

void frmDataSourceEditor::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmDataSourceEditor"), [] { return new frmDataSourceEditor; });
}

bool frmDataSourceEditor::isProcessing() const
{
    // m_run alone tells whether a run is going on. m_worker cannot serve for this, as it stays set
    // after a run until the next one replaces it.
    return m_run != nullptr;
}

void frmDataSourceEditor::btnProcess_Action()
{
    // During a run the same button means Stop. Nothing is reset here: the worker still has to end,
    // and regexFinished then restores the button and the cursor. This must come before anything
    // below, which would replace a Run still in use.
    if (isProcessing()) {
        m_worker->requestStop();
        return;
    }
    GlobalModule::Trap("0B5", [&] {
        // The old output goes before the new search starts, and only showOutput unlocks the three
        // buttons again. After a stop, an error or a search without matches the output therefore
        // stays empty and the buttons stay locked.
        m_output->clear();
        for (QPushButton *b : {btnSend, btnCopy, btnSave})
            b->setEnabled(false);
        // The plain replace runs right here on the window's thread and creates no Run, so it
        // cannot be stopped.
        if (!radUse[0]->isChecked()) {
            QString search = txtRegEx->toPlainText();
            QString replacement = txtReplace->toPlainText();
            // Both texts are decoded or neither is. The regular-expression branch never decodes,
            // which is why radUse_Action disables this box there.
            if (chkEncControl->isChecked()) {
                search = SearchReplace::DecodeControlCharacters(search);
                replacement = SearchReplace::DecodeControlCharacters(replacement);
            }
            showOutput(SearchReplace::ReplaceAll(m_input->text(), search, replacement));
            return;
        }
        // Everything the thread needs is copied now, so changing the boxes or the input during the
        // run does not affect its result.
        m_run = std::make_unique<Run>();
        m_run->target = m_input->text();
        m_run->pattern = txtRegEx->toPlainText();
        m_run->replacement = txtReplace->toPlainText();
        RegexOptions &o = m_run->options;
        o.CaseSensitive = chkCaseSensitive->isChecked();
        o.DotMatchesAll = chkDotMatchesAll->isChecked();
        o.Greedy = chkGreedy->isChecked();
        o.LineEndType = popCurrentPlatform->currentIndex();
        o.MatchEmpty = chkMatchEmptyStrings->isChecked();
        o.ReplaceAllMatches = chkReplaceAllMatches->isChecked();
        o.StringBeginIsLineBegin = chkStringBeginsLineBegins->isChecked();
        o.StringEndIsLineEnd = chkStringEndLineEnd->isChecked();
        o.TreatTargetAsOneLine = chkTreatTargetOneLine->isChecked();
        // Borrowed, not owned: the pointer stays good because m_run is reset only in regexFinished
        // or after the worker has been destroyed.
        Run *run = m_run.get();
        // Assigning the new worker destroys the one of the run before, which has already reported
        // its end, since otherwise isProcessing would have returned early above.
        m_worker = std::make_unique<Worker>([run](StopToken &stop) {
            // The editor's search runs on a worker that Stop can end, so it may take longer
            // per match than a script's.
            const RegexSearch search(run->pattern, run->options, 50'000'000);
            // The search calls the function as it goes along and ends early once it answers true;
            // the position it is given is not needed. This is the path by which requestStop
            // reaches the search, and regexFinished sees it as result.stopped.
            run->result = search.replace(run->target, run->replacement, [&stop](qint64) { return stop.stopRequested(); });
        });
        // Connected before start, so that even a run that ends at once is noticed. As the window
        // is the receiver, the slot runs on the window's thread, where touching widgets is
        // allowed.
        connect(m_worker.get(), &Worker::finished, this, &frmDataSourceEditor::regexFinished);
        // Pushes a cursor on the application's stack; regexFinished takes it off again, and each
        // push needs exactly one such restore.
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        btnProcess->setText(QStringLiteral("Stop"));
        btnProcess->setToolTip(QStringLiteral("Stop the search and replace procedure"));
        m_worker->start();
    });
}

// Takes the result over from the worker and puts the window back to its idle state. The cursor and
// button come first, so they are right again whichever of the four outcomes below follows.
void frmDataSourceEditor::regexFinished()
{
    QGuiApplication::restoreOverrideCursor();
    btnProcess->setText(QStringLiteral("Process"));
    btnProcess->setToolTip(QStringLiteral("Begin search and replace procedure"));
    // Copied out because the next line frees the Run. Freeing it before any message appears means
    // isProcessing is already false then, and a press of the button starts a new run instead of
    // trying to stop the old one.
    const RegexResult result = m_run->result;
    m_run.reset();
    // A stop is tested first, as the match count and text of a run that was cut short do not stand
    // for the whole input.
    if (result.stopped)
        Prompt::message(QStringLiteral("The search and replace procedure was stopped; the input is unchanged."));
    else if (!result.error.isEmpty())
        GlobalModule::Trap("0B5", [&] { throw RegExException(result.error.toStdString()); });
    else if (result.matches == 0)
        Prompt::message(QStringLiteral("No matches found."));
    else
        showOutput(result.text);
}

// The shared end of both kinds of search. The output counts as not taken from here on, even when
// the text is empty; offerToKeepWork handles that case by itself.
void frmDataSourceEditor::showOutput(const QString &text)
{
    m_output->setText(text);
    m_outputTaken = false;
    for (QPushButton *b : {btnSend, btnCopy, btnSave})
        b->setEnabled(true);
    TabPanel1->setCurrentIndex(3);
}

void frmDataSourceEditor::radUse_Action(int index)
{
    GlobalModule::Trap("0B8", [&] {
        chkEncControl->setEnabled(index != 0);
        labSearchFor->setText(index == 0 ? QStringLiteral("RegEx:") : QStringLiteral("Search for:"));
    });
}

void frmDataSourceEditor::btnOpen_Action()
{
    GlobalModule::Trap("0B4", [&] {
        FileRequest request;
        request.filters = {textFilter()};
        const std::optional<QString> path = Prompt::get().openFile(request);
        if (!path)
            return;
        // When the file cannot be read the input keeps the text it had.
        if (const std::optional<QString> text = readWhole(*path))
            m_input->setText(*text);
    });
}

void frmDataSourceEditor::btnPaste_Action()
{
    // The clipboard text replaces the whole input instead of going in at the cursor. A clipboard
    // without text yields an empty string, which empties the input as well.
    GlobalModule::Trap(
        "149", [&] { m_input->setText(QApplication::clipboard()->text()); }, false);
}

bool frmDataSourceEditor::eventFilter(QObject *watched, QEvent *event)
{
    // Catches files dropped on the input and loads their content; left alone, the editor would
    // treat the drop as text to insert. Drops without a local file, such as a piece of marked
    // text, fall through to the usual handling.
    if (watched == txtInput->viewport() && event->type() == QEvent::Drop) {
        auto *drop = static_cast<QDropEvent *>(event);
        const QList<QUrl> urls = drop->mimeData()->urls();
        // Only the first file counts when several are dropped together.
        if (!urls.isEmpty() && urls.first().isLocalFile()) {
            const QString path = urls.first().toLocalFile();
            if (FileTypes::accepts(QStringLiteral("text/plain"), path))
                GlobalModule::Trap("027", [&] {
                    if (const std::optional<QString> text = readWhole(path))
                        m_input->setText(*text);
                });
            // Reached for a file of another type too: its drop is swallowed without changing the
            // input. Returning true keeps the event from the editor.
            drop->acceptProposedAction();
            return true;
        }
    }
    return ToolWindow::eventFilter(watched, event);
}

void frmDataSourceEditor::btnSave_Action()
{
    saveOutput();
}

// Answers true only when the text has been written and flushed. A cancelled file choice gives
// false, so offerToKeepWork does not take an unsaved output for a saved one.
bool frmDataSourceEditor::saveOutput()
{
    return GlobalModule::Trap(
        "0B6",
        [&] {
            FileRequest request;
            request.initialFolder = GlobalModule::GetDefFileLoc(QStringLiteral("Import Files"));
            request.prompt = QStringLiteral("Save Text As");
            request.suggestedName = QStringLiteral("RegEx Output.txt");
            request.title = QStringLiteral("Save Text Contents");
            request.filters = {textFilter()};
            const std::optional<QString> path = Prompt::get().saveFile(request);
            if (!path)
                return false;
            QFile file(*path);
            // The user's conflict setting decides what happens to an existing file: APPEND adds to
            // its end, any other value empties it first.
            const bool append = GlobalModule::settings.Conflict == QStringLiteral("APPEND");
            if (!file.open(QIODevice::WriteOnly | (append ? QIODevice::Append : QIODevice::Truncate)))
                throw RuntimeException(file.errorString().toStdString());
            // The added line end keeps appended outputs apart: saving "1,2,3" twice with APPEND
            // gives two lines, not "1,2,31,2,3". flush belongs to the test because write may only
            // fill a buffer, and a full disk can show up as late as that.
            if (file.write((m_output->text() + u'\n').toUtf8()) < 0 || !file.flush())
                throw RuntimeException(file.errorString().toStdString());
            file.close();
            GlobalModule::DisplayMinorMsg(QStringLiteral("The output has been saved."));
            m_outputTaken = true;
            return true;
        },
        false);
}

bool frmDataSourceEditor::offerToKeepWork(Leaving leaving)
{
    // The tests run left to right and stop at the first true, so the question appears only for an
    // output that is both untaken and not empty. Choosing to save there runs saveOutput, whose
    // answer tells whether the work was really kept.
    return m_outputTaken || m_output->text().isEmpty() ||
           askBeforeLeaving(leaving, windowTitle(),
                            QStringLiteral("The output of the Data Source Editor has not been saved."),
                            [this] { return saveOutput(); });
}

void frmDataSourceEditor::btnCopy_Action()
{
    // Takes the text from m_output, so lines shown cut in the box are copied whole.
    QApplication::clipboard()->setText(m_output->text());
    m_outputTaken = true;
    GlobalModule::DisplayMinorMsg(QStringLiteral("Output contents has been copied to the system clipboard."));
}

void frmDataSourceEditor::btnSend_Action()
{
    GlobalModule::Trap(
        "0B7",
        [&] {
            // Allows searches to be chained: replace ";" by ",", send the result back, then run
            // the next replacement on it. The former input is overwritten, while the output box
            // keeps its text.
            m_input->setText(m_output->text());
            m_outputTaken = true;
            TabPanel1->setCurrentIndex(0);
            GlobalModule::DisplayMinorMsg(QStringLiteral("Output content has been copied to the Input box."));
        },
        false);
}

void frmDataSourceEditor::bevHelp_Action()
{
    GlobalModule::InvokeHelp(
        QStringLiteral("04-Lottery Data/04-Import Lottery Data/05-Import File Utilities/01-Data Source Editor.html"));
}
