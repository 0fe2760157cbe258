/*
 * Turns a box of text into speech and reports when the speech is over. Text arrives by typing,
 * pasting, loading or dropping, and each change of the box decides whether Copy, Clear and Speak
 * can be used. Speak hands the whole text to the current Speaker, which answers at once with a
 * failure or later through its ended callback. The window and SystemSpeaker each hold a speaking
 * flag of their own, and a report that arrives while the flag is down is dropped, so one speech
 * ends once.
 */
#include "info/ui/frmProofread.h"

#include "core/ErrorReporting.h"
#include "core/FileTypes.h"
#include "core/Folders.h"
#include "core/LongLines.h"
#include "core/ui/CloseItem.h"
#include "core/ui/Picture.h"
#include "core/ui/SpellHighlighter.h"
#include "core/ui/WindowRegistry.h"
#include "info/TextFiles.h"
#include "info/ui/TextFileDrop.h"
#include "platform/Prompt.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPushButton>
#include <QTextEdit>
#include <QTextToSpeech>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The system's speech, started when first asked for. Where no engine or voice is installed
// it says so instead of staying silent.
class SystemSpeaker final : public Speaker
{
public:
    // Both checks come before the running speech is cut off. The engine list is static and can be
    // asked before an engine object exists; the voices need the object, so they are checked after
    // it is made.
    QString say(const QString &text) override
    {
        if (QTextToSpeech::availableEngines().isEmpty())
            return QStringLiteral("No speech engine is installed, so the text cannot be spoken.");
        if (!m_speech) {
            m_speech = std::make_unique<QTextToSpeech>();
            QObject::connect(m_speech.get(), &QTextToSpeech::errorOccurred, m_speech.get(),
                             [this](QTextToSpeech::ErrorReason, const QString &why) {
                                 finish(QStringLiteral("The text could not be spoken: %1").arg(why));
                             });
            QObject::connect(m_speech.get(), &QTextToSpeech::stateChanged, m_speech.get(),
                             [this](QTextToSpeech::State state) {
                                 // Ready also follows a stop(), so this state alone does not prove
                                 // that a text was spoken to its end; finish() tells the two apart
                                 // by m_speaking.
                                 if (state == QTextToSpeech::Ready)
                                     finish(QString());
                             });
        }
        if (m_speech->availableVoices().isEmpty())
            return QStringLiteral("No voice is available that can speak the text: the speech engine has no "
                                  "voice.");
        m_speaking = false; // the speech cut off here has not ended for the window
        m_speech->stop();
        // Raised before the engine gets the text, because an error can be signalled while say() is
        // still running and finish() would otherwise drop it.
        m_speaking = true;
        m_speech->say(text);
        return {};
    }
    void stop() override
    {
        // Lowered before the engine is stopped, so the Ready state that follows is not reported as
        // an end.
        m_speaking = false;
        if (m_speech)
            m_speech->stop();
    }

private:
    // Each speech ends once: the states and errors that follow its end are not reported.
    void finish(const QString &failure)
    {
        if (!m_speaking)
            return;
        // Lowered before the callback runs, so a second report that comes in during the callback
        // finds the speech already ended.
        m_speaking = false;
        if (ended)
            ended(failure);
    }

    // Null until the first say() that finds an engine, then kept for later speeches.
    std::unique_ptr<QTextToSpeech> m_speech;
    bool m_speaking = false;
};

QPushButton *makeButton(QWidget *parent, const QString &caption, const char *name, const QString &tip)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    button->setAutoDefault(false);
    return button;
}

} // namespace

frmProofread::frmProofread(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(QStringLiteral("frmProofread"));
    setWindowTitle(QStringLiteral("Proofreader"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setMinimumSize(600, 200);
    resize(600, 400);

    txtText = new QTextEdit(this);
    txtText->setObjectName(QStringLiteral("txtText"));
    new SpellHighlighter(txtText->document());
    txtText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    btnOpen = makeButton(this, QStringLiteral("Load"), "btnOpen", QStringLiteral("Load file"));
    btnCopy = makeButton(this, QStringLiteral("Copy"), "btnCopy", QStringLiteral("Copy to clipboard"));
    btnPaste = makeButton(this, QStringLiteral("Paste"), "btnPaste", QStringLiteral("Paste from clipboard"));
    btnClear = makeButton(this, QStringLiteral("Clear"), "btnClear", QStringLiteral("Clear contents"));
    btnSpeak = makeButton(this, QStringLiteral("Speak"), "btnSpeak", QStringLiteral("Speak contents"));
    btnStop = makeButton(this, QStringLiteral("Stop"), "btnStop", QStringLiteral("Stop speaking"));
    bevHelp = new QToolButton(this);
    bevHelp->setObjectName(QStringLiteral("bevHelp"));
    bevHelp->setIcon(HelpPicture());
    // Copy, Clear and Speak follow the text from here on, Stop follows the speech. Load and Paste
    // stay usable throughout, as they need no text in the box.
    for (QPushButton *b : {btnCopy, btnClear, btnSpeak, btnStop})
        b->setEnabled(false);

    auto *buttons = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{btnOpen, btnCopy, btnPaste, btnClear, btnSpeak, btnStop})
        buttons->addWidget(w);
    buttons->addStretch(1);
    buttons->addWidget(bevHelp);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(txtText, 1);
    layout->addLayout(buttons);

    // Connected after the buttons exist, since the handler reaches for three of them.
    connect(txtText, &QTextEdit::textChanged, this, &frmProofread::txtText_TextChange);
    connect(btnOpen, &QPushButton::clicked, this, &frmProofread::btnOpen_Action);
    connect(btnCopy, &QPushButton::clicked, this, &frmProofread::btnCopy_Action);
    connect(btnPaste, &QPushButton::clicked, this, &frmProofread::btnPaste_Action);
    connect(btnClear, &QPushButton::clicked, this, &frmProofread::btnClear_Action);
    connect(btnSpeak, &QPushButton::clicked, this, &frmProofread::btnSpeak_Action);
    connect(btnStop, &QPushButton::clicked, this, &frmProofread::btnStop_Action);
    connect(bevHelp, &QToolButton::clicked, this, &frmProofread::bevHelp_Action);
    AcceptTextFileDrops(txtText, [this](const QString &path) { txtText_DropObject(path); });
    BindCloseItem(this);
    // Costs little here, as the engine itself is made on the first Speak. A later setSpeaker()
    // replaces this one.
    setSpeaker(std::make_unique<SystemSpeaker>());
}

// The speech system may still report while it is taken down: not to a window that is going.
frmProofread::~frmProofread()
{
    // m_speaker is destroyed after this body has run, so the callback is gone before the engine
    // is.
    if (m_speaker)
        m_speaker->ended = nullptr;
}

void frmProofread::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmProofread"), [] { return new frmProofread; });
}

// Takes ownership of `speaker`, which must not be null. The callback holds a bare pointer to this
// window, which is why the destructor clears it.
void frmProofread::setSpeaker(std::unique_ptr<Speaker> speaker)
{
    m_speaker = std::move(speaker);
    m_speaker->ended = [this](const QString &failure) { speechEnded(failure); };
}

void frmProofread::txtText_TextChange()
{
    // Counts characters, not words: a single space is enough to enable the three buttons.
    const bool any = !txtText->document()->isEmpty();
    btnClear->setEnabled(any);
    btnCopy->setEnabled(any);
    btnSpeak->setEnabled(any);
}

void frmProofread::loadFile(const QString &path)
{
    // Emptied before the file is read, so a refused file leaves an empty box and not the former
    // text under a failed load.
    txtText->clear();
    // Opened or dropped, a file beyond the limit is refused alike.
    const TextFiles::ReadResult read = TextFiles::Read(path);
    if (!read.text) {
        Prompt::message(read.error);
        return;
    }
    // The text is edited and saved: a line too long to lay out at once refuses the file.
    if (const QString refusal = LongLines::Refusal(*read.text); !refusal.isEmpty()) {
        Prompt::message(refusal);
        return;
    }
    // Fires textChanged, which enables the buttons again after the clear() above disabled them.
    txtText->setPlainText(*read.text);
}

void frmProofread::btnOpen_Action()
{
    GlobalModule::Trap("1F7", [&] {
        FileRequest request;
        request.title = QStringLiteral("Proofread File");
        request.prompt = QStringLiteral("Select Text File to Open");
        request.initialFolder = GlobalModule::DefLoc(QString());
        request.filters = QStringList{FileTypes::filter(QStringLiteral("text/plain"))};
        // Without a chosen path loadFile() is not reached, so the present text stays.
        if (const std::optional<QString> path = Prompt::get().openFile(request))
            loadFile(*path);
    });
}

void frmProofread::txtText_DropObject(const QString &path)
{
    GlobalModule::Trap("0EF", [&] { loadFile(path); });
}

void frmProofread::btnCopy_Action()
{
    // Takes the whole text as plain text, whatever part of it is selected.
    QGuiApplication::clipboard()->setText(txtText->toPlainText());
    GlobalModule::DisplayMinorMsg(QStringLiteral("Text box contents has been copied to the system clipboard."));
}

void frmProofread::btnPaste_Action()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // Replaces the whole text instead of inserting at the cursor. A clipboard without text, such
    // as one holding only a picture, gives an empty string and so empties the box.
    txtText->setPlainText(data && data->hasText() ? data->text() : QString());
}

void frmProofread::btnClear_Action()
{
    txtText->clear();
}

void frmProofread::btnSpeak_Action()
{
    GlobalModule::Trap("0EE", [&] {
        // Raised before say(), because the speaker may call speechEnded() from inside it. In that
        // case say() can still return an empty text, but m_speaking is already false and Stop is
        // not enabled for a speech that is over.
        m_speaking = true;
        const QString failure = m_speaker->say(txtText->toPlainText());
        if (!failure.isEmpty())
            speechEnded(failure);
        else if (m_speaking)
            btnStop->setEnabled(true);
    });
}

void frmProofread::btnStop_Action()
{
    // Lowered first, so a speaker that reports an end from within its stop() shows no message.
    m_speaking = false;
    m_speaker->stop();
    btnStop->setEnabled(false);
}

void frmProofread::speechEnded(const QString &failure)
{
    // Guards against any speaker that reports twice: the first report lowers the flag and may show
    // its failure, the next one returns here.
    if (!m_speaking)
        return;
    m_speaking = false;
    btnStop->setEnabled(false);
    if (!failure.isEmpty())
        Prompt::message(failure);
}

void frmProofread::bevHelp_Action()
{
    GlobalModule::InvokeHelp(QStringLiteral("06-Utilities/07-Proofreader.html"));
}
