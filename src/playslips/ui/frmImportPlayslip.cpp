/*
 * Reads an older playslip settings file and writes it as a definition for one lottery the user
 * picks. Both windows run the same class, and m_version decides the texts, the reader and the help
 * page. Control goes from btnSelect_Action through ReadFile, which leaves the parsed file in m_v6
 * or m_v7, to popSelLottery1_Change, which sets m_target, and then to SaveFile, which needs both.
 * Enabling keeps that order: the lottery list opens only after a file was read, and Import only
 * after the lottery was found.
 */
#include "playslips/ui/frmImportPlayslip.h"

#include "core/ErrorReporting.h"
#include "core/FileTypes.h"
#include "core/Folders.h"
#include "core/RuntimeErrors.h"
#include "core/ui/CloseItem.h"
#include "core/ui/LotteryPickers.h"
#include "core/ui/Picture.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Locations.h"
#include "platform/Prompt.h"
#include "platform/UserFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

// Only compared with the list's current text in popSelLottery1_Change. The index check beside it
// catches the first row whatever its wording.
const QString kImportPlaceholder = QStringLiteral("(Select lottery from this list)");

// The parent also sets the origin of x and y: a label made with grpDescription at x 11 stands at
// 20 + 11 = 31 in the window.
QLabel *importLabel(QWidget *parent, const char *name, const QString &text, int x, int y, int w)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(x, y, w, 20);
    return label;
}

} // namespace

// The version is fixed for the life of the window, so of the two reader members only the matching
// one is ever used.
PlayslipImportWindow::PlayslipImportWindow(Version version, QWidget *parent)
    : ToolWindow(parent), m_version(version)
{
    const bool v6 = version == Version::V6;
    const QString v = v6 ? QStringLiteral("v6") : QStringLiteral("v7");
    setObjectName(v6 ? QStringLiteral("frmImportV6Playslip") : QStringLiteral("frmImportV7Playslip"));
    setWindowTitle(QStringLiteral("Import %1 Playslip Settings").arg(v));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(449, 216);

    Label1 = importLabel(this, "Label1", QStringLiteral("Select %1 Playslip File:").arg(v), 20, 14, 152);
    btnSelect = new QPushButton(QStringLiteral("Select"), this);
    btnSelect->setObjectName(QStringLiteral("btnSelect"));
    btnSelect->setToolTip(QStringLiteral("Select Quorvane %1 playslip setting file").arg(v));
    btnSelect->setGeometry(172, 12, 80, 24);

    grpDescription = new QGroupBox(QStringLiteral("Description"), this);
    grpDescription->setObjectName(QStringLiteral("grpDescription"));
    grpDescription->setGeometry(20, 46, 409, 86);
    labLotteryLabel = importLabel(grpDescription, "labLotteryLabel", QStringLiteral("Lottery:"), 11, 26, 71);
    labLottery = importLabel(grpDescription, "labLottery", QStringLiteral("?"), 87, 26, 312);
    labDateLabel = importLabel(grpDescription, "labDateLabel", QStringLiteral("Date:"), 11, 52, 71);
    labDate = importLabel(grpDescription, "labDate", QStringLiteral("?"), 87, 52, 312);

    labSelectV7Label = importLabel(this, "labSelectV7Label", QStringLiteral("Select v8 Lottery:"), 20, 144, 128);
    popSelLottery1 = new popSelLottery(this);
    popSelLottery1->setObjectName(QStringLiteral("popSelLottery1"));
    popSelLottery1->setToolTip(QStringLiteral("Select lottery"));
    popSelLottery1->setGeometry(172, 142, 257, 24);

    bevHelp = new QToolButton(this);
    bevHelp->setObjectName(QStringLiteral("bevHelp"));
    bevHelp->setIcon(HelpPicture());
    bevHelp->setToolTip(QStringLiteral("Invoke help system"));
    bevHelp->setGeometry(403, 174, 26, 26);
    btnImport = new QPushButton(QStringLiteral("Import"), this);
    btnImport->setObjectName(QStringLiteral("btnImport"));
    btnImport->setToolTip(QStringLiteral("Import playslip setting"));
    btnImport->setGeometry(172, 176, 80, 24);

    // The list is filled before its signal is connected, so filling it does not run
    // popSelLottery1_Change. The two calls below therefore set the starting state themselves.
    popSelLottery1->fill();
    enableDescription(false);
    btnImport->setEnabled(false);

    connect(btnSelect, &QPushButton::clicked, this, &PlayslipImportWindow::btnSelect_Action);
    connect(popSelLottery1, &QComboBox::currentIndexChanged, this, &PlayslipImportWindow::popSelLottery1_Change);
    connect(btnImport, &QPushButton::clicked, this, &PlayslipImportWindow::btnImport_Action);
    connect(bevHelp, &QToolButton::clicked, this, &PlayslipImportWindow::bevHelp_Action);
    BindCloseItem(this);
}

void frmImportV6Playslip::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmImportV6Playslip"), [] { return new frmImportV6Playslip; });
}

void frmImportV7Playslip::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmImportV7Playslip"), [] { return new frmImportV7Playslip; });
}

// The children of grpDescription are named along with the box because Qt keeps a widget that was
// itself disabled in that state when its parent is enabled again.
void PlayslipImportWindow::enableDescription(bool state)
{
    for (QWidget *w : std::initializer_list<QWidget *>{grpDescription, labDate, labDateLabel, labLottery,
                                                        labLotteryLabel, labSelectV7Label, popSelLottery1})
        w->setEnabled(state);
}

// A cancelled dialog returns before ReadFile, so the file read earlier, its labels and the buttons
// stay as they were.
void PlayslipImportWindow::btnSelect_Action()
{
    const bool v6 = m_version == Version::V6;
    GlobalModule::Trap(v6 ? "1B9" : "3CD", [&] {
        FileRequest request;
        request.title = v6 ? QStringLiteral("Import v6 Playslip Setup File") : QStringLiteral("Import v7 Playslip Setup File");
        request.prompt = QStringLiteral("Select playslip setup file to import");
        request.actionCaption = QStringLiteral("Select");
        request.filters = {FileTypes::filter(QStringLiteral("text/plain"))};
        const QString older = Locations::documents() + (v6 ? QStringLiteral("/Quorvane v6 Files/Playslip Files")
                                                            : QStringLiteral("/Quorvane v7 Files/Playslip Files"));
        // The older version's own folder is offered only if it exists; otherwise the dialog starts
        // in the folder DefLoc gives.
        request.initialFolder = QFileInfo(older).isDir() ? older : GlobalModule::DefLoc(QString());
        const std::optional<QString> path = Prompt::get().openFile(request);
        if (!path)
            return;
        // A failed read closes the lottery list and turns Import off, so a lottery chosen earlier
        // cannot be saved with a file that was not read. A good read does not turn Import on; that
        // takes a lottery found by popSelLottery1_Change.
        const bool read = ReadFile(*path);
        enableDescription(read);
        if (!read)
            btnImport->setEnabled(false);
    });
}

// Returns true only when the file was parsed and the labels show it. The last argument of Trap,
// false, is the result when the lambda ends in an exception, so the caller handles both kinds of
// failure alike.
bool PlayslipImportWindow::ReadFile(const QString &path)
{
    const bool v6 = m_version == Version::V6;
    return GlobalModule::Trap(
        v6 ? "3C4" : "1F9",
        [&] {
            // The file is closed when the lambda ends, which is early enough: SaveFile works from
            // what the reader kept and does not open it again.
            const std::unique_ptr<QFile> file = OpenUserFileOrTell(path);
            if (!file)
                return false;
            if (v6) {
                // A file that is not XML is thrown as an error, while one that is XML but yields
                // no columns is an ordinary refusal with a message. Both leave the labels
                // unchanged.
                switch (m_v6.read(*file)) {
                case V6PlayslipImport::ReadResult::NotXml:
                    throw XmlReaderException(m_v6.errorString().toStdString());
                case V6PlayslipImport::ReadResult::NoColumns:
                    Prompt::message(m_v6.errorString());
                    return false;
                case V6PlayslipImport::ReadResult::Read:
                    break;
                }
                // A lottery name or date missing from the file shows as "?", the same text the
                // labels start with, and does not stop the import.
                labLottery->setText(m_v6.lotteryName().value_or(QStringLiteral("?")));
                labDate->setText(m_v6.playslipDate().value_or(QStringLiteral("?")));
                return true;
            }
            switch (m_v7.read(*file)) {
            case V7PlayslipImport::ReadResult::Unreadable:
                throw RuntimeException(m_v7.errorString().toStdString());
            case V7PlayslipImport::ReadResult::NotV7:
                Prompt::message(m_v7.errorString());
                return false;
            case V7PlayslipImport::ReadResult::Read:
                break;
            }
            labLottery->setText(m_v7.lotteryLabel());
            labDate->setText(m_v7.dateLabel());
            return true;
        },
        false);
}

// Looks the chosen name up again instead of relying on the list, and enables Import only if the
// lookup gave a lottery.
void PlayslipImportWindow::popSelLottery1_Change()
{
    GlobalModule::Trap(m_version == Version::V6 ? "3A7" : "03A", [&] {
        const QString name = popSelLottery1->currentText();
        m_target.reset();
        // The index is -1 when the list is empty and 0 on its first row; neither is a lottery.
        // m_target is already reset here, so going back to the first row also drops the earlier
        // choice.
        if (popSelLottery1->currentIndex() <= 0 || name == kImportPlaceholder) {
            btnImport->setEnabled(false);
            return;
        }
        // Import writes only for the lottery just chosen: a name that no longer has a row
        // leaves nothing that an earlier choice could be written under.
        QString refusal;
        m_target = PlayslipImportTarget::lookup(name, &refusal);
        btnImport->setEnabled(m_target.has_value());
        if (!m_target)
            Prompt::message(refusal);
    });
}

void PlayslipImportWindow::btnImport_Action()
{
    SaveFile();
}

// Writes first and asks afterwards. The written flag carries the outcome out of the Trap lambda,
// because both the early return and the exception leave it false.
void PlayslipImportWindow::SaveFile()
{
    const bool v6 = m_version == Version::V6;
    bool written = false;
    GlobalModule::Trap(v6 ? "3A8" : "03B", [&] {
        if (!m_target)
            return;
        // The v6 text is composed now, from the target lottery and the current time; the v7
        // contents are taken as the reader holds them, and the lottery enters only through the
        // lotId given to save.
        const QByteArray contents = v6 ? m_v6.fileText(*m_target, QDateTime::currentDateTime()) : m_v7.contents();
        QString error;
        // The empty check comes first, so save is not called with nothing to write.
        if (contents.isEmpty() || !PlayslipImportTarget::save(m_target->lotId, contents, &error))
            throw RuntimeException(error.toStdString());
        written = true;
    });
    // Past this line m_target is certain to hold a lottery, which the question below relies on
    // when it reads the name.
    if (!written)
        return;
    Question question;
    question.message = QStringLiteral("Your Quorvane %1 playslip settings for \"%2\" has been successfully imported. \n\n"
                                      "Would you like to invoke the Lottery Playslip Setup Wizard to check the settings?")
                           .arg(v6 ? QStringLiteral("v6") : QStringLiteral("v7"), m_target->name);
    question.icon = PromptIcon::Question;
    question.actionCaption = QStringLiteral("Yes");
    question.alternateCaption = QStringLiteral("No");
    // The window closes after either answer; Yes only opens the wizard first.
    if (Prompt::ask(question) == Answer::Action)
        WindowRegistry::show(QStringLiteral("frmPlaySlipWizard"));
    close();
}

void PlayslipImportWindow::bevHelp_Action()
{
    GlobalModule::InvokeHelp(m_version == Version::V6
                                 ? QStringLiteral("06-Utilities/06-Playslips/02-Import Playslip Settings/"
                                                  "01-Import v6 Playslip Settings.html")
                                 : QStringLiteral("06-Utilities/06-Playslips/02-Import Playslip Settings/"
                                                  "02-Import v7 Playslip Settings.html"));
}
