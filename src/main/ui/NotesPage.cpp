#include "main/ui/NotesPage.h"

#include "core/ErrorReporting.h"
#include "core/Features.h"
#include "core/FileTypes.h"
#include "core/Folders.h"
#include "core/GlobalModule.h"
#include "core/ui/Picture.h"
#include "core/ui/SystemLauncher.h"
#include "core/ui/TabKey.h"
#include "core/ui/TextAreaFill.h"
#include "core/ui/WindowRegistry.h"
#include "main/Game.h"
#include "main/NotesStore.h"
#include "platform/NumberFormat.h"
#include "platform/ProcessMemory.h"
#include "platform/Prompt.h"

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

namespace {

const QString kGo = QStringLiteral("Go");
const QString kSave = QStringLiteral("Save");

// The local file a drag brings, when its first item is one; empty otherwise.
QString draggedFile(const QMimeData *mime)
{
    if (!mime || !mime->hasUrls() || mime->urls().isEmpty())
        return {};
    const QUrl first = mime->urls().constFirst();
    return first.isLocalFile() ? first.toLocalFile() : QString();
}

// The note area, whose large pastes go in a slice at a time (TextAreaFill) rather than in
// one piece that would hold the window for seconds.
class NoteArea final : public QPlainTextEdit
{
public:
    using QPlainTextEdit::QPlainTextEdit;

    // Takes a paste or drop of text longer than one slice.
    std::function<void(QString text)> pasteLarge;

protected:
    void insertFromMimeData(const QMimeData *source) override
    {
        if (pasteLarge && source && source->hasText() && !isReadOnly()) {
            QString text = source->text();
            if (text.size() > TextAreaFill::SliceChars) {
                pasteLarge(std::move(text));
                return;
            }
        }
        QPlainTextEdit::insertFromMimeData(source);
    }
};

} // namespace

NotesPage::NotesPage(QWidget *parent) : QWidget(parent)
{
    auto *area = new NoteArea(this);
    area->pasteLarge = [this](QString text) { pasteNote(std::move(text)); };
    txtNotes = area;
    txtNotes->setObjectName(QStringLiteral("txtNotes"));
    TabKey::keepTabAsText(txtNotes);
    // Lines wrap at word boundaries only: the fallback of breaking anywhere searches the rest
    // of a word for each row, which holds the window for minutes on a word of a megabyte (a
    // pasted page without blanks); such a word scrolls sideways instead.
    txtNotes->setWordWrapMode(QTextOption::WordWrap);

    btnDeleteNote = new QPushButton(QStringLiteral("Delete"), this);
    btnDeleteNote->setObjectName(QStringLiteral("btnDeleteNote"));
    btnDeleteNote->setToolTip(QStringLiteral("Delete note"));
    btnDeleteNote->setEnabled(false);

    btnSaveNotes = new QPushButton(kSave, this);
    btnSaveNotes->setObjectName(QStringLiteral("btnSaveNotes"));
    btnSaveNotes->setToolTip(QStringLiteral("Save note"));
    btnSaveNotes->setEnabled(false);

    auto *StaticText3 = new QLabel(QStringLiteral("http://"), this);
    StaticText3->setObjectName(QStringLiteral("StaticText3"));
    StaticText3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    txtHyperLink = new QLineEdit(this);
    txtHyperLink->setObjectName(QStringLiteral("txtHyperLink"));
    txtHyperLink->setToolTip(QStringLiteral("URL of web page"));

    btnGo = new QPushButton(kGo, this);
    btnGo->setObjectName(QStringLiteral("btnGo"));
    btnGo->setToolTip(QStringLiteral("Go to web page"));
    btnGo->setEnabled(false);

    bevHelp = new QToolButton(this);
    bevHelp->setObjectName(QStringLiteral("bevHelp"));
    bevHelp->setToolTip(QStringLiteral("Invoke help system"));
    bevHelp->setIcon(HelpPicture());
    bevHelp->setFixedSize(26, 26);
    bevHelp->setFocusPolicy(Qt::NoFocus);

    auto *noteButtons = new QHBoxLayout;
    noteButtons->addWidget(btnDeleteNote);
    noteButtons->addStretch();
    noteButtons->addWidget(btnSaveNotes);

    auto *linkRow = new QHBoxLayout;
    linkRow->addWidget(StaticText3);
    linkRow->addWidget(txtHyperLink, 1);
    linkRow->addWidget(btnGo);
    linkRow->addWidget(bevHelp);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(txtNotes, 1);
    layout->addLayout(noteButtons);
    layout->addLayout(linkRow);

    // Keys are seen before they take effect; drops of text files replace the note.
    txtNotes->installEventFilter(this);
    txtNotes->viewport()->installEventFilter(this);
    txtNotes->viewport()->setAcceptDrops(true);
    txtHyperLink->installEventFilter(this);

    connect(btnSaveNotes, &QPushButton::clicked, this, &NotesPage::btnSaveNotes_Action);
    connect(btnDeleteNote, &QPushButton::clicked, this, &NotesPage::btnDeleteNote_Action);
    connect(btnGo, &QPushButton::clicked, this, &NotesPage::btnGo_Action);
    connect(bevHelp, &QToolButton::clicked, this, &NotesPage::bevHelp_Action);
    connect(txtNotes, &QPlainTextEdit::textChanged, this, &NotesPage::txtNotes_TextChange);
    connect(txtHyperLink, &QLineEdit::textChanged, this, &NotesPage::txtHyperLink_TextChange);
}

NotesPage::~NotesPage() = default;

bool NotesPage::isLoadingNote() const
{
    return m_fill != nullptr;
}

void NotesPage::replaceNoteText(const QString &text)
{
    stopFilling();
    // Not the user's edit: Save stays as it was.
    const QScopedValueRollback<bool> replacing(m_replacingText, true);
    txtNotes->setPlainText(text);
}

void NotesPage::stopFilling()
{
    m_fill.reset();
    m_paste.reset();
}

namespace {

QString megabytes(qint64 bytes)
{
    return Format(std::ceil(double(bytes) / (1024 * 1024)), u"#,##0");
}

} // namespace

// Whether a note of `bytes` (`what`: "The note of Joe's Lotto", "The file \"big.txt\"") goes into
// the note area: at once when it is of an ordinary size; a large one when the user says so,
// told what it costs and where the file is (`where`); one the free memory cannot hold never.
bool NotesPage::mayShowInArea(qint64 bytes, const QString &what, const QString &where)
{
    const qint64 areaBytes = bytes * NotesStore::AreaBytesPerNoteByte;
    switch (NotesStore::FitInArea(bytes, ProcessMemory::availableBytes())) {
    case NotesStore::AreaFit::Ordinary:
        return true;
    case NotesStore::AreaFit::BeyondMemory:
        Prompt::message(QStringLiteral("%1 is %2 MB: in the note area it would take about %3 MB of memory, more "
                                       "than this computer has free. It is kept in its file, %4.")
                            .arg(what, megabytes(bytes), megabytes(areaBytes), where));
        return false;
    case NotesStore::AreaFit::Large:
        break;
    }
    Question question;
    question.title = QStringLiteral("Notes");
    question.message = QStringLiteral("%1 is %2 MB.").arg(what, megabytes(bytes));
    question.explanation =
        QStringLiteral("A note this large is better kept as a file (%1) and opened in a text editor: in the "
                       "note area it takes about %2 MB of memory, and every key is slow. Show it in the note "
                       "area all the same?")
            .arg(where, megabytes(areaBytes));
    question.icon = PromptIcon::Caution;
    question.actionCaption = QStringLiteral("Yes");
    question.alternateCaption = QStringLiteral("No");
    question.defaultAnswer = Answer::Alternate;
    return Prompt::ask(question) == Answer::Action;
}

// The stored note stays out of the area: nothing can be typed over it, and Save refuses.
void NotesPage::keepNoteInItsFile()
{
    m_noteWhole = false;
    txtNotes->setReadOnly(true);
    txtNotes->setPlaceholderText(
        QStringLiteral("The note of %1 is kept in its file, %2.")
            .arg(m_lottery, QDir::toNativeSeparators(NotesStore(m_table).noteFile())));
}

// Puts `text` into the note area whole, a slice at a time; Save waits for the end.
void NotesPage::fillNote(const QString &text, bool modified)
{
    stopFilling();
    btnSaveNotes->setEnabled(false);
    m_fill = std::make_unique<TextAreaFill>(txtNotes, text);
    connect(m_fill.get(), &TextAreaFill::finished, this, [this, modified] { noteFilled(modified); });
    m_fill->start();
}

// A large paste goes in a slice at a time; Save waits for its end.
void NotesPage::pasteNote(QString text)
{
    btnSaveNotes->setEnabled(false);
    m_paste = TextAreaFill::Insertion(txtNotes, std::move(text));
    connect(m_paste.get(), &TextAreaFill::finished, this, [this] {
        m_paste.release()->deleteLater(); // its own signal is running
        txtNotes_TextChange();
    });
    m_paste->start();
}

void NotesPage::finishPaste()
{
    if (m_paste)
        m_paste->finishNow();
}

void NotesPage::noteFilled(bool modified)
{
    m_fill.release()->deleteLater(); // its own signal is running
    m_noteWhole = true;
    txtNotes->document()->setModified(modified);
    btnSaveNotes->setEnabled(modified && !txtNotes->document()->isEmpty());
    btnDeleteNote->setEnabled(!txtNotes->document()->isEmpty() || NotesStore(m_table).hasNote());
}

void NotesPage::setGame(const Game &game)
{
    // The lottery shown loaded again (its rules changed, say): the note being typed stays.
    if (game.GameTable == m_table && txtNotes->document()->isModified()) {
        m_lottery = game.GameName;
        return;
    }
    clearGame();
    m_table = game.GameTable;
    m_lottery = game.GameName;
    NotesStore store(m_table);
    if (!store.isValid()) {
        // A table name that cannot name a file keeps the page empty; saving says why.
        btnDeleteNote->setEnabled(false);
        return;
    }
    txtHyperLink->setText(store.readLink());
    if (!mayShowInArea(store.noteSize(), QStringLiteral("The note of %1").arg(m_lottery),
                       QDir::toNativeSeparators(store.noteFile()))) {
        btnDeleteNote->setEnabled(true);
        keepNoteInItsFile();
        return;
    }
    const std::optional<QString> note = store.readNote();
    btnDeleteNote->setEnabled(store.hasNote());
    if (note) {
        m_noteWhole = false;
        fillNote(*note, false);
    } else if (!store.errorString().isEmpty()) {
        m_noteWhole = false;
        Prompt::message(store.errorString());
    }
}

void NotesPage::clearGame()
{
    stopFilling();
    m_noteWhole = true;
    m_table.clear();
    m_lottery.clear();
    txtHyperLink->clear();
    txtNotes->clear();
    txtNotes->setReadOnly(false);
    txtNotes->setPlaceholderText(QString());
    // Emptying an empty field raises no change: the buttons follow the texts all the same.
    txtHyperLink_TextChange();
    txtNotes_TextChange();
}

bool NotesPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        if (watched == txtNotes)
            txtNotes_KeyDown();
        else if (watched == txtHyperLink)
            txtHyperLink_KeyDown();
        return false; // the key always takes effect
    }
    if (watched != txtNotes->viewport())
        return QWidget::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        const QString file = draggedFile(drag->mimeData());
        if (file.isEmpty())
            break; // dragged text is the editor's own business
        if (FileTypes::accepts(QStringLiteral("text/plain"), file))
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QString file = draggedFile(drop->mimeData());
        if (file.isEmpty())
            break;
        if (FileTypes::accepts(QStringLiteral("text/plain"), file)) {
            drop->acceptProposedAction();
            txtNotes_DropObject(file);
        } else {
            drop->ignore();
        }
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void NotesPage::btnSaveNotes_Action()
{
    GlobalModule::Trap("2B0", [&] { saveNote(); });
}

bool NotesPage::saveNote()
{
    finishPaste();
    NotesStore store(m_table);
    if (isLoadingNote() || (!m_noteWhole && store.hasNote())) {
        Prompt::message(QStringLiteral("The note of %1 is not saved: the note file has not been read whole, "
                                       "and saving now would replace what it holds.")
                            .arg(m_lottery));
        return false;
    }
    const QString note = txtNotes->toPlainText();
    const bool saved = GlobalModule::settings.Conflict == QLatin1String("APPEND") ? store.appendNote(note)
                                                                                  : store.writeNote(note);
    if (!saved) {
        Prompt::message(store.errorString());
        return false;
    }
    txtNotes->document()->setModified(false);
    GlobalModule::DisplayMinorMsg(QStringLiteral("Note has been saved."));
    return true;
}

bool NotesPage::offerToSaveNote()
{
    finishPaste(); // what the user pasted counts whole
    if (m_table.isEmpty() || isLoadingNote() || !txtNotes->document()->isModified())
        return true;
    Question question;
    question.title = QStringLiteral("Notes");
    question.message = QStringLiteral("The note of %1 has changes that are not saved.").arg(m_lottery);
    question.explanation = QStringLiteral("Save them before the note is closed, or discard them?");
    if (!Prompt::offerToSave(question, [this] { return saveNote(); }))
        return false;
    txtNotes->document()->setModified(false); // saved, or discarded
    return true;
}

void NotesPage::btnDeleteNote_Action()
{
    GlobalModule::Trap("2A9", [&] {
        NotesStore store(m_table);
        if (!store.isValid()) {
            Prompt::message(store.errorString());
            return;
        }
        if (!Prompt::confirmDestructive(QStringLiteral("Clear Lottery"), QStringLiteral("Delete Note?")) ||
            !store.hasNote())
            return;
        if (!store.deleteNote()) {
            Prompt::message(store.errorString());
            return;
        }
        stopFilling();
        m_noteWhole = true;
        txtNotes->clear();
        txtNotes->setReadOnly(false);
        txtNotes->setPlaceholderText(QString());
        GlobalModule::DisplayMinorMsg(QStringLiteral("Note has been deleted."));
        btnDeleteNote->setEnabled(false);
    });
}

void NotesPage::btnGo_Action()
{
    GlobalModule::Trap("2AC", [&] {
        if (btnGo->text() == kSave) {
            NotesStore store(m_table);
            if (!store.writeLink(txtHyperLink->text())) {
                Prompt::message(store.errorString());
                return;
            }
            btnGo->setText(kGo);
            GlobalModule::DisplayMinorMsg(QStringLiteral("Hyperlink has been saved."));
            return;
        }
        // Only web pages are opened: a link of another kind could start any program.
        const QUrl address = NotesStore::pageAddress(txtHyperLink->text());
        if (!address.isValid()) {
            Prompt::message(
                QStringLiteral("\"%1\" is not the address of a web page.").arg(txtHyperLink->text()));
            return;
        }
        if (GlobalModule::settings.UseIntegralBrowser) {
            // The built-in browser is reached by name, so that this page does not carry the web view.
            if (QWidget *browser = WindowRegistry::show(QStringLiteral("frmBrowser")))
                QMetaObject::invokeMethod(browser, "LoadURL", Q_ARG(QUrl, address));
        } else
            SystemLauncher::openUrl(address); // says so when no browser can be started
    });
}

void NotesPage::bevHelp_Action()
{
    GlobalModule::Trap("108",
                       [] { GlobalModule::InvokeHelp(QStringLiteral("02-Main Window/05-Notes.html")); });
}

void NotesPage::txtNotes_KeyDown()
{
    GlobalModule::Trap(
        "012", [&] {
            btnSaveNotes->setEnabled(!isLoadingNote() && !isPasting() && !txtNotes->document()->isEmpty());
        });
}

void NotesPage::txtNotes_TextChange()
{
    GlobalModule::Trap("013", [&] {
        const bool empty = txtNotes->document()->isEmpty();
        btnDeleteNote->setEnabled(!empty);
        // An edit of the user's (the first key into an empty note, a paste, a cut) decides Save as
        // well: the key handler saw the text before the key landed, and a paste by the menu
        // comes without a key.
        if (!m_replacingText && !isLoadingNote() && !isPasting() && txtNotes->document()->isModified())
            btnSaveNotes->setEnabled(!empty);
    });
}

void NotesPage::txtNotes_DropObject(const QString &path)
{
    GlobalModule::Trap("011", [&] {
        if (!mayShowInArea(QFileInfo(path).size(),
                           QStringLiteral("The file \"%1\"").arg(QFileInfo(path).fileName()),
                           QDir::toNativeSeparators(path)))
            return;
        QString error;
        const std::optional<QString> text = NotesStore::ReadDropped(path, &error);
        if (!text) {
            Prompt::message(error);
            return;
        }
        // The note becomes a copy of the file, not saved yet.
        fillNote(*text, true);
    });
}

void NotesPage::txtHyperLink_KeyDown()
{
    GlobalModule::Trap("00F", [&] {
        if (!txtHyperLink->text().isEmpty())
            btnGo->setText(kSave);
    });
}

void NotesPage::txtHyperLink_TextChange()
{
    GlobalModule::Trap("010", [&] { btnGo->setEnabled(!txtHyperLink->text().isEmpty()); });
}
