/*
 * Builds the export window and turns a click on Export into a background job that writes one
 * lottery's drawings to a workbook. The entry shown in the lottery list decides whether Export can
 * be clicked. The click fixes the lottery and the moment, asks for a path, and hands m_export a
 * job together with a function that words the closing message. From then on m_export alone knows
 * whether an export is running, and both isExporting and the Cancel button ask it.
 */
#include "spreadsheet/ui/frmExportXL.h"

#include "core/Dates.h"
#include "core/ErrorReporting.h"
#include "core/Folders.h"
#include "core/LotteryLists.h"
#include "core/RuntimeErrors.h"
#include "core/ui/App.h"
#include "core/ui/EscapeKey.h"
#include "core/ui/LotteryPickers.h"
#include "core/ui/MainLottery.h"
#include "core/ui/Menu.h"
#include "core/ui/Picture.h"
#include "core/ui/WindowExport.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Prompt.h"
#include "spreadsheet/DrawingsWorkbook.h"
#include "spreadsheet/ExcelExporterWorkbook.h"
#include "spreadsheet/ExportWorkbook.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

frmExportXL::frmExportXL(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(QStringLiteral("frmExportXL"));
    setWindowTitle(QStringLiteral("Export as Microsoft Excel Spreadsheet"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setFixedSize(387, 101);

    Label1 = new QLabel(QStringLiteral("Lottery:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(20, 14, 78, 20);

    popSelectLottery = new popSelAllLottery(this);
    popSelectLottery->setObjectName(QStringLiteral("popSelectLottery"));
    popSelectLottery->setGeometry(98, 14, 269, 20);

    btnExport = new QPushButton(QStringLiteral("Export"), this);
    btnExport->setObjectName(QStringLiteral("btnExport"));
    btnExport->setGeometry(65, 60, 80, 20);
    btnExport->setToolTip(QStringLiteral("Export data"));
    btnExport->setEnabled(false); // until a lottery is chosen

    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(241, 61, 80, 20);
    btnCancel->setToolTip(QStringLiteral("Close window"));

    bevHelp = new QToolButton(this);
    bevHelp->setObjectName(QStringLiteral("bevHelp"));
    bevHelp->setGeometry(339, 60, 28, 28);
    bevHelp->setIcon(HelpPicture());
    bevHelp->setAutoRaise(false);

    labStatus = new QLabel(this);
    labStatus->setObjectName(QStringLiteral("labStatus"));
    labStatus->setGeometry(20, 38, 310, 18);
    // Made after the Cancel button and the status label, because it is given both pointers.
    m_export = new WindowExport(btnCancel, labStatus, QStringLiteral("396"), this);

    setTabOrder(popSelectLottery, btnExport);
    setTabOrder(btnExport, btnCancel);
    setTabOrder(btnCancel, bevHelp);

    connect(popSelectLottery, &QComboBox::currentIndexChanged, this, &frmExportXL::popSelectLottery_Change);
    connect(btnExport, &QPushButton::clicked, this, &frmExportXL::btnExport_Action);
    connect(btnCancel, &QPushButton::clicked, this, &frmExportXL::btnCancel_Action);
    connect(bevHelp, &QToolButton::clicked, this, &frmExportXL::bevHelp_Action);
    AnswerEscape(this, btnCancel);
    // File > Close belongs to whichever window is in front.
    if (app())
        if (QAction *close = Menu::instance()->item(QStringLiteral("mnuClose")))
            connect(close, &QAction::triggered, this, [this] {
                // Without this test, a File > Close meant for another window would close this one
                // too. The connection has `this` as its context object, so it ends with the window
                // and the lambda cannot run on a deleted one.
                if (isActiveWindow())
                    _mnuClose_Action();
            });
    // Comes after the connections, so that a change of index made here already runs
    // popSelectLottery_Change and sets the state of Export.
    MainLottery::choose(popSelectLottery);
}

// Hands over a function instead of a window: each call of it makes a new window without a parent.
void frmExportXL::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmExportXL"), [] { return new frmExportXL; });
}

void frmExportXL::popSelectLottery_Change()
{
    // Goes by the shown text and not by the index, so it holds wherever the placeholder stands in
    // the list.
    btnExport->setEnabled(popSelectLottery->currentText() != GlobalModule::LotteryPlaceholder());
}

bool frmExportXL::isExporting() const
{
    return m_export->isRunning();
}

void frmExportXL::btnExport_Action()
{
    GlobalModule::Trap("396", [&] {
        // A click that comes in during an export is dropped here, before the file dialog opens.
        if (isExporting())
            return;
        // Taken before the file dialog, so the options carry the time of the click however long
        // the dialog stays open.
        const QDateTime moment = Clock::now();
        const QString lottery = popSelectLottery->currentText();

        const std::optional<QString> path =
            AskExportFile(DrawingsWorkbook::SuggestedFileName(lottery, GlobalModule::GenDateStamp()));
        if (!path)
            return;

        // Shared, because this method returns while the job may still be running: the job and the
        // message function each hold the counter, where a reference to a local variable would
        // dangle.
        const auto worksheets = std::make_shared<int>(0); // written by the job, read once it has ended
        // The options are worked out here, as the lambda is built, and the path is copied into it,
        // so the worker uses values fixed at the start and touches no widget.
        const ExportRun::Job job = WindowExport::OnOwnConnection(
            [options = ExportOptionsFromSettings(lottery, moment), path = *path,
             worksheets](Database &db, const std::function<void(int)> &progress) {
                const DrawingsWorkbook::Result result =
                    DrawingsWorkbook::Save(db, options, path, [&](qint64 written, qint64 total) {
                        // The part done in percent: 50 of 200 gives 5000 / 200 = 25. A total of 0
                        // is raised to 1, which avoids a division by zero.
                        progress(int(written * 100 / std::max<qint64>(total, 1)));
                    });
                *worksheets = result.worksheets;
                return result.error;
            });
        m_export->start(job, *path,
                        [worksheets] {
                            return WithWorksheetCount(QStringLiteral("Lottery successfully exported."),
                                                      *worksheets);
                        },
                        {popSelectLottery, btnExport});
    });
}

void frmExportXL::btnCancel_Action()
{
    // While an export runs, the click is spent on stopping it; the window closes only when there
    // was none to stop.
    if (!m_export->stopIfRunning())
        close();
}

void frmExportXL::bevHelp_Action()
{
    GlobalModule::InvokeHelp(
        QStringLiteral("04-Lottery Data/03-Export Lottery Data/05-Export as Excel Spreadsheet.html"));
}

bool frmExportXL::_mnuClose_Action()
{
    close();
    return true;
}
