/*
 * Runs the three windows that import dates and drawn numbers from a text file into a chosen
 * lottery. A static Config picked by m_kind supplies the texts, codes and fixed separator, and
 * later code branches on the widgets this leaves null. Choosing a lottery fills m_target and
 * PreviewNumbers, choosing a file fills InputFile, and Import needs both a target and a file.
 * GeneratePreview copies the boxes into the separator and date format fields, and the import reads
 * those fields, not the boxes.
 */
#include "transfer/ui/import/frmImportDelimited.h"

#include "core/ErrorReporting.h"
#include "core/Folders.h"
#include "core/GlobalModule.h"
#include "core/LotteryLists.h"
#include "core/NumberLists.h"
#include "core/RuntimeErrors.h"
#include "core/ui/LotteryPickers.h"
#include "core/ui/MainLottery.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Database.h"
#include "platform/Prompt.h"
#include "transfer/import/ImportRules.h"
#include "transfer/ui/WindowParts.h"
#include "transfer/ui/import/ImportRun.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace WindowParts;

// What differs between the three windows. config() fills the members by position and many
// neighbours share a type, so a member moved here without changing the initialisers there can
// still compile with the texts mixed up.
struct frmImportDelimited::Config
{
    const char *name;
    const char *title;
    const char *help;
    QString fixedSeparator; // empty: the user chooses both number separators
    int height;
    // Module codes: lottery change, select, import, preview.
    const char *codeLottery, *codeSelect, *codeImport, *codePreview;
};

// Picks the entry by m_kind, which the constructor sets in its initialiser list before its body
// calls this. The entries are function statics shared by all windows, so the returned reference
// stays valid.
const frmImportDelimited::Config &frmImportDelimited::config() const
{
    static const Config delimited{"frmImport", "Import Delimited Text File",
                                  "04-Lottery Data/04-Import Lottery Data/02-Import Delimited Text.html", QString(),
                                  465, "269", "266", "265", "267"};
    static const Config csv{"frmImportCSV", "Import Comma-Separated Value (CSV) File",
                            "04-Lottery Data/04-Import Lottery Data/01-Import CSV.html", QStringLiteral(","),
                            493, "281", "26B", "26A", "27F"};
    static const Config tab{"frmImportTabDelimited", "Import Tab Delimited",
                            "04-Lottery Data/04-Import Lottery Data/04-Import Tab Delimited.html",
                            QStringLiteral("\t"), 493, "28C", "289", "288", "28A"};
    switch (m_kind) {
    case Kind::CSV:
        return csv;
    case Kind::Tab:
        return tab;
    default:
        return delimited;
    }
}

frmImportDelimited::frmImportDelimited(Kind kind, QWidget *parent) : ToolWindow(parent), m_kind(kind)
{
    const Config &c = config();
    // True only for Kind::Delimited, whose fixedSeparator is empty. It decides which widgets
    // exist: the two number separator boxes when true, the error pane and Copy button when false.
    const bool chooser = c.fixedSeparator.isEmpty();
    setObjectName(QLatin1String(c.name));
    setWindowTitle(QLatin1String(c.title));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    // The windows with an error pane get 60 more pixels of height: 493 + 60 = 553 for CSV and tab,
    // against 465 for the delimited window.
    setMinimumSize(475, c.height + (chooser ? 0 : 60));
    resize(minimumSize());

    auto *form = new QFormLayout;
    auto *StaticText1 = new QLabel(QStringLiteral("Lottery:"), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    popSelectLottery = new popSelLottery(this);
    popSelectLottery->setObjectName(QStringLiteral("popSelectLottery"));
    popSelectLottery->setToolTip(QStringLiteral("Select lottery"));
    form->addRow(StaticText1, popSelectLottery);

    auto label = [this](const char *name, const char *text) {
        auto *l = new QLabel(QLatin1String(text), this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    labDateFormat = label("labDateFormat", "Date Format:");
    popDateFormat = combo(this, QStringLiteral("popDateFormat"), ImportRules::DateOrderLabels(), 0,
                          QStringLiteral("Select date format"));
    form->addRow(labDateFormat, popDateFormat);
    labDateSeparator = label("labDateSeparator", "Character Between Date Elements:");
    // GetSeparator later receives the bare index of this box, so the order of separatorItems has
    // to agree with the order it expects. The same holds for the two number separator boxes.
    popDateSeparator = combo(this, QStringLiteral("popDateSeparator"), separatorItems(true), 2,
                             QStringLiteral("Select separating character between date elements"));
    form->addRow(labDateSeparator, popDateSeparator);
    // With a fixed separator these labels and boxes are not created, and their pointers keep the
    // nullptr from the header, which enableSettings, GeneratePreview and the connect loop test
    // for.
    if (chooser) {
        labDateNumberSeparator = label("labDateNumberSeparator", "Character Between Date and Numbers:");
        popDateNumberSeparator = combo(this, QStringLiteral("popDateNumberSeparator"), separatorItems(false), 1,
                                       QStringLiteral("Select separating character between date and numbers"));
        form->addRow(labDateNumberSeparator, popDateNumberSeparator);
        labNumberSeparator = label("labNumberSeparator", "Character Between Numbers:");
        popNumberSeparator = combo(this, QStringLiteral("popNumberSeparator"), separatorItems(false), 4,
                                   QStringLiteral("Select separating character between numbers"));
        form->addRow(labNumberSeparator, popNumberSeparator);
    }
    chkIgnore = new QCheckBox(QStringLiteral("Ignore First Line"), this);
    chkIgnore->setObjectName(QStringLiteral("chkIgnore"));
    chkIgnore->setToolTip(QStringLiteral("Ignore first line of input file"));
    form->addRow(QString(), chkIgnore);

    GroupBox1 = new QGroupBox(QStringLiteral("Expected Input Format"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    txtSample = new QLineEdit(GroupBox1);
    txtSample->setObjectName(QStringLiteral("txtSample"));
    txtSample->setReadOnly(true);
    txtSample->setAlignment(Qt::AlignCenter);
    txtSample->setToolTip(QStringLiteral("Expected input format"));
    (new QVBoxLayout(GroupBox1))->addWidget(txtSample);

    btnSelect = button(this, QStringLiteral("btnSelect"), QStringLiteral("Select Input File"),
                       QStringLiteral("Choose input file"));

    GroupBox2 = new QGroupBox(QStringLiteral("Actual Input Format"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    txtActualSample = new QPlainTextEdit(GroupBox2);
    txtActualSample->setObjectName(QStringLiteral("txtActualSample"));
    txtActualSample->setReadOnly(true);
    txtActualSample->setToolTip(QStringLiteral("Preview of input file"));
    txtActualSample->setLineWrapMode(QPlainTextEdit::NoWrap);
    (new QVBoxLayout(GroupBox2))->addWidget(txtActualSample);

    labProgess = new QLabel(this);
    labProgess->setObjectName(QStringLiteral("labProgess"));
    QFont small = labProgess->font();
    small.setPointSize(10);
    labProgess->setFont(small);
    btnImport = button(this, QStringLiteral("btnImport"), QStringLiteral("Import"),
                       QStringLiteral("Begin importation process"));
    btnCancel = button(this, QStringLiteral("btnCancel"), QStringLiteral("Cancel"), QStringLiteral("Close window"));
    bevHelp = helpButton(this);

    QVBoxLayout *main = sampleAndPreview(this, form, GroupBox1, btnSelect, GroupBox2);
    auto *importRow = new QHBoxLayout;
    importRow->addWidget(btnImport);
    importRow->addWidget(labProgess, 1);
    importRow->addWidget(btnCancel);
    if (chooser) {
        main->addWidget(labProgess);
        importRow->addWidget(bevHelp);
        main->addLayout(importRow);
    } else {
        main->addLayout(importRow);
        GroupBox3 = new QGroupBox(QStringLiteral("Error Log"), this);
        GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
        // A non-null txtLog is what btnImport_Action later takes as the sign of a window with an
        // error pane.
        txtLog = textPane(GroupBox3, QStringLiteral("txtLog"), 5);
        (new QVBoxLayout(GroupBox3))->addWidget(txtLog);
        main->addWidget(GroupBox3, 1);
        btnCopy = button(this, QStringLiteral("btnCopy"), QStringLiteral("Copy"),
                         QStringLiteral("Copy Error Log to system clipboard"));
        btnCopy->setEnabled(false);
        auto *bottom = new QHBoxLayout;
        bottom->addWidget(btnCopy);
        bottom->addStretch();
        bottom->addWidget(bevHelp);
        main->addLayout(bottom);
        connect(btnCopy, &QPushButton::clicked, this, &frmImportDelimited::btnCopy_Action);
    }

    // No lottery is loaded yet. popSelectLottery_Change opens the settings, while Import waits for
    // a file as well.
    btnImport->setEnabled(false);
    enableSettings(false);

    connect(popSelectLottery, &QComboBox::currentIndexChanged, this, &frmImportDelimited::popSelectLottery_Change);
    for (QComboBox *box : {popDateFormat, popDateSeparator, popDateNumberSeparator, popNumberSeparator})
        if (box)
            connect(box, &QComboBox::currentIndexChanged, this, &frmImportDelimited::GeneratePreview);
    connect(chkIgnore, &QCheckBox::clicked, this, &frmImportDelimited::GeneratePreview);
    connect(btnSelect, &QPushButton::clicked, this, &frmImportDelimited::btnSelect_Action);
    connect(btnImport, &QPushButton::clicked, this, &frmImportDelimited::btnImport_Action);
    connect(btnCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(bevHelp, &QToolButton::clicked, this, &frmImportDelimited::bevHelp_Action);
    wireClose(this, btnCancel);
    // Fills the separator and format fields from the boxes' initial choices, which were made
    // before the connections and so reached no slot. PreviewNumbers is still empty here.
    GeneratePreview();
    // Comes after the connections so that a selection made here reaches popSelectLottery_Change,
    // which loads the target and enables the settings.
    MainLottery::choose(popSelectLottery);
}

// Each factory builds a window without a parent. The keys repeat the names that config() supplies
// as object names, so a rename touches both places.
void frmImportDelimited::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmImport"), [] { return new frmImportDelimited(Kind::Delimited); });
    WindowRegistry::registerWindow(QStringLiteral("frmImportCSV"), [] { return new frmImportDelimited(Kind::CSV); });
    WindowRegistry::registerWindow(QStringLiteral("frmImportTabDelimited"),
                                   [] { return new frmImportDelimited(Kind::Tab); });
}

// Leaves out the lottery box, which must stay usable to get out of the disabled state, and
// btnImport, whose state also depends on InputFile. Disabling a group box disables the pane inside
// it, so the text panes need no entry of their own.
void frmImportDelimited::enableSettings(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{labDateFormat, popDateFormat, labDateSeparator,
                                                       popDateSeparator, labDateNumberSeparator,
                                                       popDateNumberSeparator, labNumberSeparator,
                                                       popNumberSeparator, chkIgnore, GroupBox1, GroupBox2,
                                                       GroupBox3, btnSelect})
        if (w)
            w->setEnabled(on);
}

// Loads the target for the lottery now shown. InputFile is kept, so a file chosen earlier can go
// into another lottery without being selected again.
void frmImportDelimited::popSelectLottery_Change()
{
    GlobalModule::Trap(config().codeLottery, [&] {
        // Without a chosen lottery nothing can be imported: the import never goes to the
        // lottery chosen before.
        m_target = ImportRun::loadChosen(popSelectLottery->currentIndex(), popSelectLottery->currentText());
        if (!m_target) {
            enableSettings(false);
            btnImport->setEnabled(false);
            return;
        }
        enableSettings(true);
        btnImport->setEnabled(!InputFile.isEmpty());
        // Has to be set before GeneratePreview, which puts it into the sample line. Only the
        // delimited window passes the lottery's field size; CSV and tab pass 0.
        PreviewNumbers = ImportRules::PreviewNumbers(m_target->numbersDrawn,
                                                     m_kind == Kind::Delimited ? m_target->fieldSize : 0);
        GeneratePreview();
    });
}

// Brings the fields in line with the boxes and shows the resulting sample. In the CSV window both
// number separators come out as a comma, in the tab window as a tab character, and only the date
// order and date separator are read from boxes. btnImport_Action hands on the same fields, so the
// sample shows the settings the import will get.
void frmImportDelimited::GeneratePreview()
{
    GlobalModule::Trap(config().codePreview, [&] {
        const Config &c = config();
        DateSeparator = GlobalModule::GetSeparator(popDateSeparator->currentIndex());
        DateNumberSeparator = popDateNumberSeparator
                                  ? GlobalModule::GetSeparator(popDateNumberSeparator->currentIndex())
                                  : c.fixedSeparator;
        NumberSeparator =
            popNumberSeparator ? GlobalModule::GetSeparator(popNumberSeparator->currentIndex()) : c.fixedSeparator;
        DateFormat = popDateFormat->currentIndex();
        txtSample->setText(ImportRules::GeneratePreview(DateFormat, DateSeparator, DateNumberSeparator,
                                                        NumberSeparator, PreviewNumbers));
    });
}

// Replaces the chosen file or forgets it: a cancelled dialog and a failed preview both leave
// InputFile empty and Import disabled, so an earlier choice does not linger.
void frmImportDelimited::btnSelect_Action()
{
    GlobalModule::Trap(config().codeSelect, [&] {
        const std::optional<QString> path = ImportRun::askForFile(popSelectLottery->currentText());
        InputFile = path.value_or(QString());
        txtActualSample->clear();
        if (!path) {
            btnImport->setEnabled(false);
            return;
        }
        // StripGremlins is applied to the displayed lines only; what goes on to the import is the
        // path, not this text.
        const std::optional<QString> sample = preview(*path, chkIgnore->isChecked(), 11, [](const QString &line, int) {
            return ImportRules::StripGremlins(line);
        });
        if (!sample) {
            InputFile.clear();
            btnImport->setEnabled(false);
            return;
        }
        labProgess->setText(QFileInfo(*path).fileName());
        txtActualSample->setPlainText(*sample);
        btnImport->setEnabled(m_target.has_value());
        btnImport->setDefault(true);
    });
}

// The guard repeats what the button state expresses, because the body dereferences m_target and
// hands on InputFile without further checks.
void frmImportDelimited::btnImport_Action()
{
    if (!m_target || InputFile.isEmpty())
        return;
    GlobalModule::Trap(config().codeImport, [&] {
        ImportSettings settings;
        settings.form = ImportSettings::Form::Delimited;
        // Filled by position: date order, then the separators within the date, between date and
        // numbers, and between numbers. The last three are all strings, so a swap would compile.
        // With "/" chosen for the date in the CSV window they are "/", "," and ",".
        settings.delimited = {DateFormat, DateSeparator, DateNumberSeparator, NumberSeparator};
        settings.ignoreFirstLine = chkIgnore->isChecked();
        settings.separatorsFixed = !config().fixedSeparator.isEmpty();
        // The pane shows this run's lines only.
        if (txtLog) {
            txtLog->clear();
            btnCopy->setEnabled(false);
        }
        // Declared outside the block so that the result outlives the wait cursor, which ends with
        // the block and before the outcome is told.
        std::optional<ImportRun::Finished> finished;
        {
            const WaitCursor wait;
            finished = ImportRun::run(*m_target, InputFile, settings,
                                      txtLog ? ImportRun::LogStyle::Plain : ImportRun::LogStyle::Stamped,
                                      labProgess);
        }
        if (!finished)
            return;
        const ImportOutcome &outcome = finished->outcome;
        // With no refused lines the pane stays empty and Copy disabled, as the clearing above left
        // them. The log is filled first, so its lines are in place when tellOutcome is called.
        if (txtLog && outcome.refused() > 0) {
            btnCopy->setEnabled(true);
            txtLog->setPlainText(ImportRun::errorText(outcome));
        }
        ImportRun::tellOutcome(*finished, *m_target,
                               txtLog ? ImportRun::countedMessage(outcome) : ImportRun::settingsMessage(outcome));
        MainLottery::show(popSelectLottery->currentText());
    });
}

// Needs no null check on txtLog: the button that leads here is created and connected only together
// with that pane.
void frmImportDelimited::btnCopy_Action()
{
    QApplication::clipboard()->setText(txtLog->toPlainText());
    GlobalModule::DisplayMinorMsg(QStringLiteral("The Error Log has been copied to the system clipboard."));
}

void frmImportDelimited::bevHelp_Action()
{
    GlobalModule::InvokeHelp(QLatin1String(config().help));
}
