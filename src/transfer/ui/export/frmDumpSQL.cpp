/*
 * Builds the window, decides when Export may be pressed and turns the state of its controls into
 * one SqlExport run. Choosing a lottery looks it up, keeps it in m_lottery and puts its table name
 * in the name field, whose change signal then sets the Export button. Pressing Export asks for a
 * file, copies the lottery and the option values into a job and hands that to m_export. From then
 * on the job works from its copies and m_export alone knows whether a run is going on, which is
 * what Cancel and isExporting ask.
 */
#include "transfer/ui/export/frmDumpSQL.h"

#include "core/ErrorReporting.h"
#include "core/Folders.h"
#include "core/LotteryLists.h"
#include "core/RuntimeErrors.h"
#include "core/ui/LotteryPickers.h"
#include "core/ui/MainLottery.h"
#include "core/ui/WindowExport.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Database.h"
#include "platform/Prompt.h"
#include "transfer/export/SqlExport.h"
#include "transfer/ui/WindowParts.h"
#include "transfer/ui/export/ExportWindowParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace ExportWindowParts;

void frmDumpSQL::Register()
{
    // Each call of the lambda makes a new window without a parent.
    WindowRegistry::registerWindow(QStringLiteral("frmDumpSQL"), [] { return new frmDumpSQL; });
}

// The order of the last steps matters: the options are switched off first, the signals are
// connected next, and the lottery is chosen last, so that a change of row made by
// MainLottery::choose already reaches popSelectLottery_Change.
frmDumpSQL::frmDumpSQL(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(QStringLiteral("frmDumpSQL"));
    setWindowTitle(QStringLiteral("Export as SQL File"));
    // With CustomizeWindowHint only the listed title bar parts are asked for. The maximize button
    // is left out, as the size is fixed.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setFixedSize(475, 250);

    auto field = [this](const char *name, const QString &text, int maxLength, const QString &tip, int y) {
        auto *edit = new QLineEdit(text, this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setGeometry(170, y, 110, 22);
        // A maxLength of 0 means that Qt's own limit stays. The two draw field names pass 0, while
        // the table name and the field prefix stop at 32 characters.
        if (maxLength > 0)
            edit->setMaxLength(maxLength);
        edit->setToolTip(tip);
        return edit;
    };
    auto check = [this](const char *name, const QString &text, bool checked, const QString &tip, int y) {
        auto *box = new QCheckBox(text, this);
        box->setObjectName(QString::fromLatin1(name));
        box->setGeometry(288, y, 185, 22);
        box->setChecked(checked);
        box->setToolTip(tip);
        return box;
    };

    StaticText1 = label(this, "StaticText1", QStringLiteral("Lottery:"), 20, 14, 80);
    popSelectLottery = new popSelLottery(this);
    popSelectLottery->setObjectName(QStringLiteral("popSelectLottery"));
    popSelectLottery->setGeometry(110, 14, 269, 22);
    popSelectLottery->setToolTip(QStringLiteral("Select lottery"));

    labTablename = label(this, "labTablename", QStringLiteral("Tablename:"), 20, 46, 145);
    txtTableName = field("txtTableName", QString(), 32, QStringLiteral("Enter tablename"), 46);
    chkAppendSemicolon = check("chkAppendSemicolon", QStringLiteral("Append Semicolon"), true,
                               QStringLiteral("Append semicolon to end of SQL statements"), 46);
    labDrawDate = label(this, "labDrawDate", QStringLiteral("Draw Date Field Name:"), 20, 74, 145);
    txtDrawDate = field("txtDrawDate", QStringLiteral("DRAWDATE"), 0, QString(), 74);
    chkIncColumnNames =
        check("chkIncColumnNames", QStringLiteral("Include Column Names"), false, QString(), 74);
    labDrawTime = label(this, "labDrawTime", QStringLiteral("Draw Time Field Name:"), 20, 102, 145);
    txtDrawTime = field("txtDrawTime", QStringLiteral("DRAWTIME"), 0, QString(), 102);
    chkIncludeDrawTime =
        check("chkIncludeDrawTime", QStringLiteral("Include DRAWTIME Field"), false, QString(), 102);
    labField = label(this, "labField", QStringLiteral("Field Prefix:"), 20, 130, 145);
    txtFieldPrefix =
        field("txtFieldPrefix", QStringLiteral("P"), 32, QStringLiteral("Enter field prefix"), 130);
    labExpNumAs = label(this, "labExpNumAs", QStringLiteral("Export Lottery Numbers As:"), 20, 158, 170);
    // The order of these rows counts: btnExport_Action takes row 1, Text, as the sign to write the
    // numbers as text.
    popExportNumbersAs =
        popup(this, "popExportNumbersAs", {QStringLiteral("Numbers"), QStringLiteral("Text")}, 1, 195, 158,
              85, QStringLiteral("Select form of numbers"));
    labEOL = label(this, "labEOL", QStringLiteral("End-of-Line Terminator:"), 20, 186, 164);
    // A local of the derived type is needed for fill(), because the member popEOL is a plain
    // QComboBox pointer.
    auto *eol = new popSelEOL(this);
    eol->setObjectName(QStringLiteral("popEOL"));
    eol->setGeometry(185, 186, 270, 22);
    eol->setToolTip(QStringLiteral("Select terminating characters"));
    eol->fill();
    popEOL = eol;

    btnExport = pushButton(this, "btnExport", QStringLiteral("Export"),
                           QStringLiteral("Dump lottery as SQL statements"), 20, 218, 80);
    btnExport->setDefault(true);
    btnCancel =
        pushButton(this, "btnCancel", QStringLiteral("Cancel"), QStringLiteral("Close window"), 198, 218, 80);
    bevHelp = helpButton(this, 429, 216);
    labStatus = label(this, "labStatus", QString(), 290, 220, 130);
    // WindowExport gets the Cancel button and the status label, so both have to exist before it is
    // made.
    m_export = new WindowExport(btnCancel, labStatus, QStringLiteral("1E0"), this);

    setOptionsEnabled(false);

    connect(popSelectLottery, &QComboBox::currentIndexChanged, this, &frmDumpSQL::popSelectLottery_Change);
    connect(txtTableName, &QLineEdit::textChanged, this, &frmDumpSQL::txtTableName_TextChange);
    connect(txtFieldPrefix, &QLineEdit::textChanged, this, &frmDumpSQL::txtFieldPrefix_TextChange);
    connect(btnExport, &QPushButton::clicked, this, &frmDumpSQL::btnExport_Action);
    connect(btnCancel, &QPushButton::clicked, this, &frmDumpSQL::btnCancel_Action);
    connect(bevHelp, &QToolButton::clicked, this, &frmDumpSQL::bevHelp_Action);
    // Return presses Export while it can be pressed.
    for (QLineEdit *edit : {txtTableName, txtDrawDate, txtDrawTime, txtFieldPrefix})
        connect(edit, &QLineEdit::returnPressed, btnExport, [this] {
            if (btnExport->isEnabled())
                btnExport->click();
        });
    WindowParts::wireClose(this, btnCancel);
    MainLottery::choose(popSelectLottery);
}

void frmDumpSQL::setOptionsEnabled(bool enabled)
{
    // The lottery chooser, Cancel and Help are left out, so a lottery can still be picked while
    // everything else is off. Export is in the list, so passing true also turns it on whatever the
    // fields hold. The list type is spelled out because the pointers are of different widget
    // classes, from which no common type would be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{
             btnExport, labEOL, popEOL, labTablename, txtTableName, chkAppendSemicolon, chkIncludeDrawTime,
             labField, txtFieldPrefix, labExpNumAs, popExportNumbersAs, labDrawDate, txtDrawDate, labDrawTime,
             txtDrawTime, chkIncColumnNames})
        w->setEnabled(enabled);
}

// On the placeholder row m_lottery keeps the last lottery, but Export is off, so it is not used.
// For a real row the options are enabled before the lookup, and the steps after it can only then
// switch Export off again.
void frmDumpSQL::popSelectLottery_Change()
{
    GlobalModule::Trap("1E1", [&] {
        if (popSelectLottery->currentText() == GlobalModule::LotteryPlaceholder()) {
            setOptionsEnabled(false);
            return;
        }
        setOptionsEnabled(true);
        const std::optional<DrawingExport::Lottery> lottery = lookUpLottery(popSelectLottery->currentText());
        if (!lottery) {
            btnExport->setEnabled(false);
            return;
        }
        // setText emits textChanged only when the text really changes. If the field is empty and
        // TabName is empty too, no signal would come and Export would stay on from
        // setOptionsEnabled(true), so in the equal case the handler is called directly.
        m_lottery = *lottery;
        // Replaces what the user typed; the text change applies the Export rule.
        if (txtTableName->text() == m_lottery.TabName)
            txtTableName_TextChange();
        else
            txtTableName->setText(m_lottery.TabName);
    });
}

namespace {

// Export needs both the table name and the field prefix: emptying either disables it, and
// filling one enables it again when the other is filled too.
void applyExportRule(QPushButton *button, const QLineEdit *own, const QLineEdit *other)
{
    // There are three outcomes, not two: with own filled and other empty the button is left as it
    // is. For example, clearing the prefix "P" turns Export off; typing a table name next matches
    // neither branch, so it stays off, and typing a prefix again turns it on.
    if (own->text().isEmpty())
        button->setEnabled(false);
    else if (!other->text().isEmpty())
        button->setEnabled(true);
}

} // namespace

// The edited field is passed as own and the other one as other; txtFieldPrefix_TextChange passes
// them the other way round.
void frmDumpSQL::txtTableName_TextChange()
{
    GlobalModule::Trap("008", [&] { applyExportRule(btnExport, txtTableName, txtFieldPrefix); });
}

void frmDumpSQL::txtFieldPrefix_TextChange()
{
    GlobalModule::Trap("007", [&] { applyExportRule(btnExport, txtFieldPrefix, txtTableName); });
}

void frmDumpSQL::btnExport_Action()
{
    GlobalModule::Trap("1E0", [&] {
        // The proposed file name follows the text in the name field, not m_lottery.TabName, so a
        // table name the user has changed is proposed as well. Without a path nothing has been
        // started and nothing needs undoing.
        const std::optional<QString> path =
            askExportFile(GlobalModule::SafeFileName(txtTableName->text()) + QStringLiteral(".sql"));
        if (!path)
            return;
        // The widgets are read here, before the job starts, because Qt widgets may be used only in
        // the GUI thread. The job sees the values as they were when Export was pressed.
        SqlExport::Options options;
        options.tableName = txtTableName->text();
        options.appendSemicolon = chkAppendSemicolon->isChecked();
        options.drawDateName = txtDrawDate->text();
        options.drawTimeName = txtDrawTime->text();
        options.includeColumnNames = chkIncColumnNames->isChecked();
        options.includeDrawTime = chkIncludeDrawTime->isChecked();
        options.fieldPrefix = txtFieldPrefix->text();
        options.numbersAsText = popExportNumbersAs->currentIndex() == 1;
        // The bare row number is passed on, so the order of the rows in popEOL and the reading of
        // lineEnd in SqlExport have to agree.
        options.lineEnd = popEOL->currentIndex();
        // The lambda captures the lottery, the options and the path by value and does not capture
        // the window, so a later change of m_lottery cannot reach a running export. It uses the
        // connection it is handed, not the one of the GUI thread. An empty string returned means
        // success, any other text is the error.
        const ExportRun::Job job = WindowExport::OnOwnConnection(
            [lottery = m_lottery, options, path = *path](Database &db, const DrawingExport::Progress &progress) {
                const DrawingExport::Result result = SqlExport::ExportSql(db, lottery, options, path, progress);
                return result.ok ? QString() : result.error;
            });
        // The list holds the chooser, the input fields and Export. Cancel is not in it, as it has
        // to stay usable for stopping the run.
        m_export->start(job, *path, QStringLiteral("Lottery successfully exported as an SQL file."),
                        {popSelectLottery, txtTableName, chkAppendSemicolon, txtDrawDate, chkIncColumnNames,
                         txtDrawTime, chkIncludeDrawTime, txtFieldPrefix, popExportNumbersAs, popEOL,
                         btnExport});
    });
}

bool frmDumpSQL::isExporting() const
{
    return m_export->isRunning();
}

// One button has two uses: when stopIfRunning reports that it stopped an export, the window stays
// open, and a press with no export running closes it.
void frmDumpSQL::btnCancel_Action()
{
    if (!m_export->stopIfRunning())
        close();
}

void frmDumpSQL::bevHelp_Action()
{
    GlobalModule::InvokeHelp(
        QStringLiteral("04-Lottery Data/03-Export Lottery Data/03-Export as SQL File.html"));
}
