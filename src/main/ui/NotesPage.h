#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TextAreaFill;
struct Game;

// The "Notes" page of the main window: a free note and the address of a web page, kept per
// lottery in two text files named after its drawing table (NotesStore). Save writes the
// note by the Conflict setting; Delete removes it after a question; the link button saves
// the address while it reads "Save" (after a key in the link field) and opens the page while
// it reads "Go", in the built-in browser or the system's as the user prefers. A note of any size
// is loaded whole, a slice at a time so the window keeps answering; one past
// NotesStore::LargeNoteBytes only when the user asks for it after being told its cost, and
// never one the free memory cannot hold. Until a note is all in, or when the note file could
// not be read or was left in its file, Save does not replace the note file.
class NotesPage : public QWidget
{
    Q_OBJECT

public:
    explicit NotesPage(QWidget *parent = nullptr);
    ~NotesPage() override;

    // Loads the lottery's link and note into the page; Delete follows whether it has a note.
    void setGame(const Game &game);
    // Empties the note and the link and forgets the lottery, so nothing is saved for it.
    void clearGame();
    // Before the note is dropped (another lottery, Quit): a note changed since it was loaded or
    // saved is offered for saving (Save, Discard, Cancel). True when the user may go on: the
    // note saved, discarded, or nothing to ask; false after Cancel or a save that failed.
    bool offerToSaveNote();
    // True while a note, stored or dropped, is still going into the note area.
    bool isLoadingNote() const;
    // True while a large paste is still going into the note area.
    bool isPasting() const { return m_paste != nullptr; }
    // Replaces what the note area shows (a script's SetNote), ending a load that goes on: a
    // note not loaded whole stays unsaved, as the loading never finished.
    void replaceNoteText(const QString &text);

    QPlainTextEdit *txtNotes;
    QPushButton *btnDeleteNote;
    QPushButton *btnSaveNotes;
    QLineEdit *txtHyperLink;
    QPushButton *btnGo;
    QToolButton *bevHelp;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void btnSaveNotes_Action();
    bool saveNote();
    void btnDeleteNote_Action();
    void btnGo_Action();
    void bevHelp_Action();
    void txtNotes_KeyDown();
    void txtNotes_TextChange();
    void txtNotes_DropObject(const QString &path);
    void txtHyperLink_KeyDown();
    void txtHyperLink_TextChange();
    bool mayShowInArea(qint64 bytes, const QString &what, const QString &where);
    void keepNoteInItsFile();
    void fillNote(const QString &text, bool modified);
    // Puts a large paste in place of the selection, a slice at a time.
    void pasteNote(QString text);
    // Puts the rest of a paste under way in at once.
    void finishPaste();
    void noteFilled(bool modified);
    void stopFilling();

    QString m_table; // the chosen lottery's drawing table; empty while none is chosen
    QString m_lottery; // its name
    std::unique_ptr<TextAreaFill> m_fill; // the note going into the area, while it does
    std::unique_ptr<TextAreaFill> m_paste; // a large paste going into the area, while it does
    // False while the stored note is not in the area whole (still loading, or unreadable):
    // saving then would replace a note the user never saw.
    bool m_noteWhole = true;
    bool m_replacingText = false; // while a script's text replaces the note's
};
