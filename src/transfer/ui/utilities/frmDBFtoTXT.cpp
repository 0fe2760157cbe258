/*
 * Lets the user pick a dBase table, choose a field separator and write the table out as text. The
 * chosen path is kept in fIN, which links the two steps: selecting sets it and unlocks the
 * conversion controls, converting reads it again. The checks made at selection are repeated at
 * conversion, because the file may have changed or gone in between. The table is read into memory
 * and parsed before the output file is opened, so a refused table leaves no output behind.
 */
#include "transfer/ui/utilities/frmDBFtoTXT.h"

#include "core/ErrorReporting.h"
#include "core/FileTypes.h"
#include "core/Folders.h"
#include "core/NumberLists.h"
#include "core/RuntimeErrors.h"
#include "core/ui/WindowRegistry.h"
#include "platform/FileWrites.h"
#include "platform/Prompt.h"
#include "platform/UserFile.h"
#include "transfer/ui/WindowParts.h"
#include "transfer/utilities/DbfTable.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QToolButton>

using namespace WindowParts;

namespace {
// Looks at the last three characters of the file name in any letter case, so DRAWS.DBF gives dbf
// and passes. An empty path has an empty name and fails, which makes DBFtoTXT refuse while no
// table is chosen.
bool endsInDbf(const QString &path)
{
    return QFileInfo(path).fileName().right(3).toLower() == QStringLiteral("dbf");
}
} // namespace

frmDBFtoTXT::frmDBFtoTXT(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(QStringLiteral("frmDBFtoTXT"));
    setWindowTitle(QStringLiteral("DBF to TXT Converter"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(341, 119);

    btnSelect = button(this, QStringLiteral("btnSelect"), QStringLiteral("Select DBF File"));
    btnSelect->setGeometry(95, 14, 150, 24);
    labFieldSep = new QLabel(QStringLiteral("Output Field Separator:"), this);
    labFieldSep->setObjectName(QStringLiteral("labFieldSep"));
    labFieldSep->setGeometry(20, 47, 160, 20);
    // The index of the chosen item goes straight to GlobalModule::GetSeparator in DBFtoTXT, so the
    // items must keep the order that function counts in.
    popFieldSep = combo(this, QStringLiteral("popFieldSep"), separatorItems(false), 1);
    popFieldSep->setGeometry(186, 45, 135, 24);
    btnConvert = button(this, QStringLiteral("btnConvert"), QStringLiteral("Convert to TXT"),
                        QStringLiteral("Start conversion"));
    btnConvert->setGeometry(95, 79, 150, 24);
    bevHelp = helpButton(this, QString());
    bevHelp->move(295, 77);
    // The conversion controls stay locked until btnSelect_Action has a table that can be opened.
    Enable(false);

    connect(btnSelect, &QPushButton::clicked, this, &frmDBFtoTXT::btnSelect_Action);
    connect(btnConvert, &QPushButton::clicked, this, &frmDBFtoTXT::btnConvert_Action);
    connect(bevHelp, &QToolButton::clicked, this, &frmDBFtoTXT::bevHelp_Action);
    wireClose(this, nullptr);
}

void frmDBFtoTXT::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmDBFtoTXT"), [] { return new frmDBFtoTXT; });
}

void frmDBFtoTXT::Enable(bool state)
{
    btnConvert->setEnabled(state);
    labFieldSep->setEnabled(state);
    popFieldSep->setEnabled(state);
}

void frmDBFtoTXT::btnSelect_Action()
{
    GlobalModule::Trap("372", [&] {
        FileRequest request;
        request.title = QStringLiteral("Select DBF file");
        request.prompt = QStringLiteral("Select the input file");
        request.actionCaption = QStringLiteral("Select");
        request.filters = {FileTypes::filter(QStringLiteral("dbf"))};
        const std::optional<QString> path = Prompt::get().openFile(request);
        // Cancelling empties fIN as well, so an earlier choice is dropped together with the
        // controls that could convert it.
        fIN = path.value_or(QString());
        if (!path) {
            Enable(false);
        } else if (!endsInDbf(*path)) {
            Enable(false);
            Prompt::message(QStringLiteral("This does not appear to be a .dbf file."));
        } else if (!OpenUserFileOrTell(*path)) {
            // The file was opened only as a test and is closed again by now; DBFtoTXT opens it
            // anew. Forgetting the path keeps a file that could not be opened from staying chosen.
            fIN.clear();
            Enable(false);
        } else {
            Enable(true);
        }
    });
}

void frmDBFtoTXT::btnConvert_Action()
{
    GlobalModule::Trap("387", [&] {
        FileRequest request;
        request.prompt = QStringLiteral("Save TXT File As");
        request.title = QStringLiteral("Save As TXT");
        request.filters = {textFilter()};
        const QString name = QFileInfo(fIN).fileName();
        // Swaps the four characters of the extension: draws.dbf has 9, so left(5) keeps draws and
        // the suggestion is draws.txt.
        request.suggestedName = name.left(name.size() - 4) + QStringLiteral(".txt");
        const std::optional<QString> path = Prompt::get().saveFile(request);
        if (path && DBFtoTXT(*path))
            Prompt::message(QStringLiteral("DBF file has been converted."));
    });
}

bool frmDBFtoTXT::DBFtoTXT(const QString &output)
{
    return GlobalModule::Trap(
        "373",
        [&] {
            if (!endsInDbf(fIN)) {
                Prompt::beep();
                Prompt::message(QStringLiteral("This does not appear to be a .DBF file."));
                return false;
            }
            // Has to come before the output is committed, since committing to the input's own path
            // would put the text in place of the table.
            if (samePath(fIN, output)) {
                Prompt::beep();
                Prompt::message(QStringLiteral("Please choose another name for the output file."));
                return false;
            }
            const std::unique_ptr<QFile> input = OpenUserFileOrTell(fIN);
            if (!input)
                return false;
            QString error;
            const auto table = DbfTable::read(input->readAll(), &error);
            if (!table) {
                Prompt::beep();
                Prompt::message(error);
                return false;
            }
            // Only the first character of the separator is used, as a single Latin-1 byte; an
            // empty separator falls back to a tab.
            const QString separator = GlobalModule::GetSeparator(popFieldSep->currentIndex());
            // Written whole to a temporary file and put in place at the end, so a failure
            // never leaves half a file or destroys an older one.
            QSaveFile file(output);
            if (!file.open(QIODevice::WriteOnly))
                throw RuntimeException(file.errorString().toStdString());
            // WriteAll and CommitSaveFile both answer with the reason of a failure, an empty
            // string meaning success. After cancelWriting the temporary file can no longer replace
            // the target.
            if (const QString reason =
                    WriteAll(file, table->toText(separator.isEmpty() ? '\t' : separator.at(0).toLatin1()));
                !reason.isEmpty()) {
                file.cancelWriting();
                throw RuntimeException(reason.toStdString());
            }
            if (const QString reason = CommitSaveFile(file); !reason.isEmpty())
                throw RuntimeException(reason.toStdString());
            return true;
        },
        false);
}

void frmDBFtoTXT::bevHelp_Action()
{
    GlobalModule::InvokeHelp(
        QStringLiteral("04-Lottery Data/04-Import Lottery Data/05-Import File Utilities/06-DBF to TXT Converter.html"));
}
