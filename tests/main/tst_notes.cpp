/*
 * Drives a real NotesPage through keys, clicks, pastes and file drops and checks what ends up in
 * its fields, in the files under Notes and Hyperlinks, in the prompts and in the addresses opened.
 * Each test gets a fresh page from init, over a temporary data folder, a prompter that answers
 * from a queue and a launcher that records addresses. Files have to be written before setGame,
 * which reads them, and answers queued before the step that asks. Long texts come in through the
 * event loop, so their tests wait until the page has finished. Two tests call NotesStore directly,
 * without the page.
 */
#include "core/FeatureTitles.h"
#include "core/Features.h"
#include "core/GlobalModule.h"
#include "core/ui/SystemLauncher.h"
#include "core/ui/TextAreaFill.h"
#include "core/ui/WindowRegistry.h"
#include "main/Game.h"
#include "main/NotesStore.h"
#include "main/ui/NotesPage.h"
#include "platform/Database.h"
#include "platform/Locations.h"
#include "support/FileDrop.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "support/TestLocale.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include <memory>

namespace {

// Stands in for the built-in browser, which other windows reach by name.
class FakeBrowser : public QWidget
{
    Q_OBJECT

public:
    // Static, so that a test can read it without holding the window, which is created by a
    // factory. It keeps its entries for the life of the process.
    static inline QList<QUrl> loaded;
    // Q_INVOKABLE makes the method callable by its name through the meta-object, so a caller needs
    // no knowledge of this class.
    Q_INVOKABLE void LoadURL(const QUrl &address) { loaded.append(address); }
};

// The table, not the name, decides the files: L003 leads to Notes/L003.txt and
// Hyperlinks/L003.txt. Tests pass another table to play a second lottery.
Game joesLotto(const QString &table = QStringLiteral("L003"))
{
    Game game;
    game.GameName = QStringLiteral("Joe's Lotto");
    game.GameTable = table;
    return game;
}

QString dataPath(const QString &relative)
{
    return QDir(Locations::dataFolder()).filePath(relative);
}

// Makes the parent folder first and replaces a file already there. When the file cannot be opened,
// QVERIFY leaves only this function: the test is marked as failed, but the caller runs on.
void writeFile(const QString &path, const QByteArray &contents)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

// A file that cannot be opened gives "<missing>" rather than nothing, so a comparison tells a
// missing file from an empty one.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The drop goes to the viewport, the child widget of a scroll area that receives its mouse and
// drag events.
void dropFile(NotesPage &page, const QString &path)
{
    DropFile(page.txtNotes->viewport(), path);
}

} // namespace

class TestNotes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The tests compare whole English messages, down to "33 MB", so the locale is fixed once
    // before the first of them.
    void initTestCase() { useEnglishLocale(); }
    void init();
    void cleanup();

    void freshPageButtonsFollowKeysAndText();
    void setGameLoadsLinkAndNote();
    void pasteEnablesSave_data();
    void pasteEnablesSave();
    void largePasteGoesInASliceAtATime();
    void saveNote_data();
    void saveNote();
    void dropTakesTextFilesOnly_data();
    void dropTakesTextFilesOnly();
    void largeNotesComeInWhole_data();
    void largeNotesComeInWhole();
    void largeNoteShownOnlyWhenAsked_data();
    void largeNoteShownOnlyWhenAsked();
    void areaFitFollowsSizeAndFreeMemory_data();
    void areaFitFollowsSizeAndFreeMemory();
    void noteNotReadWholeIsNotSavedOver();
    void appendAfterALoneCarriageReturn();
    void linkPastItsLimitReadsAsNone();
    void deleteNote_data();
    void deleteNote();
    void linkSavedThenOpened();
    void goOpensOnlyWebPages_data();
    void goOpensOnlyWebPages();
    void hostileTableNameIsRefused_data();
    void hostileTableNameIsRefused();
    void failedSaveIsReported();
    // Qt Test runs the slots in the order of their declaration. This one registers a window as
    // frmBrowser and does not take it back itself, while linkSavedThenOpened expects none, so it
    // has to stay behind that test.
    void builtInBrowserGetsTheAddress();

private:
    // Rebuilt for each test and each data row. cleanup takes these down in an order of its own
    // rather than leaving it to the members' destructors.
    std::unique_ptr<TempEnvironment> m_env;
    std::unique_ptr<ScopedPrompter> m_prompter;
    std::unique_ptr<NotesPage> m_page;
    // Not owned: it points to the launcher that init hands to SystemLauncher and is valid only
    // until cleanup swaps that one out.
    RecordingLauncher *m_launcher = nullptr;
    // The backend that was in place before the test, kept so that cleanup can put it back.
    std::unique_ptr<LaunchBackend> m_systemLauncher;
};

// The temporary environment comes first, because dataPath asks Locations for the data folder and
// must get the temporary one. The page comes last, when the prompter and the launcher it may call
// are in place.
void TestNotes::init()
{
    m_env = std::make_unique<TempEnvironment>();
    m_prompter = std::make_unique<ScopedPrompter>();
    auto launcher = std::make_unique<RecordingLauncher>();
    m_launcher = launcher.get();
    m_systemLauncher = SystemLauncher::install(std::move(launcher));
    QDir().mkpath(dataPath(QStringLiteral("Notes")));
    QDir().mkpath(dataPath(QStringLiteral("Hyperlinks")));
    m_page = std::make_unique<NotesPage>();
    m_page->show();
}

// Undoes init with the page first, so that the page does not outlive the prompter, the launcher
// and the folder it works with. Putting the old backend back destroys the recording launcher,
// after which m_launcher must not be used until the next init.
void TestNotes::cleanup()
{
    m_page.reset();
    SystemLauncher::install(std::move(m_systemLauncher));
    m_prompter.reset();
    m_env.reset();
}

void TestNotes::freshPageButtonsFollowKeysAndText()
{
    // No lottery is set here: the buttons have to follow the text alone.
    NotesPage &page = *m_page;
    QVERIFY(!page.btnSaveNotes->isEnabled());
    QVERIFY(!page.btnDeleteNote->isEnabled());
    QVERIFY(!page.btnGo->isEnabled());

    // The first key into an empty note enables Save and Delete; emptying the note again
    // disables both.
    QTest::keyClick(page.txtNotes, Qt::Key_A);
    QVERIFY(page.btnDeleteNote->isEnabled());
    QVERIFY(page.btnSaveNotes->isEnabled());
    QTest::keyClick(page.txtNotes, Qt::Key_B);
    QVERIFY(page.btnSaveNotes->isEnabled());
    QTest::keyClick(page.txtNotes, Qt::Key_Backspace);
    QTest::keyClick(page.txtNotes, Qt::Key_Backspace);
    QVERIFY(!page.btnDeleteNote->isEnabled());
    QVERIFY(!page.btnSaveNotes->isEnabled());
    QTest::keyClick(page.txtNotes, Qt::Key_Backspace);
    QVERIFY(!page.btnSaveNotes->isEnabled());

    // A key in an empty link field leaves "Go"; a key while it holds text makes it "Save".
    QTest::keyClick(page.txtHyperLink, Qt::Key_E);
    QVERIFY(page.btnGo->isEnabled());
    QCOMPARE(page.btnGo->text(), QStringLiteral("Go"));
    QTest::keyClick(page.txtHyperLink, Qt::Key_X);
    QCOMPARE(page.btnGo->text(), QStringLiteral("Save"));
    // clear() sends no key, so the button has to follow the text itself here.
    page.txtHyperLink->clear();
    QVERIFY(!page.btnGo->isEnabled());
}

// A paste into an empty note enables Save, by the keyboard as by the menu, which sends no key.
void TestNotes::pasteEnablesSave_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Ctrl+V") << true;
    QTest::newRow("the menu's Paste") << false;
}

void TestNotes::pasteEnablesSave()
{
    QFETCH(bool, byKey);
    NotesPage &page = *m_page;
    page.setGame(joesLotto());
    QApplication::clipboard()->setText(QStringLiteral("Drawn on Friday: 03-17-22"));
    if (byKey)
        QTest::keyClick(page.txtNotes, Qt::Key_V, Qt::ControlModifier);
    else
        page.txtNotes->paste();
    QCOMPARE(page.txtNotes->toPlainText(), QStringLiteral("Drawn on Friday: 03-17-22"));
    QVERIFY(page.btnSaveNotes->isEnabled());
    QVERIFY(page.btnDeleteNote->isEnabled());
    // The click proves that Save is not just enabled but writes the pasted text, with no line end
    // added.
    QTest::mouseClick(page.btnSaveNotes, Qt::LeftButton);
    QCOMPARE(readFile(dataPath(QStringLiteral("Notes/L003.txt"))), QByteArray("Drawn on Friday: 03-17-22"));
}

// A paste of megabytes goes in a slice of lines at a time, the window answering in between, in
// place of the selection; Save waits for its end, and one Undo takes the whole paste back.
void TestNotes::largePasteGoesInASliceAtATime()
{
    NotesPage &page = *m_page;
    page.setGame(joesLotto());
    page.txtNotes->setPlainText(QStringLiteral("before [x] after"));
    QTextCursor cursor = page.txtNotes->textCursor();
    // "before " is seven characters long, so positions 7 to 10 select "[x]", the part the paste
    // must replace.
    cursor.setPosition(7);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    page.txtNotes->setTextCursor(cursor);
    const QString line = QStringLiteral("Drawn on Friday: 03-17-22-38-41-45, and the week before 05-09-12-30.\n");
    // Worked out from left to right: the characters of three slices are divided by the line length
    // and rounded down. The text is thus nearly three slices long and ends with a whole line.
    const QString pasted = line.repeated(3 * TextAreaFill::SliceChars / line.size());
    QApplication::clipboard()->setText(pasted);

    QTest::keyClick(page.txtNotes, Qt::Key_V, Qt::ControlModifier);
    // The key press returns with the paste still running, since the slices wait for the event
    // loop. The checks up to QTRY_VERIFY do not run that loop, so they see the half-done state;
    // QTRY_VERIFY then runs it until the paste ends, or fails after five seconds.
    QVERIFY(page.isPasting());
    QVERIFY(!page.btnSaveNotes->isEnabled());
    QVERIFY(page.txtNotes->toPlainText().size() < pasted.size());
    QTRY_VERIFY(!page.isPasting());
    QCOMPARE(page.txtNotes->toPlainText(), QStringLiteral("before ") + pasted + QStringLiteral(" after"));
    // The cursor stands right behind the pasted text, which begins at position 7.
    QCOMPARE(page.txtNotes->textCursor().position(), 7 + pasted.size());
    QVERIFY(page.btnSaveNotes->isEnabled());
    QVERIFY(!page.txtNotes->isReadOnly());

    page.txtNotes->undo();
    QCOMPARE(page.txtNotes->toPlainText(), QStringLiteral("before [x] after"));
}

void TestNotes::setGameLoadsLinkAndNote()
{
    NotesPage &page = *m_page;
    writeFile(dataPath(QStringLiteral("Notes/L003.txt")), "Tabs\tand\nlines");
    // The second line is there to show that only the first is taken as the link, and without its
    // "\r\n".
    writeFile(dataPath(QStringLiteral("Hyperlinks/L003.txt")), "example.org/joe\r\nignored\n");

    page.setGame(joesLotto());
    QCOMPARE(page.txtNotes->toPlainText(), QStringLiteral("Tabs\tand\nlines"));
    QCOMPARE(page.txtHyperLink->text(), QStringLiteral("example.org/joe"));
    QVERIFY(page.btnDeleteNote->isEnabled());
    QVERIFY(page.btnGo->isEnabled());

    // Another lottery without files empties both; Delete and Go follow.
    page.setGame(joesLotto(QStringLiteral("L004")));
    QVERIFY(page.txtNotes->toPlainText().isEmpty());
    QVERIFY(page.txtHyperLink->text().isEmpty());
    QVERIFY(!page.btnDeleteNote->isEnabled());
    QVERIFY(!page.btnGo->isEnabled());

    // An empty note file is a note all the same: it can be deleted.
    writeFile(dataPath(QStringLiteral("Notes/L005.txt")), "");
    page.setGame(joesLotto(QStringLiteral("L005")));
    QVERIFY(page.btnDeleteNote->isEnabled());

    // Loads the note and the link again, so that clearGame has something to empty.
    page.setGame(joesLotto());
    page.clearGame();
    QVERIFY(page.txtNotes->toPlainText().isEmpty());
    QVERIFY(page.txtHyperLink->text().isEmpty());
    QVERIFY(!page.btnDeleteNote->isEnabled());
    // Missing files are ordinary: none of the loads above may bring up a message.
    QVERIFY((*m_prompter)->messages().isEmpty());
}

void TestNotes::saveNote_data()
{
    QTest::addColumn<QString>("conflict");
    QTest::addColumn<bool>("drop");
    QTest::addColumn<QByteArray>("stored");

    // The stored note ends in "\r\n", which the note area shows as "\n".
    QTest::newRow("overwrite, typed") << "OVERWRITE" << false << QByteArray("Joe's numbers\nmore");
    // Overwriting writes the area's text, so the "\r\n" shown as "\n" is also stored as "\n".
    // Appending leaves the stored bytes alone and adds only what is new: in "Joe's numbers\nmore"
    // the first line is recognised as stored, and just "more" is added. "Dropped" does not begin
    // with the stored text and is added whole.
    QTest::newRow("append, typed") << "APPEND" << false << QByteArray("Joe's numbers\r\nmore");
    QTest::newRow("overwrite, dropped") << "OVERWRITE" << true << QByteArray("Dropped");
    QTest::newRow("append, dropped") << "APPEND" << true << QByteArray("Joe's numbers\r\nDropped");
}

void TestNotes::saveNote()
{
    QFETCH(QString, conflict);
    QFETCH(bool, drop);
    QFETCH(QByteArray, stored);
    NotesPage &page = *m_page;
    GlobalModule::settings.Conflict = conflict;
    const QString noteFile = dataPath(QStringLiteral("Notes/L003.txt"));
    writeFile(noteFile, "Joe's numbers\r\n");

    page.setGame(joesLotto());
    if (drop) {
        dropFile(page, m_env->makeFile(QStringLiteral("drop.txt"), "Dropped"));
        // Ctrl+End moves the cursor but changes no text; Save must still be enabled after a key of
        // this kind.
        QTest::keyClick(page.txtNotes, Qt::Key_End, Qt::ControlModifier);
    } else {
        page.txtNotes->moveCursor(QTextCursor::End);
        QTest::keyClicks(page.txtNotes, QStringLiteral("more"));
    }
    QVERIFY(page.btnSaveNotes->isEnabled());

    // Saving twice in a row stores the note once.
    QTest::mouseClick(page.btnSaveNotes, Qt::LeftButton);
    QTest::mouseClick(page.btnSaveNotes, Qt::LeftButton);
    // With APPEND, the second click must find that the file already matches the area, or "more"
    // would stand in it twice.
    QCOMPARE(readFile(noteFile), stored);
    QCOMPARE((*m_prompter)->messages(),
             QStringList({QStringLiteral("Note has been saved."), QStringLiteral("Note has been saved.")}));

    // The files are named after the drawing table, never after the lottery's name.
    QCOMPARE(QDir(dataPath(QStringLiteral("Notes"))).entryList(QDir::Files),
             QStringList{QStringLiteral("L003.txt")});

    page.setGame(joesLotto());
    QCOMPARE(page.txtNotes->toPlainText(),
             QString::fromUtf8(stored).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    GlobalModule::settings.HideAlerts = true;
    QTest::mouseClick(page.btnSaveNotes, Qt::LeftButton);
    // Still the two messages from before: with HideAlerts set, a save passes without one.
    QCOMPARE((*m_prompter)->messages().size(), 2);
}

void TestNotes::dropTakesTextFilesOnly_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("shown");
    // The three files hold the same bytes, so only the extension can make the difference, and its
    // case must not.
    QTest::newRow("text file") << "numbers.csv"
                               << "1,2,3";
    QTest::newRow("upper-case extension") << "NUMBERS.TXT"
                                          << "1,2,3";
    QTest::newRow("picture") << "numbers.png"
                             << "kept";
}

void TestNotes::dropTakesTextFilesOnly()
{
    QFETCH(QString, fileName);
    QFETCH(QString, shown);
    NotesPage &page = *m_page;
    // Text is put in first, so that a refused drop can be seen to leave it alone.
    page.txtNotes->setPlainText(QStringLiteral("kept"));
    dropFile(page, m_env->makeFile(fileName, "1,2,3"));
    QCOMPARE(page.txtNotes->toPlainText(), shown);
    // A drop does not save.
    QVERIFY(!QFile::exists(dataPath(QStringLiteral("Notes/L003.txt"))));
}

// Notes of many megabytes, and dropped files with lines of millions of characters, come into
// the note area whole, and saving over them keeps every byte.
void TestNotes::largeNotesComeInWhole_data()
{
    QTest::addColumn<bool>("drop");
    QTest::addColumn<QByteArray>("contents");

    // Each line has 32 characters but 35 bytes, as the three umlauts take two bytes each in UTF-8,
    // so 80000 lines make 2,800,000 bytes. Loading that split a character between two slices would
    // show up in the comparison.
    const QByteArray manyLines =
        QByteArray("0123456789 Joe's numbers \u00e4\u00f6\u00fc 42\n").repeated(80000);
    // Just two line ends in 1,500,004 bytes: the long line offers no line end to stop at, so
    // largeNotesComeInWhole does not demand that this text comes in steps.
    const QByteArray longLine = "a\n" + QByteArray(1500000, 'x') + "\nb";
    QTest::newRow("stored, many lines") << false << manyLines;
    QTest::newRow("stored, a long line") << false << longLine;
    QTest::newRow("dropped, many lines") << true << manyLines;
    QTest::newRow("dropped, a long line") << true << longLine;
}

void TestNotes::largeNotesComeInWhole()
{
    QFETCH(bool, drop);
    QFETCH(QByteArray, contents);
    NotesPage &page = *m_page;
    GlobalModule::settings.Conflict = QStringLiteral("OVERWRITE");
    const QString noteFile = dataPath(QStringLiteral("Notes/L003.txt"));
    // A stored note has to be in place before setGame reads it; a dropped one falls on the empty
    // note of a lottery without a file.
    if (!drop)
        writeFile(noteFile, contents);
    page.setGame(joesLotto());
    if (drop)
        dropFile(page, m_env->makeFile(QStringLiteral("big.txt"), contents));
    QVERIFY((*m_prompter)->messages().isEmpty());

    // A text this long goes in a slice at a time; meanwhile nothing can be typed or saved.
    if (contents.size() > TextAreaFill::SliceChars && contents.count('\n') > 2) {
        // setGame and the drop return while slices still wait for the event loop, so these checks
        // see an incomplete text. offerToSaveNote must answer true without putting a question
        // about it.
        QVERIFY(page.isLoadingNote());
        QVERIFY(page.txtNotes->isReadOnly());
        QVERIFY(!page.btnSaveNotes->isEnabled());
        QVERIFY(page.offerToSaveNote());
        QVERIFY((*m_prompter)->requestsOf(ScriptedPrompter::Kind::Ask).isEmpty());
    }
    // QTRY_VERIFY would give up after five seconds, which can be short for millions of characters,
    // hence the longer limit.
    QTRY_VERIFY_WITH_TIMEOUT(!page.isLoadingNote(), 30000);
    QVERIFY(!page.txtNotes->isReadOnly());
    QCOMPARE(page.txtNotes->toPlainText().toUtf8(), contents);
    // A stored note equals its file and counts as unmodified; a dropped one is not in the file yet
    // and counts as modified.
    QCOMPARE(page.txtNotes->document()->isModified(), drop);
    // The loading is no step that undo takes back.
    QVERIFY(!page.txtNotes->document()->isUndoAvailable());

    page.txtNotes->moveCursor(QTextCursor::End);
    QTest::keyClicks(page.txtNotes, QStringLiteral("more"));
    QVERIFY(page.btnSaveNotes->isEnabled());
    QTest::mouseClick(page.btnSaveNotes, Qt::LeftButton);
    QCOMPARE((*m_prompter)->messages(), QStringList{QStringLiteral("Note has been saved.")});
    QCOMPARE(readFile(noteFile), contents + "more");
}

void TestNotes::largeNoteShownOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("drop");
    QTest::addColumn<bool>("show");
    QTest::newRow("stored, kept in its file") << false << false;
    QTest::newRow("stored, shown") << false << true;
    QTest::newRow("dropped, kept in its file") << true << false;
}

// A note past the large size costs several times its size in the note area: it goes in only
// after the user, told so, asks for it; left out, it cannot be saved over or typed into.
void TestNotes::largeNoteShownOnlyWhenAsked()
{
    QFETCH(bool, drop);
    QFETCH(bool, show);
    NotesPage &page = *m_page;
    GlobalModule::settings.Conflict = QStringLiteral("OVERWRITE");
    const QByteArray line = "03-17-22-38-41-45\n";
    // The division rounds down and one line is added, so the text passes LargeNoteBytes by 1 to 18
    // bytes, 18 being the length of a line: just enough to be asked about.
    const QByteArray large = line.repeated(NotesStore::LargeNoteBytes / line.size() + 1);
    const QString noteFile = dataPath(QStringLiteral("Notes/L003.txt"));
    const QByteArray stored = drop ? QByteArray("the note before\n") : large;
    writeFile(noteFile, stored);
    (*m_prompter)->queueAnswer(show ? Answer::Action : Answer::Alternate);
    // The answer is queued before setGame or the drop, because they ask while they run. In the
    // drop case the short stored note is loaded first: it must not use up the answer, and it has
    // to be in completely before the file is dropped.
    if (drop) {
        page.setGame(joesLotto());
        QCOMPARE((*m_prompter)->requestsOf(ScriptedPrompter::Kind::Ask).size(), 0);
        QTRY_VERIFY(!page.isLoadingNote());
        dropFile(page, m_env->makeFile(QStringLiteral("big.txt"), large));
    } else {
        page.setGame(joesLotto());
    }

    const auto asked = (*m_prompter)->requestsOf(ScriptedPrompter::Kind::Ask);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].question.message, drop ? QStringLiteral("The file \"big.txt\" is 33 MB.")
                                             : QStringLiteral("The note of Joe's Lotto is 33 MB."));
    QVERIFY(asked[0].question.explanation.contains(QStringLiteral("about 225 MB of memory")));
    // The default is the answer that leaves the note in its file.
    QCOMPARE(asked[0].question.defaultAnswer, Answer::Alternate);
    QTRY_VERIFY_WITH_TIMEOUT(!page.isLoadingNote(), 60000);
    if (show) {
        // characterCount includes the final paragraph end that a document always has, hence the 1
        // taken off. Counting also spares the copy of the whole text that toPlainText would make.
        QCOMPARE(page.txtNotes->document()->characterCount() - 1, large.size());
        QVERIFY(!page.txtNotes->isReadOnly());
        return;
    }
    if (drop) {
        // The note shown before stays as it was.
        QCOMPARE(page.txtNotes->toPlainText(), QStringLiteral("the note before\n"));
        return;
    }
    // A note left in its file gives an empty, read-only area whose placeholder names that file.
    // Delete stays possible, because the file exists.
    QVERIFY(page.txtNotes->document()->isEmpty());
    QVERIFY(page.txtNotes->isReadOnly());
    QVERIFY(page.txtNotes->placeholderText().contains(QDir::toNativeSeparators(noteFile)));
    QVERIFY(page.btnDeleteNote->isEnabled());
    // A script's text put into the area cannot replace the note left in its file.
    page.replaceNoteText(QStringLiteral("typed"));
    QVERIFY(!page.btnSaveNotes->isEnabled());
    QVERIFY(page.offerToSaveNote());
    QCOMPARE(readFile(noteFile), stored);
    // Another lottery's note is typed into as usual.
    page.setGame(joesLotto(QStringLiteral("L004")));
    QVERIFY(!page.txtNotes->isReadOnly());
    QVERIFY(page.txtNotes->placeholderText().isEmpty());
}

void TestNotes::areaFitFollowsSizeAndFreeMemory_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<qint64>("available");
    QTest::addColumn<int>("fit");
    constexpr qint64 large = NotesStore::LargeNoteBytes;
    constexpr qint64 GB = qint64(1) << 30;
    using Fit = NotesStore::AreaFit;
    QTest::newRow("empty") << qint64(0) << qint64(0) << int(Fit::Ordinary);
    // The limit itself is still Ordinary, and up to there free memory plays no part: 0 bytes
    // available changes nothing.
    QTest::newRow("at the large size") << large << qint64(0) << int(Fit::Ordinary);
    QTest::newRow("past it") << large + 1 << 16 * GB << int(Fit::Large);
    // -1 stands for an unknown amount of free memory. Compared like a real amount it would be less
    // than any need, and the note would come out as BeyondMemory.
    QTest::newRow("free memory unknown") << 100 * large << qint64(-1) << int(Fit::Large);
    // The need is the note's size times AreaBytesPerNoteByte. The quotient is rounded down, so its
    // product is at most GB and fits; one byte more, in the next row, brings the product above GB
    // whatever the factor is.
    QTest::newRow("just within memory") << GB / NotesStore::AreaBytesPerNoteByte << GB << int(Fit::Large);
    QTest::newRow("beyond memory") << GB / NotesStore::AreaBytesPerNoteByte + 1 << GB << int(Fit::BeyondMemory);
}

void TestNotes::areaFitFollowsSizeAndFreeMemory()
{
    QFETCH(qint64, bytes);
    QFETCH(qint64, available);
    QFETCH(int, fit);
    QCOMPARE(int(NotesStore::FitInArea(bytes, available)), fit);
}

// A note file that cannot be read is never replaced by what the note area holds; another
// lottery chosen while a note loads stops the loading.
void TestNotes::noteNotReadWholeIsNotSavedOver()
{
    NotesPage &page = *m_page;
    GlobalModule::settings.Conflict = QStringLiteral("OVERWRITE");
    const QString noteFile = dataPath(QStringLiteral("Notes/L003.txt"));
    // A folder where the note file should be: it exists, but no note can be read from it.
    QDir().mkpath(QDir(noteFile).filePath(QStringLiteral("kept")));
    // mkpath has made L003.txt itself a folder, with "kept" inside. setGame reports the failed
    // reading once, at the time of loading, and not only when the user saves.
    page.setGame(joesLotto());
    QCOMPARE((*m_prompter)->messages().size(), 1);
    QVERIFY2((*m_prompter)->messages().first().contains(QStringLiteral("could not be read")),
             qPrintable((*m_prompter)->messages().first()));
    QTest::keyClicks(page.txtNotes, QStringLiteral("typed"));
    // The area still takes typing, so the refusal has to come from the save itself. The isDir
    // check below shows that the folder was left alone.
    QTest::mouseClick(page.btnSaveNotes, Qt::LeftButton);
    QCOMPARE((*m_prompter)->messages().size(), 2);
    QCOMPARE(
        (*m_prompter)->messages().last(),
        QStringLiteral("The note of Joe's Lotto is not saved: the note file has not been read whole, and "
                       "saving now would replace what it holds."));
    QVERIFY(QFileInfo(noteFile).isDir());

    // Halfway through a long note, another lottery: the area is its own again, and its note
    // (none) is the one saved.
    writeFile(dataPath(QStringLiteral("Notes/L004.txt")), QByteArray("line\n").repeated(200000));
    // 200000 lines of 5 bytes are long enough to come in slices. setGame returns before they are
    // all in, so the loading is still going on at the next check.
    page.setGame(joesLotto(QStringLiteral("L004")));
    QVERIFY(page.isLoadingNote());
    // A script's note replaces the half-loaded one whole: the loading adds nothing to it.
    page.replaceNoteText(QStringLiteral("by a script"));
    QVERIFY(!page.isLoadingNote());
    // Runs the event loop for a moment, in which a slice left waiting would still add its text.
    QTest::qWait(20);
    QCOMPARE(page.txtNotes->toPlainText(), QStringLiteral("by a script"));

    page.setGame(joesLotto(QStringLiteral("L004")));
    QVERIFY(page.isLoadingNote());
    // Switching must drop the slices of L004 that are still to come: otherwise its lines would
    // land in the area of L005, and the next save would store them in the wrong file.
    page.setGame(joesLotto(QStringLiteral("L005")));
    QVERIFY(!page.isLoadingNote());
    QVERIFY(!page.txtNotes->isReadOnly());
    QVERIFY(page.txtNotes->toPlainText().isEmpty());
    QTest::keyClicks(page.txtNotes, QStringLiteral("five"));
    QTest::mouseClick(page.btnSaveNotes, Qt::LeftButton);
    QCOMPARE(readFile(dataPath(QStringLiteral("Notes/L005.txt"))), QByteArray("five"));
    // 5 bytes times 200000 lines: the long note is unchanged, though its loading was broken off
    // twice.
    QCOMPARE(readFile(dataPath(QStringLiteral("Notes/L004.txt"))).size(), 5 * 200000);
}

// A note stored with old Macintosh line ends ("\r") keeps every line the note area showed when
// an addition begins with a line end, so that saving again adds nothing.
void TestNotes::appendAfterALoneCarriageReturn()
{
    const QString noteFile = dataPath(QStringLiteral("Notes/L003.txt"));
    writeFile(noteFile, "Joe's numbers\r");
    NotesStore store(QStringLiteral("L003"));
    // The area shows "Joe's numbers\n\nmore", of which "Joe's numbers\n" is stored as "Joe's
    // numbers\r". Adding plain "\nmore" would join the old "\r" and the new "\n" into a single
    // line end and lose the empty line. With "\r\n" the file reads as two line ends, so the second
    // appendNote finds the same text and adds nothing.
    const QString shown =
        store.readNote().value_or(QString()).replace(u'\r', u'\n') + QStringLiteral("\nmore");
    QVERIFY(store.appendNote(shown));
    QVERIFY(store.appendNote(shown));
    QCOMPARE(readFile(noteFile), QByteArray("Joe's numbers\r\r\nmore"));
}

// A link line past its limit reads as no link; the longest one is read.
void TestNotes::linkPastItsLimitReadsAsNone()
{
    NotesPage &page = *m_page;
    // "example.org/" has 12 characters, so this line is 12 past the limit. It must read as no link
    // at all, not as one cut short.
    writeFile(dataPath(QStringLiteral("Hyperlinks/L003.txt")),
              "example.org/" + QByteArray(NotesStore::LinkSizeLimit, 'a') + "\n");
    page.setGame(joesLotto());
    QVERIFY(page.txtHyperLink->text().isEmpty());

    // 12 characters taken off and 12 put in front make exactly LinkSizeLimit; the "\r\n" behind
    // the link does not count towards it.
    const QByteArray link = "example.org/" + QByteArray(NotesStore::LinkSizeLimit - 12, 'a');
    writeFile(dataPath(QStringLiteral("Hyperlinks/L003.txt")), link + "\r\n");
    page.setGame(joesLotto());
    QCOMPARE(page.txtHyperLink->text(), QString::fromLatin1(link));
    QVERIFY((*m_prompter)->messages().isEmpty());
}

void TestNotes::deleteNote_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deleted");
    // The button captioned "No" is the Action answer, so a Yes arrives as Alternate.
    QTest::newRow("yes") << int(Answer::Alternate) << true;
    QTest::newRow("no, the default") << int(Answer::Action) << false;
}

void TestNotes::deleteNote()
{
    QFETCH(int, answer);
    QFETCH(bool, deleted);
    NotesPage &page = *m_page;
    const QString noteFile = dataPath(QStringLiteral("Notes/L003.txt"));
    writeFile(noteFile, "Joe's note");
    page.setGame(joesLotto());

    (*m_prompter)->queueAnswer(Answer(answer));
    QTest::mouseClick(page.btnDeleteNote, Qt::LeftButton);
    const auto asked = (*m_prompter)->requestsOf(ScriptedPrompter::Kind::Ask);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].question.title, QStringLiteral("Clear Lottery"));
    QCOMPARE(asked[0].question.message, QStringLiteral("Delete Note?"));
    QCOMPARE(asked[0].question.icon, PromptIcon::Stop);
    QCOMPARE(asked[0].question.actionCaption, QStringLiteral("No"));

    // File, text and Delete button go together: all three change on Yes and none on No.
    QCOMPARE(QFile::exists(noteFile), !deleted);
    QCOMPARE(page.txtNotes->toPlainText().isEmpty(), deleted);
    QCOMPARE(page.btnDeleteNote->isEnabled(), !deleted);
    QCOMPARE((*m_prompter)->messages(),
             deleted ? QStringList{QStringLiteral("Note has been deleted.")} : QStringList());

    // With the file gone, Yes deletes nothing and keeps the text.
    page.txtNotes->setPlainText(QStringLiteral("unsaved"));
    QFile::remove(noteFile);
    (*m_prompter)->queueAnswer(Answer::Alternate);
    QTest::mouseClick(page.btnDeleteNote, Qt::LeftButton);
    QCOMPARE(page.txtNotes->toPlainText(), QStringLiteral("unsaved"));
}

void TestNotes::linkSavedThenOpened()
{
    NotesPage &page = *m_page;
    page.setGame(joesLotto());
    QTest::keyClicks(page.txtHyperLink, QStringLiteral("example.org/joe"));
    QCOMPARE(page.btnGo->text(), QStringLiteral("Save"));

    // Save writes the link alone (the scheme stays in the label), whatever Conflict says.
    GlobalModule::settings.Conflict = QStringLiteral("APPEND");
    QTest::mouseClick(page.btnGo, Qt::LeftButton);
    QTest::mouseClick(page.btnGo, Qt::LeftButton);
    QCOMPARE(readFile(dataPath(QStringLiteral("Hyperlinks/L003.txt"))), QByteArray("example.org/joe\n"));
    QCOMPARE(page.btnGo->text(), QStringLiteral("Go"));
    QCOMPARE(m_launcher->urls, QList<QUrl>{QUrl(QStringLiteral("http://example.org/joe"))});
    QCOMPARE((*m_prompter)->messages(), QStringList{QStringLiteral("Hyperlink has been saved.")});

    // The built-in browser is asked for instead; nothing goes to the system's.
    GlobalModule::settings.UseIntegralBrowser = true;
    // No test so far has registered a browser window, so the page reports the feature as not built
    // and does not fall back on the system's browser.
    QTest::mouseClick(page.btnGo, Qt::LeftButton);
    QCOMPARE(m_launcher->urls.size(), 1);
    QCOMPARE((*m_prompter)->messages().last(),
             Features::notBuiltMessage(FeatureTitles::title(QStringLiteral("frmBrowser"))));
}

void TestNotes::goOpensOnlyWebPages_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("opened"); // empty: refused
    QTest::newRow("host and path") << "www.example.org/draws?id=3"
                                   << "http://www.example.org/draws?id=3";
    QTest::newRow("https typed") << "https://example.org/"
                                 << "https://example.org/";
    // A scheme that was typed is kept and not put in front a second time. The address comes out
    // with the scheme in lower case.
    QTest::newRow("http typed") << "HTTP://example.org"
                                << "http://example.org";
    // The part before the colon could pass for a scheme. It must be read as a host with its port,
    // while "javascript:alert(1)", which has the same form, is refused.
    QTest::newRow("host and port") << "localhost:8080"
                                   << "http://localhost:8080";
    QTest::newRow("local file") << "file:///etc/passwd"
                                << "";
    QTest::newRow("script") << "javascript:alert(1)"
                            << "";
    QTest::newRow("other scheme") << "ftp://example.org"
                                  << "";
}

void TestNotes::goOpensOnlyWebPages()
{
    QFETCH(QString, link);
    QFETCH(QString, opened);
    NotesPage &page = *m_page;
    page.setGame(joesLotto());
    // setText sends no key, so the button still says "Go" and a single click tries to open the
    // link. After typing, the first click would save it instead.
    page.txtHyperLink->setText(link);
    QTest::mouseClick(page.btnGo, Qt::LeftButton);
    if (opened.isEmpty()) {
        QVERIFY(m_launcher->urls.isEmpty());
        QCOMPARE((*m_prompter)->messages(),
                 QStringList{QStringLiteral("\"%1\" is not the address of a web page.").arg(link)});
    } else {
        QCOMPARE(m_launcher->urls, QList<QUrl>{QUrl(opened)});
    }
}

void TestNotes::hostileTableNameIsRefused_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("parent folders") << "../../evil";
    QTest::newRow("absolute path") << QDir(Locations::documents()).filePath(QStringLiteral("evil"));
    QTest::newRow("empty") << "";
}

void TestNotes::hostileTableNameIsRefused()
{
    QFETCH(QString, table);
    NotesPage &page = *m_page;
    // "../../evil" from the Notes or Hyperlinks folder is Documents/evil.txt.
    const QString target = QDir(m_env->documents()).filePath(QStringLiteral("evil.txt"));
    writeFile(target, "not a note");

    // setGame shows nothing for such a name and stays silent; the refusals come with the clicks
    // below.
    page.setGame(joesLotto(table));
    QVERIFY(page.txtNotes->toPlainText().isEmpty());
    QVERIFY(page.txtHyperLink->text().isEmpty());
    QVERIFY(!page.btnDeleteNote->isEnabled());

    QTest::keyClicks(page.txtNotes, QStringLiteral("overwritten"));
    QTest::mouseClick(page.btnSaveNotes, Qt::LeftButton);
    QTest::keyClicks(page.txtHyperLink, QStringLiteral("example.org"));
    QTest::mouseClick(page.btnGo, Qt::LeftButton);
    QTest::mouseClick(page.btnDeleteNote, Qt::LeftButton);

    QCOMPARE(readFile(target), QByteArray("not a note"));
    // One message for each of the three clicks: on Save, on the link button, which says "Save"
    // after the typing, and on Delete. Delete is refused before its question is put, so no Ask is
    // recorded either.
    QCOMPARE((*m_prompter)->messages(), QStringList(3, Database::TableNameError(table)));
    QVERIFY((*m_prompter)->requestsOf(ScriptedPrompter::Kind::Ask).isEmpty());
    // The link was not stored, so the button still offers to save it.
    QCOMPARE(page.btnGo->text(), QStringLiteral("Save"));
}

void TestNotes::failedSaveIsReported()
{
    NotesPage &page = *m_page;
    // A file where the Notes folder should be: no note can be written.
    QDir(dataPath(QStringLiteral("Notes"))).removeRecursively();
    writeFile(dataPath(QStringLiteral("Notes")), "");
    // A note that cannot be found is no failure, so setGame says nothing here and the single
    // message below comes from the save.
    page.setGame(joesLotto());
    QTest::keyClicks(page.txtNotes, QStringLiteral("note"));
    QTest::mouseClick(page.btnSaveNotes, Qt::LeftButton);
    const QStringList messages = (*m_prompter)->messages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].contains(QStringLiteral("could not be written")), qPrintable(messages[0]));
}

// With the built-in browser chosen, the link goes to it, scheme and all.
void TestNotes::builtInBrowserGetsTheAddress()
{
    // Registered under the name by which the page looks for its browser; the lambda creates the
    // window.
    WindowRegistry::registerWindow(QStringLiteral("frmBrowser"), [] { return new FakeBrowser; });
    GlobalModule::settings.UseIntegralBrowser = true;
    NotesPage &page = *m_page;
    page.setGame(joesLotto());
    QTest::keyClicks(page.txtHyperLink, QStringLiteral("example.org/joe"));
    QTest::mouseClick(page.btnGo, Qt::LeftButton); // saves the link
    QTest::mouseClick(page.btnGo, Qt::LeftButton);
    QCOMPARE(FakeBrowser::loaded, QList<QUrl>{QUrl(QStringLiteral("http://example.org/joe"))});
    QVERIFY(m_launcher->urls.isEmpty());
    QVERIFY(WindowRegistry::instance(QStringLiteral("frmBrowser"))->isVisible());
    // Closed here, as the window is held by the registry and not by a member that cleanup resets.
    WindowRegistry::instance(QStringLiteral("frmBrowser"))->close();
}

// The page's widgets and the clipboard need a QApplication, which QTEST_MAIN sets up before it
// runs the slots.
QTEST_MAIN(TestNotes)
#include "tst_notes.moc"
