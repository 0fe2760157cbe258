/*
 * Lists the playslip settings that can be exported and copies the chosen one to the Desktop. A
 * short timer started by the constructor runs the scan, which fills PlayslipList and the popup in
 * the same order. Choosing an entry enables Export, and the button finds its entry through the
 * popup row. An existing file is replaced only after the user agrees.
 */
#include "playslips/ui/frmExportPlayslip.h"

#include "core/ErrorReporting.h"
#include "core/Folders.h"
#include "core/RuntimeErrors.h"
#include "core/ui/CloseItem.h"
#include "core/ui/Picture.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Locations.h"
#include "platform/Prompt.h"
#include "playslips/PlayslipFile.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {
const QString kExportPlaceholder = QStringLiteral("(Select playslip to export from this list)");
}

frmExportPlayslip::frmExportPlayslip(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(QStringLiteral("frmExportPlayslip"));
    setWindowTitle(QStringLiteral("Export Playslip Settings"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setFixedSize(600, 116);

    Label1 = new QLabel(QStringLiteral("Select Playslip Setting:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(20, 14, 149, 20);
    popPlayslipList = new QComboBox(this);
    popPlayslipList->setObjectName(QStringLiteral("popPlayslipList"));
    // The placeholder holds row 0 for the life of the window, which is why entries start at row 1
    // and the export subtracts one.
    popPlayslipList->addItem(kExportPlaceholder);
    popPlayslipList->setGeometry(174, 12, 406, 24);
    labResult = new QLabel(QStringLiteral("Reading playslip settings..."), this);
    labResult->setObjectName(QStringLiteral("labResult"));
    labResult->setAlignment(Qt::AlignCenter);
    QFont small = labResult->font();
    small.setPointSize(10);
    labResult->setFont(small);
    labResult->setGeometry(162, 46, 277, 18);
    labDefine = new QLabel(QStringLiteral("*user defined"), this);
    labDefine->setObjectName(QStringLiteral("labDefine"));
    labDefine->setGeometry(451, 44, 129, 20);
    labDefine->hide();
    btnExport = new QPushButton(QStringLiteral("Export"), this);
    btnExport->setObjectName(QStringLiteral("btnExport"));
    btnExport->setGeometry(260, 76, 80, 24);
    btnExport->setEnabled(false);
    bevHelp = new QToolButton(this);
    bevHelp->setObjectName(QStringLiteral("bevHelp"));
    bevHelp->setIcon(HelpPicture());
    bevHelp->setToolTip(QStringLiteral("Invoke help system"));
    bevHelp->setGeometry(554, 74, 26, 26);

    // The scan waits 333 ms and runs once from the event loop, so the constructor can return and
    // the window can appear with its "Reading" text before the work starts.
    timerMain = new QTimer(this);
    timerMain->setSingleShot(true);
    timerMain->setInterval(333);
    connect(timerMain, &QTimer::timeout, this, &frmExportPlayslip::timerMain_Action);
    timerMain->start();

    connect(popPlayslipList, &QComboBox::currentIndexChanged, this,
            &frmExportPlayslip::popPlayslipList_Change);
    connect(btnExport, &QPushButton::clicked, this, &frmExportPlayslip::btnExport_Action);
    connect(bevHelp, &QToolButton::clicked, this, [] {
        GlobalModule::InvokeHelp(
            QStringLiteral("06-Utilities/06-Playslips/03-Export Playslip Settings.html"));
    });
    BindCloseItem(this);
}

void frmExportPlayslip::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmExportPlayslip"), [] { return new frmExportPlayslip; });
}

void frmExportPlayslip::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
}

void frmExportPlayslip::timerMain_Action()
{
    timerMain->stop();
    WaitCursor wait;
    GlobalModule::Trap("335", [&] {
        // The function passed in is called with a name as the scan proceeds and serves only to
        // show progress.
        const PlayslipExport::ScanResult result = PlayslipExport::scan(
            PlayslipFiles::userFolder(), PlayslipFiles::applicationFolder(), [this](const QString &name) {
                labResult->setText(QStringLiteral("Reading: ") + name);
                // The scan keeps the event loop busy, so the label is painted at once; setText()
                // alone would leave the new text unseen until the scan ends.
                labResult->repaint();
            });
        // Each problem is thrown inside a Trap of its own, so it is reported as an error without
        // ending the loop or keeping the readable entries out of the list.
        for (const QString &problem : result.unreadable)
            GlobalModule::Trap("334", [&] { throw RuntimeException(problem.toStdString()); });
        labResult->setText(PlayslipExport::foundText(int(result.entries.size())));
        // PlayslipList and the popup must keep the same order, because nothing but the row
        // connects them: the second entry is at(1) here and row 2 in the popup.
        PlayslipList = result.entries;
        for (const PlayslipExportEntry &entry : PlayslipList)
            popPlayslipList->addItem(entry.text);
        labDefine->setVisible(result.userDefined);
    });
}

void frmExportPlayslip::popPlayslipList_Change()
{
    GlobalModule::Trap("33F", [&] {
        // A row above 0 rules out both the placeholder and an empty selection, which is -1.
        btnExport->setEnabled(popPlayslipList->currentText() != kExportPlaceholder &&
                              popPlayslipList->currentIndex() > 0);
    });
}

void frmExportPlayslip::btnExport_Action()
{
    GlobalModule::Trap("336", [&] {
        // The placeholder gives -1 and an empty selection -2; both end here without a message, as
        // does a row beyond the list.
        const int row = popPlayslipList->currentIndex() - 1;
        if (row < 0 || row >= PlayslipList.size())
            return;
        const PlayslipExportEntry &entry = PlayslipList.at(row);
        QString error;
        // The first attempt may not overwrite, so an existing file comes back as Exists and leads
        // to the question; only the second call, after Replace, passes true.
        PlayslipExport::CopyResult result =
            PlayslipExport::copyTo(entry, Locations::desktop(), false, &error);
        if (result == PlayslipExport::CopyResult::Exists) {
            Question question;
            question.message =
                QStringLiteral("A file named %1 is already on your Desktop.").arg(entry.fileName);
            question.explanation = QStringLiteral("Do you want to replace it with this playslip setting?");
            question.icon = PromptIcon::Caution;
            question.actionCaption = QStringLiteral("Replace");
            question.cancelCaption = QStringLiteral("Cancel");
            // Cancel is the default, so confirming the prompt without reading it leaves the file
            // on the Desktop alone.
            question.defaultAnswer = Answer::Cancel;
            if (Prompt::ask(question) != Answer::Action)
                return;
            result = PlayslipExport::copyTo(entry, Locations::desktop(), true, &error);
        }
        // Judges whichever attempt came last. In the failure text both values are filled in by one
        // arg() call, so a file name that contains "%2" is not mistaken for the place of the
        // error.
        if (result == PlayslipExport::CopyResult::Copied)
            Prompt::message(entry.fileName + QStringLiteral(" has been copied to your Desktop."));
        else
            Prompt::message(
                QStringLiteral("%1 could not be copied to your Desktop. %2").arg(entry.fileName, error));
    });
}
