/*
 * Lets the user describe how the lines of a text file are built and checks a file against that
 * description. The four format boxes feed both the sample line in txtSample and the LineFormat
 * given to TextUtilities::Inspect, so the two follow the same choices. Selecting a file stores its
 * path in InputFile, shows its first lines and enables Inspect. Inspecting opens the file again,
 * puts the report in txtLog and enables Copy. The format is read at the moment of inspection, so
 * it can be changed and tried again without choosing the file anew.
 */
#include "transfer/ui/utilities/frmFileInspector.h"

#include "core/ErrorReporting.h"
#include "core/Folders.h"
#include "core/NumberLists.h"
#include "core/RuntimeErrors.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Prompt.h"
#include "platform/UserFile.h"
#include "transfer/ui/WindowParts.h"
#include "transfer/utilities/TextUtilities.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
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

frmFileInspector::frmFileInspector(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(QStringLiteral("frmFileInspector"));
    setWindowTitle(QStringLiteral("Import File Inspector"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setMinimumSize(475, 569);
    resize(475, 569);

    auto *form = new QFormLayout;
    // The row number itself is the date order handed to ImportRules, so these labels must stay in
    // the order that code expects.
    popDateFormat = combo(this, QStringLiteral("popDateFormat"), ImportRules::DateOrderLabels(), 0,
                          QStringLiteral("Select date format"));
    form->addRow(QStringLiteral("Date Format:"), popDateFormat);
    // This list is built with true and the two below with false, yet all three rows go through the
    // same GetSeparator. A given index must therefore mean the same character in both kinds of
    // list.
    popDateSeparator = combo(this, QStringLiteral("popDateSeparator"), separatorItems(true), 2,
                             QStringLiteral("Select separating character between date elements"));
    form->addRow(QStringLiteral("Character Between Date Elements:"), popDateSeparator);
    popDateNumberSeparator = combo(this, QStringLiteral("popDateNumberSeparator"), separatorItems(false), 1,
                                   QStringLiteral("Select separating character between date and numbers"));
    form->addRow(QStringLiteral("Character Between Date and Numbers:"), popDateNumberSeparator);
    popNumberSeparator = combo(this, QStringLiteral("popNumberSeparator"), separatorItems(false), 4,
                               QStringLiteral("Select separating character between numbers"));
    form->addRow(QStringLiteral("Character Between Numbers:"), popNumberSeparator);
    chkIgnore = new QCheckBox(QStringLiteral("Ignore First Line"), this);
    chkIgnore->setObjectName(QStringLiteral("chkIgnore"));
    chkIgnore->setToolTip(QStringLiteral("Ignore first line of input file"));
    form->addRow(QString(), chkIgnore);

    auto *GroupBox1 = new QGroupBox(QStringLiteral("Expected Input Format"), this);
    txtSample = new QLineEdit(GroupBox1);
    txtSample->setObjectName(QStringLiteral("txtSample"));
    txtSample->setReadOnly(true);
    txtSample->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(GroupBox1))->addWidget(txtSample);
    btnSelect = button(this, QStringLiteral("btnSelect"), QStringLiteral("Select Input File"),
                       QStringLiteral("Choose input file"));
    auto *GroupBox2 = new QGroupBox(QStringLiteral("Actual Input Format"), this);
    txtActualSample = new QPlainTextEdit(GroupBox2);
    txtActualSample->setObjectName(QStringLiteral("txtActualSample"));
    txtActualSample->setReadOnly(true);
    txtActualSample->setLineWrapMode(QPlainTextEdit::NoWrap);
    (new QVBoxLayout(GroupBox2))->addWidget(txtActualSample);
    btnInspect = button(this, QStringLiteral("btnInspect"), QStringLiteral("Inspect"),
                        QStringLiteral("Begin inspection process"));
    // Stays off until btnSelect_Action has a file whose lines could be shown.
    btnInspect->setEnabled(false);
    labProgess = new QLabel(this);
    labProgess->setObjectName(QStringLiteral("labProgess"));
    btnCancel = button(this, QStringLiteral("btnCancel"), QStringLiteral("Cancel"), QStringLiteral("Close window"));
    GroupBox3 = new QGroupBox(QStringLiteral("Results"), this);
    // Disabling the group also disables the log inside it. The Copy button sits outside the group
    // and needs its own switch.
    GroupBox3->setEnabled(false);
    txtLog = textPane(GroupBox3, QStringLiteral("txtLog"), 4);
    (new QVBoxLayout(GroupBox3))->addWidget(txtLog);
    btnCopy = button(this, QStringLiteral("btnCopy"), QStringLiteral("Copy"),
                     QStringLiteral("Copy results to system clipboard"));
    btnCopy->setEnabled(false);
    QToolButton *bevHelp = helpButton(this);

    QVBoxLayout *main = sampleAndPreview(this, form, GroupBox1, btnSelect, GroupBox2);
    auto *inspectRow = new QHBoxLayout;
    inspectRow->addWidget(btnInspect);
    inspectRow->addWidget(labProgess, 1);
    inspectRow->addWidget(btnCancel);
    main->addLayout(inspectRow);
    main->addWidget(GroupBox3, 2);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(btnCopy);
    bottom->addStretch();
    bottom->addWidget(bevHelp);
    main->addLayout(bottom);

    // The slot takes no argument, so Qt drops the new index and the slot reads all four boxes
    // itself. Connecting this late means that filling the boxes above does not trigger it.
    for (QComboBox *box : {popDateFormat, popDateSeparator, popDateNumberSeparator, popNumberSeparator})
        connect(box, &QComboBox::currentIndexChanged, this, &frmFileInspector::GeneratePreview);
    connect(btnSelect, &QPushButton::clicked, this, &frmFileInspector::btnSelect_Action);
    connect(btnInspect, &QPushButton::clicked, this, &frmFileInspector::btnInspect_Action);
    connect(btnCopy, &QPushButton::clicked, this, &frmFileInspector::btnCopy_Action);
    connect(btnCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(bevHelp, &QToolButton::clicked, this, [] {
        GlobalModule::InvokeHelp(QStringLiteral(
            "04-Lottery Data/04-Import Lottery Data/05-Import File Utilities/02-Input File Inspector.html"));
    });
    wireClose(this, btnCancel);
    // The connections react only to later changes, so the first sample is made here. The four
    // boxes and txtSample must exist by now.
    GeneratePreview();
}

void frmFileInspector::Register()
{
    // Hands over a way to build the window; nothing is created until the registry calls the
    // lambda.
    WindowRegistry::registerWindow(QStringLiteral("frmFileInspector"), [] { return new frmFileInspector; });
}

void frmFileInspector::GeneratePreview()
{
    GlobalModule::Trap("1F8", [&] {
        // The numbers 1 to 6 are fixed, so the sample shows the layout of a line and not content
        // from the chosen file. The argument order is date order, date separator, date-to-number
        // separator, number separator.
        txtSample->setText(ImportRules::GeneratePreview(
            popDateFormat->currentIndex(), GlobalModule::GetSeparator(popDateSeparator->currentIndex()),
            GlobalModule::GetSeparator(popDateNumberSeparator->currentIndex()),
            GlobalModule::GetSeparator(popNumberSeparator->currentIndex()), QStringLiteral("1-2-3-4-5-6")));
    });
}

void frmFileInspector::btnSelect_Action()
{
    GlobalModule::Trap("0BB", [&] {
        FileRequest request;
        request.title = QStringLiteral("Import Data File");
        request.prompt = QStringLiteral("Select the file to inspect");
        request.actionCaption = QStringLiteral("Select");
        request.filters = {textFilter()};
        request.initialFolder = GlobalModule::GetDefFileLoc(QStringLiteral("Import Files"));
        const std::optional<QString> path = Prompt::get().openFile(request);
        // Cancelling the dialog also lands here and empties the path, so an earlier choice is
        // forgotten along with its preview.
        InputFile = path.value_or(QString());
        txtActualSample->clear();
        if (!path) {
            btnInspect->setEnabled(false);
            return;
        }
        const std::optional<QString> sample = preview(*path, chkIgnore->isChecked(), 11, [](const QString &line, int n) {
            return ImportRules::StripGremlins(line) + QStringLiteral("   {Line ") + ImportRules::Count(n) + u'}';
        });
        // A file that cannot be previewed is dropped, so InputFile is filled only while Inspect is
        // enabled.
        if (!sample) {
            InputFile.clear();
            btnInspect->setEnabled(false);
            return;
        }
        txtActualSample->setPlainText(*sample);
        btnInspect->setEnabled(true);
        btnInspect->setDefault(true);
    });
}

void frmFileInspector::btnInspect_Action()
{
    GlobalModule::Trap("0BA", [&] {
        // The old report and Copy go first, so an attempt that fails below cannot leave results of
        // an earlier file on show.
        txtLog->clear();
        btnCopy->setEnabled(false);
        // The file is opened anew, so the report reflects its content now and not at the time of
        // the preview. The pointer closes it on every way out.
        const std::unique_ptr<QFile> file = OpenUserFileOrTell(InputFile);
        if (!file)
            return;
        labProgess->setText(QStringLiteral("Reading…"));
        // Inspect runs inside this call and keeps the event loop waiting, so without an immediate
        // repaint the text would not appear until the work was over.
        labProgess->repaint();
        // The fields are filled by position, in the same order as the arguments in
        // GeneratePreview; a new or moved member of LineFormat must be followed in both places.
        const ImportRules::LineFormat format{popDateFormat->currentIndex(),
                                             GlobalModule::GetSeparator(popDateSeparator->currentIndex()),
                                             GlobalModule::GetSeparator(popDateNumberSeparator->currentIndex()),
                                             GlobalModule::GetSeparator(popNumberSeparator->currentIndex())};
        const TextUtilities::Inspection inspection = TextUtilities::Inspect(*file, format, chkIgnore->isChecked());
        // On an error the label is cleared so that it does not go on saying that reading is under
        // way. The log remains empty and Copy remains off.
        if (!inspection.error.isEmpty()) {
            labProgess->clear();
            Prompt::message(inspection.error);
            return;
        }
        labProgess->setText(QStringLiteral("Finished."));
        txtLog->setPlainText(inspection.report());
        btnCopy->setEnabled(true);
        // Nothing disables the group again, so it stays enabled after the first completed
        // inspection, even while the log is empty.
        GroupBox3->setEnabled(true);
    });
}

void frmFileInspector::btnCopy_Action()
{
    // Takes the text from the log itself, so the clipboard gets exactly what is on screen.
    QApplication::clipboard()->setText(txtLog->toPlainText());
    GlobalModule::DisplayMinorMsg(QStringLiteral("The Results has been copied to the system clipboard."));
}
