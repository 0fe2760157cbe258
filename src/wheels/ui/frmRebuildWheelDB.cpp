/*
 * Runs the wheel table rebuild from a small modal window. Start hands the work to
 * WheelTableRebuild::Run on the window's own thread, and Run passes its progress texts back
 * through setStatus. The report it returns decides the ending: when done is set the summary is
 * shown and the window closes, otherwise the buttons come back and the status line gives the
 * reason.
 */
#include "wheels/ui/frmRebuildWheelDB.h"

#include "core/Connection.h"
#include "core/ErrorReporting.h"
#include "core/RuntimeErrors.h"
#include "core/ui/CloseItem.h"
#include "core/ui/EscapeKey.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Prompt.h"
#include "wheels/WheelTableRebuild.h"

#include <QLabel>
#include <QPushButton>

frmRebuildWheelDB::frmRebuildWheelDB(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(QStringLiteral("frmRebuildWheelDB"));
    setWindowTitle(QStringLiteral("Rebuild Wheel Table"));
    // CustomizeWindowHint turns off the default window decorations, so just the title bar and the
    // close button named here are asked for.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(420, 110);

    labStatus = new QLabel(QStringLiteral("Waiting for user to click \"Start\" button..."), this);
    labStatus->setObjectName(QStringLiteral("labStatus"));
    QFont small = labStatus->font();
    small.setPointSize(10);
    labStatus->setFont(small);
    labStatus->setGeometry(20, 12, 380, 40);
    labStatus->setWordWrap(true);
    labStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    btnStart = new QPushButton(QStringLiteral("Start"), this);
    btnStart->setObjectName(QStringLiteral("btnStart"));
    btnStart->setToolTip(QStringLiteral("Start rebuilding process"));
    btnStart->setGeometry(220, 70, 80, 24);
    btnStart->setDefault(true);

    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setToolTip(QStringLiteral("Close window"));
    btnCancel->setGeometry(320, 70, 80, 24);

    connect(btnStart, &QPushButton::clicked, this, &frmRebuildWheelDB::btnStart_Action);
    connect(btnCancel, &QPushButton::clicked, this, &frmRebuildWheelDB::btnCancel_Action);
    AnswerEscape(this, btnCancel);
    BindCloseItem(this);
}

void frmRebuildWheelDB::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmRebuildWheelDB"), [] { return new frmRebuildWheelDB; });
}

void frmRebuildWheelDB::setStatus(const QString &text)
{
    labStatus->setText(text);
    labStatus->repaint(); // the rebuild holds the window thread: show each step at once
}

void frmRebuildWheelDB::btnStart_Action()
{
    // Declared outside the trapped body because the code after it still reads done and error when
    // the body has thrown.
    WheelTableRebuild::Report report;
    GlobalModule::Trap("2F5", [&] {
        const WaitCursor wait;
        btnStart->setEnabled(false);
        btnCancel->setEnabled(false);
        report = WheelTableRebuild::Run(GlobalModule::Connection(),
                                        [this](const QString &text) { setStatus(text); });
        // The report is already filled at this point, so the throw hands the error to Trap without
        // losing the text for the status line below.
        if (!report.done)
            throw RuntimeException(report.error.toStdString());
    });
    // After a failure the table is as it was; the user may try again or close.
    btnStart->setEnabled(true);
    btnCancel->setEnabled(true);
    if (!report.done) {
        // An error text "No folder" gives "The wheel table was not changed. No folder"; an empty
        // one adds no trailing space.
        setStatus(QStringLiteral("The wheel table was not changed.") +
                  (report.error.isEmpty() ? QString() : QLatin1Char(' ') + report.error));
        return;
    }
    Prompt::message(WheelTableRebuild::Summary(report));
    close();
}

void frmRebuildWheelDB::btnCancel_Action()
{
    close();
}
