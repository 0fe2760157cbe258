#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
struct Game;

// The "Notes" page of the main window: a free note and the address of a web page, kept per
// lottery in two text files named after its drawing table (NotesStore). Save writes the
// note by the Conflict setting; Delete removes it after a question; the link button saves
// the address while it reads "Save" (after a key in the link field) and opens the page while
// it reads "Go", in the built-in browser or the system's as the user prefers.
class NotesPage : public QWidget
{
    Q_OBJECT

public:
    explicit NotesPage(QWidget *parent = nullptr);

    // Loads the lottery's link and note into the page; Delete follows whether it has a note.
    void setGame(const Game &game);
    // Empties the note and the link and forgets the lottery, so nothing is saved for it.
    void clearGame();
    // Before the note is dropped (another lottery, Quit): a note changed since it was loaded or
    // saved is offered for saving (Save, Discard, Cancel). True when the user may go on: the
    // note saved, discarded, or nothing to ask; false after Cancel or a save that failed.
    bool offerToSaveNote();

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

    QString m_table; // the chosen lottery's drawing table; empty while none is chosen
    QString m_lottery; // its name
};
