/*
 * Moves scripts between the source editor and disk, either as plain text or enciphered. A load
 * first asks about unsaved changes, then fills the editor through setSourceText, which also
 * records the line ending that saveSourceTo puts back. The document's modified flag decides
 * whether there is anything to lose. A plain load leaves the script in an enabled editor and its
 * path in FileName, while an enciphered load keeps the text in Source and shows only a marker line
 * in a disabled editor. The enabled state therefore tells the other methods which kind of script
 * is loaded.
 */
#include "scripting/ui/frmScriptLab.h"

#include "core/Dates.h"
#include "core/Dialogs.h"
#include "core/ErrorReporting.h"
#include "core/Folders.h"
#include "platform/Prompt.h"
#include "platform/UserFile.h"
#include "scripting/ScriptCipher.h"
#include "scripting/SourceLineEnds.h"
#include "scripting/ui/LabFiles.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The order matters: txtSource_ContextualMenuAction picks the action by index into this array, and
// the captions are both the menu texts and the keys it compares.
const char *const kEncipheredCommands[] = {"Load Encrypted Source File", "Load Keyed Encrypted Source File",
                                           "Save As Encrypted Source File",
                                           "Save As Keyed Encrypted Source File"};

} // namespace

void frmScriptLab::setSourceText(const QString &text, QByteArrayView lineEnd)
{
    // The view does not own its bytes, so they are copied to outlive the caller's buffer. The
    // ending has to be remembered here because the editor gives its text back with plain newlines.
    m_sourceLineEnd = lineEnd.toByteArray();
    txtSource->setPlainText(text);
    txtSource->document()->setModified(false);
}

// Only the user's own typing counts: a loaded, saved or emptied source has nothing to lose.
bool frmScriptLab::sourceChangedSinceSaved() const
{
    // A disabled editor shows the marker of an enciphered script, which is not the user's text.
    // The two cheap tests come first, as toPlainText builds the whole string.
    return txtSource->isEnabled() && txtSource->document()->isModified() &&
           !txtSource->toPlainText().isEmpty();
}

// True means the caller may go on and discard the source. A reset only asks for confirmation,
// while closing or replacing offers to save through btnSave_Action, whose result tells whether the
// source was really written.
bool frmScriptLab::askToKeepChanges(SourceLoss loss)
{
    if (!sourceChangedSinceSaved())
        return true;
    if (loss == SourceLoss::Reset)
        return Prompt::confirmDestructive(
            QStringLiteral("Reset"),
            QStringLiteral("The script has changed since it was last saved. Reset empties it all the same?"));
    Question question;
    question.title = windowTitle();
    question.message = loss == SourceLoss::Closing
                           ? QStringLiteral("Save the changes to the script before the window closes?")
                           : QStringLiteral("Save the changes to the script before another one replaces it?");
    question.explanation = QStringLiteral("Your changes are lost if you don't save them.");
    question.alternateCaption = QStringLiteral("Don't Save");
    return Prompt::offerToSave(question, [this] { return btnSave_Action(); });
}

void frmScriptLab::btnLoad_Action()
{
    // Asked before the file dialog, so an answer that keeps the script ends the load before a file
    // is chosen.
    if (!askToKeepChanges(SourceLoss::Replacing))
        return;
    GlobalModule::Trap(
        "3DC",
        [&] {
            const std::optional<QString> path = LabFiles::openTextFile(
                QStringLiteral("Load Source Code File"), QStringLiteral("Select source code to load"),
                LabFiles::scriptsFolder());
            if (!path)
                return;
            const std::optional<QByteArray> bytes = LabFiles::readSource(*path);
            // Nothing has been changed up to here: a cancelled dialog or an unread file leaves the
            // present script, its path and the buttons as they were.
            if (!bytes)
                return;
            // The line ending is taken from the raw bytes, since the editor does not keep it.
            setSourceText(QString::fromUtf8(*bytes), SourceLineEnds::Of(*bytes));
            // Undoes the locked state that an earlier LoadEncrypted may have left.
            txtSource->setEnabled(true);
            btnSave->setEnabled(true);
            btnSaveAs->setEnabled(true);
            Source.clear();
            // Set only once the file has been read, so btnSave_Action writes to a file whose text
            // really reached the editor.
            FileName = *path;
        },
        false);
}

std::optional<QString> frmScriptLab::askSourceFile() const
{
    return LabFiles::saveTextFile(QStringLiteral("Save Source Code File"),
                                  QStringLiteral("Save source code file"), LabFiles::scriptsFolder(),
                                  QStringLiteral("untitled.bas"), QStringLiteral("Scripts"));
}

// Writes the editor's text with the line ending remembered at load. After a failed write the
// modified flag stays set, so the changes still count as unsaved.
bool frmScriptLab::saveSourceTo(const QString &path)
{
    if (!LabFiles::save(path, QStringLiteral("script"),
                        SourceLineEnds::Bytes(txtSource->toPlainText(), m_sourceLineEnd)))
        return false;
    txtSource->document()->setModified(false);
    return true;
}

// Writes to the loaded file without asking; without one, asks every time (the file chosen
// is not kept). True when the source was saved.
bool frmScriptLab::btnSave_Action()
{
    return GlobalModule::Trap(
        "3DD",
        [&] {
            const std::optional<QString> path =
                FileName.isEmpty() ? askSourceFile() : std::optional(FileName);
            // A cancelled dialog gives no path, and the result is then false without a write.
            // askToKeepChanges relies on that to tell a save from a cancelled one.
            return path && saveSourceTo(*path);
        },
        false, false);
}

// Asks for a file even when one is loaded. FileName stays as it is, so a later Save still goes to
// the file that was loaded.
bool frmScriptLab::btnSaveAs_Action()
{
    return GlobalModule::Trap(
        "427",
        [&] {
            const std::optional<QString> path = askSourceFile();
            return path && saveSourceTo(*path);
        },
        false, false);
}

void frmScriptLab::btnSaveOutput_Action()
{
    GlobalModule::Trap("42A", [&] {
        const std::optional<QString> path = LabFiles::saveTextFile(
            QStringLiteral("Save Output"), QStringLiteral("Save Output As"),
            GlobalModule::DefLoc(QStringLiteral("Reports")),
            QStringLiteral("Script Lab output") + GlobalModule::GenDateStamp() + QStringLiteral(".txt"),
            QStringLiteral("Script Output"));
        if (!path) {
            Prompt::message(QStringLiteral("Save output cancelled."));
            return;
        }
        QByteArray text = m_output.lines().utf8();
        // Ends the last line of the output with a newline as well.
        text += '\n';
        // Leaves before the message below, which would otherwise report a save that failed.
        if (!LabFiles::save(*path, QStringLiteral("output"), text))
            return;
        Prompt::message(QStringLiteral("Output saved."));
    });
}

void frmScriptLab::btnCopy_Action()
{
    GlobalModule::Trap("428", [&] {
        QApplication::clipboard()->setText(m_output.text());
        Prompt::message(QStringLiteral("Output has been copied to the clipboard."));
    });
}

// --- Enciphered scripts ---

QMenu *frmScriptLab::sourceMenu()
{
    // Made outside the trap, so the standard menu is returned even if adding the extra commands
    // fails. Qt hands its ownership to the caller, who has to delete it.
    QMenu *menu = txtSource->createStandardContextMenu();
    GlobalModule::Trap(
        "41E",
        [&] {
            menu->addSeparator();
            for (const char *caption : kEncipheredCommands) {
                const QString text = QString::fromLatin1(caption);
                // The caption is captured by value, because the action fires long after the loop's
                // variable is gone.
                connect(menu->addAction(text), &QAction::triggered, this,
                        [this, text] { txtSource_ContextualMenuAction(text); });
            }
        },
        false);
    return menu;
}

// A loaded enciphered script stays as it is: the commands act only on an editable source.
void frmScriptLab::txtSource_ContextualMenuAction(const QString &caption)
{
    GlobalModule::Trap(
        "41F",
        [&] {
            // Stops SaveEncrypted from enciphering the marker line in place of a script.
            if (!txtSource->isEnabled())
                return;
            if (caption == QLatin1String(kEncipheredCommands[0]))
                LoadEncrypted(false);
            else if (caption == QLatin1String(kEncipheredCommands[1]))
                LoadEncrypted(true);
            else if (caption == QLatin1String(kEncipheredCommands[2]))
                SaveEncrypted(false);
            else if (caption == QLatin1String(kEncipheredCommands[3]))
                SaveEncrypted(true);
        },
        false);
}

// Checks the text, then the key, then the path, so each early return comes before anything is
// written. The modified flag and FileName are left alone: a script saved only in enciphered form
// still counts as changed.
void frmScriptLab::SaveEncrypted(bool keyed)
{
    GlobalModule::Trap(
        keyed ? "3E4" : "40A",
        [&] {
            const QString text = txtSource->toPlainText();
            if (text.isEmpty()) {
                Prompt::message(QStringLiteral("There is nothing to save."));
                return;
            }
            QString key;
            if (keyed) {
                key = GlobalModule::InputBox(QStringLiteral("Enter encryption key:"), QString(), 4, QString(),
                                             QStringLiteral("Enter Key"));
                if (key.isEmpty()) {
                    Prompt::message(QStringLiteral("You must enter the encryption key."));
                    return;
                }
            }
            FileRequest request;
            request.title = QStringLiteral("Save Encrypted File");
            request.prompt = keyed ? QStringLiteral("Save Key Encrypted File As")
                                   : QStringLiteral("Save Encrypted File As");
            request.suggestedName = QStringLiteral("untitled.ebas");
            request.initialFolder = LabFiles::scriptsFolder();
            const std::optional<QString> path = Prompt::get().saveFile(request);
            if (!path || path->isEmpty())
                return;
            // LoadEncrypted takes its key from the same function when it is not keyed. The two
            // must stay paired, or files saved here could not be read back.
            if (!keyed)
                key = scriptfiles::UnkeyedScriptKey();
            if (!LabFiles::save(*path, QStringLiteral("enciphered script"), [&](QIODevice &device) {
                    return scriptfiles::WriteEncipheredScript(device, text, key);
                }))
                return;
            Prompt::message(keyed ? QStringLiteral("Key Encrypted file has been saved.")
                                  : QStringLiteral("Encrypted file has been saved."));
        },
        false);
}

// The question about unsaved changes comes first, and the editor is touched only after the file
// has been opened and deciphered. A cancelled dialog, an empty key or a failed read leaves the
// present script in place.
void frmScriptLab::LoadEncrypted(bool keyed)
{
    if (!askToKeepChanges(SourceLoss::Replacing))
        return;
    GlobalModule::Trap(
        keyed ? "3E2" : "408",
        [&] {
            FileRequest request;
            request.title =
                keyed ? QStringLiteral("Load Key Encrypted File") : QStringLiteral("Load Encrypted File");
            request.prompt = request.title;
            request.initialFolder = LabFiles::scriptsFolder();
            const std::optional<QString> path = Prompt::get().openFile(request);
            if (!path || path->isEmpty())
                return;
            QString key;
            if (keyed) {
                key = GlobalModule::InputBox(QStringLiteral("Enter decryption key:"), QString(), 16,
                                             QString(), QStringLiteral("Enter Key"));
                if (key.isEmpty()) {
                    Prompt::message(QStringLiteral("You must enter the decryption key."));
                    return;
                }
            } else {
                key = scriptfiles::UnkeyedScriptKey();
            }
            const std::unique_ptr<QFile> file = OpenUserFileOrTell(*path);
            if (!file)
                return;
            // Read into a local first, so a failed read cannot leave partial text in Source.
            QString source;
            if (!scriptfiles::ReadEncipheredScript(*file, key, source)) {
                LabFiles::tellNotRead(*file);
                return;
            }
            Source = source;
            // Without a key, a file named demo.ebas shows as "{ENCRYPTED SOURCE} : demo.ebas". The
            // script itself stays in Source and never enters the editor.
            setSourceText((keyed ? QStringLiteral("{KEY ENCRYPTED SOURCE} : ")
                                 : QStringLiteral("{ENCRYPTED SOURCE} : ")) +
                          QFileInfo(*path).fileName());
            // Besides blocking typing, this makes sourceChangedSinceSaved false and turns the
            // enciphered commands of the context menu into no-ops.
            txtSource->setEnabled(false);
            btnSave->setEnabled(false);
            // The area shows only a marker line: saving it as a script would save nothing.
            btnSaveAs->setEnabled(false);
        },
        false);
}
