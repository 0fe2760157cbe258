/*
 * Runs the window that imports lines cut at fixed places. The place of each number is kept in
 * FieldStart and FieldLen, indexed by the field's number from 1, with 0 for not defined.
 * popField_Change shows a field's pair, btnSave_Action stores it and btnImport_Action takes the
 * stored pairs, whereas the date's place is read straight from its boxes. Import is enabled once a
 * lottery is loaded into m_target and a file is chosen into InputFile.
 */
#include "transfer/ui/import/frmImportFixed.h"

#include "core/ErrorReporting.h"
#include "core/Folders.h"
#include "core/GlobalModule.h"
#include "core/NumberLists.h"
#include "core/RuntimeErrors.h"
#include "core/ui/LotteryPickers.h"
#include "core/ui/MainLottery.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Database.h"
#include "platform/Prompt.h"
#include "platform/UserFile.h"
#include "transfer/import/ImportRules.h"
#include "transfer/ui/WindowParts.h"
#include "transfer/ui/import/ImportRun.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace WindowParts;

namespace {

// Limits typing to 0 to 999 but lets the box stay empty, which valueOf reads as 0. The validator
// is a child of the edit and is deleted with it.
QLineEdit *threeDigits(QWidget *parent, const QString &name, const QString &tip)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(3);
    edit->setValidator(new QIntValidator(0, 999, edit));
    edit->setFixedWidth(50);
    if (!tip.isEmpty())
        edit->setToolTip(tip);
    return edit;
}

// Text that is no number gives 0, so an empty box and a typed 0 both count as not defined, while
// "012" gives 12.
int valueOf(const QLineEdit *edit)
{
    return edit->text().toInt();
}

} // namespace

frmImportFixed::frmImportFixed(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(QStringLiteral("frmImportFixed"));
    setWindowTitle(QStringLiteral("Import Fixed Width Text File"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(500, 330);

    auto *top = new QFormLayout;
    popSelectLottery = new popSelLottery(this);
    popSelectLottery->setObjectName(QStringLiteral("popSelectLottery"));
    popSelectLottery->setToolTip(QStringLiteral("Select lottery"));
    top->addRow(new QLabel(QStringLiteral("Lottery:"), this), popSelectLottery);

    GroupBox1 = new QGroupBox(QStringLiteral("Date"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    txtDateSP = threeDigits(GroupBox1, QStringLiteral("txtDateSP"), QStringLiteral("Enter starting position"));
    txtDateLen = threeDigits(GroupBox1, QStringLiteral("txtDateLen"), QStringLiteral("Enter field length"));
    popDateFormat = combo(GroupBox1, QStringLiteral("popDateFormat"), ImportRules::DateOrderLabels(), 0,
                          QStringLiteral("Select date format"));
    popDateSeparator = combo(GroupBox1, QStringLiteral("popDateSeparator"), separatorItems(true), 2,
                             QStringLiteral("Select separating character between date elements"));
    auto *dateGrid = new QGridLayout(GroupBox1);
    dateGrid->addWidget(new QLabel(QStringLiteral("Starting Position:"), GroupBox1), 0, 0);
    dateGrid->addWidget(txtDateSP, 0, 1);
    dateGrid->addWidget(new QLabel(QStringLiteral("Length:"), GroupBox1), 0, 2, Qt::AlignRight);
    dateGrid->addWidget(txtDateLen, 0, 3);
    dateGrid->addWidget(new QLabel(QStringLiteral("Date Format:"), GroupBox1), 1, 0);
    dateGrid->addWidget(popDateFormat, 1, 1, 1, 3);
    dateGrid->addWidget(new QLabel(QStringLiteral("Character Between Date Elements:"), GroupBox1), 2, 0);
    dateGrid->addWidget(popDateSeparator, 2, 1, 1, 3);

    GroupBox2 = new QGroupBox(QStringLiteral("Define Field"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    popField = new QComboBox(GroupBox2);
    popField->setObjectName(QStringLiteral("popField"));
    txtStartPos = threeDigits(GroupBox2, QStringLiteral("txtStartPos"), QString());
    txtLen = threeDigits(GroupBox2, QStringLiteral("txtLen"), QString());
    btnSave = button(GroupBox2, QStringLiteral("btnSave"), QStringLiteral("Save"),
                     QStringLiteral("Save this field's settings"));
    auto *fieldGrid = new QGridLayout(GroupBox2);
    fieldGrid->addWidget(new QLabel(QStringLiteral("Field"), GroupBox2), 0, 0);
    fieldGrid->addWidget(popField, 0, 1);
    fieldGrid->addWidget(new QLabel(QStringLiteral("Starting Position:"), GroupBox2), 1, 0);
    fieldGrid->addWidget(txtStartPos, 1, 1);
    fieldGrid->addWidget(new QLabel(QStringLiteral("Length:"), GroupBox2), 1, 2, Qt::AlignRight);
    fieldGrid->addWidget(txtLen, 1, 3);
    fieldGrid->addWidget(btnSave, 1, 4);
    fieldGrid->setColumnStretch(5, 1);

    btnSelect = button(this, QStringLiteral("btnSelect"), QStringLiteral("Select Import File"),
                       QStringLiteral("Choose input file"));
    btnImport = button(this, QStringLiteral("btnImport"), QStringLiteral("Import"),
                       QStringLiteral("Begin importation process"));
    btnCancel = button(this, QStringLiteral("btnCancel"), QStringLiteral("Cancel"), QStringLiteral("Close window"));
    bevHelp = helpButton(this);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(btnSelect);
    bottom->addWidget(btnImport);
    bottom->addWidget(btnCancel);
    bottom->addWidget(bevHelp);

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(20, 14, 20, 14);
    main->addLayout(top);
    main->addWidget(GroupBox1);
    main->addWidget(GroupBox2);
    main->addStretch();
    main->addLayout(bottom);

    btnImport->setEnabled(false);
    AbleElements(false);

    connect(popSelectLottery, &QComboBox::currentIndexChanged, this, &frmImportFixed::popSelectLottery_Change);
    connect(popField, &QComboBox::currentIndexChanged, this, &frmImportFixed::popField_Change);
    // setText also emits textChanged when the text differs, so showing another field's values
    // enables Save too. btnSave_Action turns it off after storing.
    connect(txtStartPos, &QLineEdit::textChanged, btnSave, [this] { btnSave->setEnabled(true); });
    connect(txtLen, &QLineEdit::textChanged, btnSave, [this] { btnSave->setEnabled(true); });
    connect(btnSave, &QPushButton::clicked, this, &frmImportFixed::btnSave_Action);
    connect(btnSelect, &QPushButton::clicked, this, &frmImportFixed::btnSelect_Action);
    connect(btnImport, &QPushButton::clicked, this, &frmImportFixed::btnImport_Action);
    connect(btnCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(bevHelp, &QToolButton::clicked, this, &frmImportFixed::bevHelp_Action);
    wireClose(this, btnCancel);
    // Has to follow the connections, since popSelectLottery_Change is what loads the lottery and
    // fills popField.
    MainLottery::choose(popSelectLottery);
}

void frmImportFixed::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmImportFixed"), [] { return new frmImportFixed; });
}

// Switches what needs a loaded lottery. btnImport is left to the callers, as it also needs a file;
// the boxes and btnSave follow their group box.
void frmImportFixed::AbleElements(bool on)
{
    GroupBox1->setEnabled(on);
    GroupBox2->setEnabled(on);
    btnSelect->setEnabled(on);
}

// Loads the target and rebuilds the field list. InputFile and the saved positions are kept, so
// they carry over to the next lottery chosen.
void frmImportFixed::popSelectLottery_Change()
{
    GlobalModule::Trap("287", [&] {
        m_target = ImportRun::loadChosen(popSelectLottery->currentIndex(), popSelectLottery->currentText());
        if (!m_target) {
            AbleElements(false);
            btnImport->setEnabled(false);
            return;
        }
        AbleElements(true);
        btnImport->setEnabled(!InputFile.isEmpty());
        // Clearing a filled list moves the index to -1 and so runs popField_Change with an empty
        // text, which blanks both boxes. Adding "1" then makes it current and shows field 1. With
        // six drawn numbers the list ends up as 1 to 6.
        popField->clear();
        for (int i = 1; i <= m_target->numbersDrawn; ++i)
            popField->addItem(QString::number(i));
        txtDateSP->setFocus();
    });
}

// Shows the saved pair of the current field, or blanks where it is 0: with FieldStart[3] = 12 and
// FieldLen[3] = 2, choosing 3 shows 12 and 2. An empty list gives n = 0, and value() returns 0 for
// an index outside the vector. Text typed for the previous field but not saved is overwritten
// here.
void frmImportFixed::popField_Change()
{
    const int n = popField->currentText().toInt();
    txtStartPos->setText(FieldStart.value(n) > 0 ? QString::number(FieldStart.value(n)) : QString());
    txtLen->setText(FieldLen.value(n) > 0 ? QString::number(FieldLen.value(n)) : QString());
}

// Stores both values or neither, so a saved field has a start and a length. After a refusal Save
// stays enabled and the typed text stays in place.
void frmImportFixed::btnSave_Action()
{
    GlobalModule::Trap("3BF", [&] {
        if (valueOf(txtStartPos) > 0 && valueOf(txtLen) > 0) {
            const int n = popField->currentText().toInt();
            // Unlike value(), operator[] does not tolerate an index outside the vector. There are
            // 100 entries, so field numbers must not go above 99.
            FieldStart[n] = valueOf(txtStartPos);
            FieldLen[n] = valueOf(txtLen);
            btnSave->setEnabled(false);
        } else {
            Prompt::message(
                QStringLiteral("Both the Starting Position and the Length need to be greater than 0 in order to save."));
        }
    });
}

// A cancelled dialog or a file that cannot be read clears InputFile and disables Import, even if a
// file was chosen before. The check keeps nothing open; only the path goes on to the import.
void frmImportFixed::btnSelect_Action()
{
    GlobalModule::Trap("283", [&] {
        std::optional<QString> path = ImportRun::askForFile(popSelectLottery->currentText());
        // Told now, not after the layout has been defined: what is no file is refused.
        if (path && !OpenUserFileOrTell(*path))
            path.reset();
        InputFile = path.value_or(QString());
        btnImport->setEnabled(path.has_value() && m_target.has_value());
        if (path)
            btnImport->setDefault(true);
    });
}

// Builds the layout, stops if part of it is missing, then runs the import. Numbers typed into the
// field boxes without Save are not used.
void frmImportFixed::btnImport_Action()
{
    if (!m_target || InputFile.isEmpty())
        return;
    GlobalModule::Trap("3C7", [&] {
        ImportSettings settings;
        settings.form = ImportSettings::Form::FixedWidth;
        FixedLayout &layout = settings.fixed;
        layout.dateStart = valueOf(txtDateSP);
        layout.dateLength = valueOf(txtDateLen);
        layout.dateOrder = popDateFormat->currentIndex();
        layout.dateSeparator = GlobalModule::GetSeparator(popDateSeparator->currentIndex());
        // Skips the unused slot 0 and shifts the index by one: with six drawn numbers, slots 1 to
        // 6 become entries 0 to 5. Positions saved for higher fields under another lottery are
        // left out.
        layout.fieldStart = FieldStart.mid(1, m_target->numbersDrawn);
        layout.fieldLength = FieldLen.mid(1, m_target->numbersDrawn);
        // An undefined date or field would read as nothing on every line: say what is
        // missing before anything is stored.
        if (const QStringList missing = layout.missing(m_target->numbersDrawn); !missing.isEmpty()) {
            Prompt::message(missing.join(u'\n'));
            return;
        }
        // Keeps the button from starting a second import while this one runs. Both ways out of the
        // run, by return and by exception, enable it again.
        btnImport->setEnabled(false);
        std::optional<ImportRun::Finished> finished;
        try {
            const WaitCursor wait;
            finished = ImportRun::run(*m_target, InputFile, settings, ImportRun::LogStyle::Stamped, nullptr);
        } catch (...) {
            // Without this a failed run would leave the button disabled. The rethrow still lets
            // the failure reach Trap.
            btnImport->setEnabled(true);
            throw;
        }
        btnImport->setEnabled(true);
        if (!finished)
            return;
        ImportRun::tellOutcome(*finished, *m_target, ImportRun::settingsMessage(finished->outcome));
        MainLottery::show(popSelectLottery->currentText());
    });
}

void frmImportFixed::bevHelp_Action()
{
    GlobalModule::InvokeHelp(QStringLiteral("04-Lottery Data/04-Import Lottery Data/03-Import Fixed Width File.html"));
}
