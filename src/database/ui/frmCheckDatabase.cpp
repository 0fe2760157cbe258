/*
 * Checks the drawing dates of the database in short slices on the window thread, so the window
 * keeps answering without a second thread, and gathers the findings in a text report to print,
 * copy or save. Start creates the run and a timer calls checkSlice, which steps the run, appends
 * its findings and moves the bars until finishCheck reports the result. While m_run is held the
 * busy pointer shows and the report's undo is off; dropCheck ends all of this together and is used
 * after the end, after an error, before a new start and on destruction.
 */
#include "database/ui/frmCheckDatabase.h"

#include "core/Connection.h"
#include "core/ErrorReporting.h"
#include "core/ui/CloseItem.h"
#include "core/ui/EscapeKey.h"
#include "core/ui/Picture.h"
#include "core/ui/WindowRegistry.h"
#include "database/DateCheck.h"
#include "database/DateCheckPrintout.h"
#include "core/TextReportSave.h"
#include "platform/Clock.h"
#include "platform/PageLayer.h"
#include "platform/Prompt.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// How long one slice of the check may hold the window thread, and how many drawings it
// checks between two looks at the time.
constexpr qint64 kSliceMs = 30;
constexpr int kRowsPerStep = 2000;

QLabel *checkLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QLabel *noteLabel(QWidget *parent, const char *name, double pointSize)
{
    QLabel *label = checkLabel(parent, name, {});
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont italic = label->font();
    italic.setItalic(true);
    // A size of 0 keeps the font size the label already has; setPointSizeF accepts only sizes
    // above zero.
    if (pointSize > 0)
        italic.setPointSizeF(pointSize);
    label->setFont(italic);
    return label;
}

QProgressBar *progressBar(QWidget *parent, const char *name)
{
    auto *bar = new QProgressBar(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

QPushButton *checkButton(QWidget *parent, const char *name, const QString &caption, const QString &tip)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(tip);
    button->setAutoDefault(false);
    return button;
}

} // namespace

frmCheckDatabase::frmCheckDatabase(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(QStringLiteral("frmCheckDatabase"));
    setWindowTitle(QStringLiteral("Check Dates"));
    // CustomizeWindowHint switches off the default title bar buttons, so only the title and the
    // close button named here remain.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    StaticText1 = checkLabel(this, "StaticText1", QStringLiteral("Lottery Table Progress:"));
    ProgTable = progressBar(this, "ProgTable");
    StaticText2 = checkLabel(this, "StaticText2", QStringLiteral("Database Progress:"));
    ProgDatabase = progressBar(this, "ProgDatabase");
    labResults = checkLabel(this, "labResults", QStringLiteral("Results:"));
    labResults->setEnabled(false);
    txtResults = new QPlainTextEdit(this);
    txtResults->setObjectName(QStringLiteral("txtResults"));
    txtResults->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtResults->setEnabled(false);
    btnStart =
        checkButton(this, "btnStart", QStringLiteral("Start"), QStringLiteral("Start checking process"));
    btnPrint = checkButton(this, "btnPrint", QStringLiteral("Print"), QStringLiteral("Print report"));
    // Print, Copy and Save stay disabled until finishCheck, when there is a whole report to work
    // on.
    btnPrint->setEnabled(false);
    btnCopy =
        checkButton(this, "btnCopy", QStringLiteral("Copy"), QStringLiteral("Copy report to Clipboard"));
    btnCopy->setEnabled(false);
    btnSave = checkButton(this, "btnSave", QStringLiteral("Save"), QStringLiteral("Save report"));
    btnSave->setEnabled(false);
    btnCancel = checkButton(this, "btnCancel", QStringLiteral("Cancel"), QStringLiteral("Close this window"));
    bevHelp = new QToolButton(this);
    bevHelp->setObjectName(QStringLiteral("bevHelp"));
    bevHelp->setIcon(HelpPicture());
    bevHelp->setIconSize(QSize(20, 20));
    bevHelp->setToolTip(QStringLiteral("Show help"));
    bevHelp->setFocusPolicy(Qt::NoFocus);
    labErrorCount = noteLabel(this, "labErrorCount", 0);
    labStatus = noteLabel(this, "labStatus", 10);

    auto *databaseRow = new QHBoxLayout;
    databaseRow->addWidget(StaticText2);
    databaseRow->addStretch(1);
    databaseRow->addWidget(labStatus);
    auto *resultsRow = new QHBoxLayout;
    resultsRow->addWidget(labResults);
    resultsRow->addStretch(1);
    resultsRow->addWidget(labErrorCount);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {btnStart, btnPrint, btnCopy, btnSave, btnCancel})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(bevHelp);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(StaticText1);
    layout->addWidget(ProgTable);
    layout->addLayout(databaseRow);
    layout->addWidget(ProgDatabase);
    layout->addLayout(resultsRow);
    layout->addWidget(txtResults, 1);
    layout->addLayout(buttons);

    resize(480, 400);
    setMinimumSize(480, 400);

    connect(btnStart, &QPushButton::clicked, this, &frmCheckDatabase::btnStart_Action);
    connect(btnPrint, &QPushButton::clicked, this, &frmCheckDatabase::btnPrint_Action);
    connect(btnCopy, &QPushButton::clicked, this, &frmCheckDatabase::btnCopy_Action);
    connect(btnSave, &QPushButton::clicked, this, &frmCheckDatabase::btnSave_Action);
    connect(btnCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(bevHelp, &QToolButton::clicked, this, &frmCheckDatabase::bevHelp_Action);
    AnswerEscape(this, btnCancel);
    // A timer with interval 0 fires as soon as the event loop has dealt with what is waiting, so
    // clicks and repaints get their turn between two slices.
    m_slices.setInterval(0);
    connect(&m_slices, &QTimer::timeout, this, &frmCheckDatabase::checkSlice);
    BindCloseItem(this);

    // Every check of this window compares with the day it was opened.
    CurrentDate = Clock::today().toString(Qt::ISODate);
}

frmCheckDatabase::~frmCheckDatabase()
{
    // The busy pointer belongs to the whole application and would outlast a window destroyed in
    // the middle of a check.
    dropCheck();
}

void frmCheckDatabase::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmCheckDatabase"), [] { return new frmCheckDatabase; });
}

void frmCheckDatabase::btnStart_Action()
{
    GlobalModule::Trap("323", [&] {
        // Start stays enabled during a check, so a second press lands here with a run still held.
        // Dropping it first also takes back its busy pointer, since override cursors stack up.
        dropCheck();
        labResults->setEnabled(true);
        txtResults->setEnabled(true);
        btnCancel->setEnabled(false);
        txtResults->clear();
        NumberOfErrors = 0;
        UpdateErrorCount();
        // Built in a local variable first: if the construction throws, neither the pointer nor
        // m_run has been touched and there is nothing to undo.
        auto run = std::make_unique<DateCheckRun>(GlobalModule::Connection(), CurrentDate);
        // The busy pointer lasts exactly as long as a run is held (dropCheck ends both).
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        m_run = std::move(run);
        // The report only grows while the check runs; an undo history of it would be as large.
        txtResults->setUndoRedoEnabled(false);
        // A progress bar whose minimum and maximum are both 0 turns into a moving busy bar, so
        // without lotteries the old range is kept.
        if (m_run->LotteryCount() > 0)
            ProgDatabase->setMaximum(m_run->LotteryCount());
        // The first slice runs from the event loop, after this method has returned.
        m_slices.start();
    });
}

void frmCheckDatabase::checkSlice()
{
    // The body returns true, also when it has finished the check; the false at the end is the
    // answer for a body that failed.
    const bool goOn = GlobalModule::Trap(
        "323",
        [&] {
            QElapsedTimer slice;
            slice.start();
            QString found;
            // At least one step is made in each slice, and the time is looked at only after a
            // step, so a slice can pass 30 ms by up to the length of one step. The findings are
            // collected and inserted once, which spares the text box an update for each step.
            do {
                found += m_run->Step(kRowsPerStep);
            } while (!m_run->AtEnd() && !slice.hasExpired(kSliceMs));
            if (!found.isEmpty()) {
                // A cursor of its own adds the text at the end without replacing what the user has
                // selected. insertText starts no new paragraph by itself, so the report's line
                // breaks are those of the run.
                QTextCursor end(txtResults->document());
                end.movePosition(QTextCursor::End);
                end.insertText(found);
            }
            // The maximum is the number of lotteries, so lottery 10 of 40 shows a quarter.
            ProgDatabase->setValue(m_run->LotteryNumber());
            labStatus->setText(QStringLiteral("Checking ") + m_run->CurrentTable() + QStringLiteral("..."));
            // The same guard as for the other bar: a table without rows must not set the maximum
            // to 0. With 5000 rows, row 2000 fills 40 percent.
            if (m_run->TableRows() > 0) {
                ProgTable->setMaximum(m_run->TableRows());
                ProgTable->setValue(m_run->TableRow());
            }
            // Copied out of the run before finishCheck destroys it, because the closing message
            // still depends on the number.
            NumberOfErrors = m_run->Errors();
            UpdateErrorCount();
            // Has to stay the last use of the run in this slice: finishCheck resets m_run.
            if (m_run->AtEnd())
                finishCheck();
            return true;
        },
        false);
    // Without this the timer would go on firing into the run that has just failed, and the busy
    // pointer would stay.
    if (!goOn)
        dropCheck();
}

void frmCheckDatabase::finishCheck()
{
    // Taken as a copy, since the next line destroys the run that holds the names.
    const QStringList refused = m_run->Refused();
    // Dropped before the messages below, so neither a timer tick nor the busy pointer lasts into
    // them.
    dropCheck();
    labStatus->clear();
    btnCopy->setEnabled(true);
    btnSave->setEnabled(true);
    btnPrint->setEnabled(true);
    btnCancel->setText(QStringLiteral("Close"));
    btnCancel->setEnabled(true);
    ProgTable->setValue(0);
    ProgDatabase->setValue(0);
    if (!refused.isEmpty())
        Prompt::message(
            QStringLiteral("The drawings of these lotteries were not checked, because the names of "
                           "their drawing tables are not valid:\n\n") +
            refused.join(u'\n'));
    if (NumberOfErrors > 0) {
        Prompt::beep();
        Prompt::message(QStringLiteral("Analysis is complete. There were errors found."));
    } else {
        Prompt::message(QStringLiteral("All dates in the database are valid."));
    }
}

void frmCheckDatabase::dropCheck()
{
    m_slices.stop();
    // Makes a repeated call harmless: restoreOverrideCursor has to match exactly one
    // setOverrideCursor, and one call too many could take away a pointer set elsewhere.
    if (!m_run)
        return;
    m_run.reset();
    // The report can be edited once the check is over, so undo is given back for the user's own
    // changes.
    txtResults->setUndoRedoEnabled(true);
    QGuiApplication::restoreOverrideCursor();
}

void frmCheckDatabase::UpdateErrorCount()
{
    // Has a Trap of its own although btnStart_Action and checkSlice call it inside theirs, so a
    // failure to show the count is reported under its own code.
    GlobalModule::Trap("327", [&] { labErrorCount->setText(DateCheck::ErrorCountText(NumberOfErrors)); });
}

void frmCheckDatabase::btnPrint_Action()
{
    GlobalModule::Trap("324", [&] {
        // Taken once before printing begins, so the printout is given a single moment however long
        // it takes.
        const QDateTime moment = Clock::now();
        PageLayer layer;
        DateCheckPrintout::Print(layer, txtResults->toPlainText(), moment);
    });
}

void frmCheckDatabase::btnCopy_Action()
{
    GlobalModule::Trap("328", [&] {
        // Takes the text as it stands in the box, including what the user has typed into it; Print
        // and Save do the same.
        QApplication::clipboard()->setText(txtResults->toPlainText());
        GlobalModule::DisplayMinorMsg(
            QStringLiteral("The results have been copied to the System Clipboard."));
    });
}

void frmCheckDatabase::btnSave_Action()
{
    GlobalModule::Trap("325", [&] {
        SaveTextReport({QStringLiteral("Save Report"), QStringLiteral("Save Report As"),
                        QStringLiteral("Check database report.txt"), QStringLiteral("report"),
                        QStringLiteral("Report saved."), QString()},
                       txtResults->toPlainText());
    });
}

void frmCheckDatabase::bevHelp_Action()
{
    GlobalModule::InvokeHelp(QStringLiteral("06-Utilities/05-Database Utilities/02-Check Dates.html"));
}
