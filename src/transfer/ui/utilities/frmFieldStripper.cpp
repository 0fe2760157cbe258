/*
 * Cuts a delimited text file down to the fields the user ticks and writes the result to another
 * file. The controls unlock in steps: loading sets fIN and enables the delimiter row,
 * preprocessing fills listFields with one row per field, and a tick enables Save. Saving turns the
 * ticks into a list of flags in row order and sends the lines of fIN through
 * UtilityFiles::rewrite. The path in fIN and the rows of listFields are the state that ties these
 * steps together, so whatever replaces the file must also empty the table.
 */
#include "transfer/ui/utilities/frmFieldStripper.h"

#include "core/ErrorReporting.h"
#include "core/Folders.h"
#include "core/NumberLists.h"
#include "core/RuntimeErrors.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Prompt.h"
#include "platform/UserFile.h"
#include "transfer/LineReader.h"
#include "transfer/ui/WindowParts.h"
#include "transfer/ui/utilities/UtilityFiles.h"
#include "transfer/utilities/TextUtilities.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace WindowParts;

frmFieldStripper::frmFieldStripper(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(QStringLiteral("frmFieldStripper"));
    setWindowTitle(QStringLiteral("Field Stripper"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setMinimumSize(600, 480);
    resize(600, 480);

    btnLoad = button(this, QStringLiteral("btnLoad"), QStringLiteral("Load"), QStringLiteral("Choose and load input file"));
    labFilePath = new QLabel(this);
    labFilePath->setObjectName(QStringLiteral("labFilePath"));
    auto *GroupBox1 = new QGroupBox(QStringLiteral("Preview"), this);
    txtPreview = new QPlainTextEdit(GroupBox1);
    txtPreview->setObjectName(QStringLiteral("txtPreview"));
    txtPreview->setLineWrapMode(QPlainTextEdit::NoWrap);
    (new QVBoxLayout(GroupBox1))->addWidget(txtPreview);
    labFieldDelimiter = new QLabel(QStringLiteral("Field Delimiter:"), this);
    // delimiter() passes the chosen row to GetSeparator as an index, so the order of these items
    // must agree with the numbering of that function.
    popDelimiter = combo(this, QStringLiteral("popDelimiter"), separatorItems(false), 5,
                         QStringLiteral("Choose delimiter between fields"));
    chkIgnore1st = new QCheckBox(QStringLiteral("Ignore First Line"), this);
    chkIgnore1st->setObjectName(QStringLiteral("chkIgnore1st"));
    btnPreprocess = button(this, QStringLiteral("btnPreprocess"), QStringLiteral("Preprocess"));
    // One column for the tick and five for sample records. The five must match the limit in
    // btnPreprocess_Action, which writes sample j into column j + 1.
    listFields = new QTableWidget(0, 6, this);
    listFields->setObjectName(QStringLiteral("listFields"));
    listFields->setHorizontalHeaderLabels({QStringLiteral("Use"), QStringLiteral("Record 1"), QStringLiteral("Record 2"),
                                           QStringLiteral("Record 3"), QStringLiteral("Record 4"),
                                           QStringLiteral("Record 5")});
    listFields->setColumnWidth(0, 40);
    for (int c = 1; c < 6; ++c)
        listFields->setColumnWidth(c, 100);
    listFields->setSelectionMode(QAbstractItemView::SingleSelection);
    // Keeps the sample texts from being typed over. The tick boxes still work, because a checkable
    // item toggles without opening an editor.
    listFields->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listFields->verticalHeader()->hide();
    btnCancel = button(this, QStringLiteral("btnCancel"), QStringLiteral("Cancel"));
    btnSave = button(this, QStringLiteral("btnSave"), QStringLiteral("Save"));
    QToolButton *bevHelp = helpButton(this, QString());

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(20, 14, 20, 14);
    auto *top = new QHBoxLayout;
    top->addWidget(btnLoad);
    top->addWidget(labFilePath, 1);
    main->addLayout(top);
    main->addWidget(GroupBox1);
    auto *split = new QHBoxLayout;
    split->addWidget(labFieldDelimiter);
    split->addWidget(popDelimiter);
    split->addWidget(chkIgnore1st);
    split->addStretch();
    split->addWidget(btnPreprocess);
    main->addLayout(split);
    main->addWidget(listFields, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(btnCancel);
    bottom->addStretch();
    bottom->addWidget(btnSave);
    bottom->addWidget(bevHelp);
    main->addLayout(bottom);

    // No file is loaded yet, so only Load and Cancel lead anywhere.
    enableSplitting(false);
    btnSave->setEnabled(false);
    connect(btnLoad, &QPushButton::clicked, this, &frmFieldStripper::btnLoad_Action);
    connect(btnPreprocess, &QPushButton::clicked, this, &frmFieldStripper::btnPreprocess_Action);
    // itemChanged also fires when code sets an item, not just when the user ticks one, which is
    // why btnPreprocess_Action blocks signals while it fills the table.
    connect(listFields, &QTableWidget::itemChanged, this, &frmFieldStripper::listFields_CellClick);
    connect(btnSave, &QPushButton::clicked, this, &frmFieldStripper::btnSave_Action);
    connect(btnCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(bevHelp, &QToolButton::clicked, this, [] {
        GlobalModule::InvokeHelp(
            QStringLiteral("04-Lottery Data/04-Import Lottery Data/05-Import File Utilities/05-Field Stripper.html"));
    });
    wireClose(this, btnCancel);
}

void frmFieldStripper::Register()
{
    // The registry receives a factory, not a window: each call of the lambda builds a new one
    // without a parent.
    WindowRegistry::registerWindow(QStringLiteral("frmFieldStripper"), [] { return new frmFieldStripper; });
}

void frmFieldStripper::enableSplitting(bool on)
{
    // The list type is spelled out because the four pointers have different classes, and a plain
    // braced list could not deduce a common one.
    for (QWidget *w : std::initializer_list<QWidget *>{labFieldDelimiter, popDelimiter, chkIgnore1st, btnPreprocess})
        w->setEnabled(on);
}

QString frmFieldStripper::delimiter() const
{
    return GlobalModule::GetSeparator(popDelimiter->currentIndex());
}

void frmFieldStripper::btnLoad_Action()
{
    // The body runs as a lambda, so each return below leaves only the lambda and not Trap itself.
    GlobalModule::Trap("36E", [&] {
        FileRequest request;
        request.title = QStringLiteral("Input File");
        request.prompt = QStringLiteral("Choose Input File");
        request.actionCaption = QStringLiteral("OK");
        request.filters = {textFilter()};
        const std::optional<QString> path = Prompt::get().openFile(request);
        // A new choice forgets the fields of the previous file: ticks made for another file
        // never cut this one.
        fIN = path.value_or(QString());
        listFields->setRowCount(0);
        btnSave->setEnabled(false);
        if (!path) {
            enableSplitting(false);
            return;
        }
        // The first line is shown whatever chkIgnore1st says, because the skip argument is false.
        // The lambda passes the text through unchanged.
        const std::optional<QString> sample = preview(*path, false, 11, [](const QString &line, int) { return line; });
        // A file that gives no preview counts as no file at all: clearing fIN also makes
        // btnSave_Action return at once.
        if (!sample) {
            fIN.clear();
            labFilePath->clear();
            txtPreview->clear();
            enableSplitting(false);
            return;
        }
        // Only the name is kept, without its folder. It is shown here and later offered as the
        // name of the output file.
        DefaultFileName = QFileInfo(*path).fileName();
        labFilePath->setText(QStringLiteral("Filname: ") + DefaultFileName);
        txtPreview->setPlainText(*sample);
        enableSplitting(true);
    });
}

void frmFieldStripper::btnPreprocess_Action()
{
    // Samples up to five records with the current delimiter and turns them on their side: fields
    // become rows, records become columns.
    GlobalModule::Trap("36F", [&] {
        // Without the blocker each setItem below would run listFields_CellClick on a half-filled
        // table. The blocker lasts until the lambda ends, on the early returns too.
        const QSignalBlocker quiet(listFields);
        listFields->setRowCount(0);
        // Has to be done by hand, since the slot that normally sets this button is blocked and the
        // new rows start without ticks.
        btnSave->setEnabled(false);
        const std::unique_ptr<QFile> file = OpenUserFileOrTell(fIN);
        if (!file)
            return;
        LineReader reader(*file);
        QString line;
        // The line is read and dropped; the loop below overwrites the same variable.
        if (chkIgnore1st->isChecked())
            reader.readLine(line);
        QList<QStringList> samples;
        // The size is tested first, so no sixth record is read. A shorter file simply gives fewer
        // samples and leaves the last columns empty.
        while (samples.size() < 5 && reader.readLine(line))
            samples << TextUtilities::Fields(line, delimiter());
        // The loop does not tell why reading stopped, so this is asked before any row is built. On
        // this path the table stays empty and Save stays off.
        if (reader.lineTooLong()) {
            Prompt::message(reader.errorString());
            return;
        }
        // The first sample decides the number of rows. If it has 3 fields and the next has 5,
        // three rows appear; an empty file gives none.
        const qsizetype n = samples.isEmpty() ? 0 : samples.first().size();
        listFields->setRowCount(int(n));
        for (int i = 0; i < n; ++i) {
            auto *use = new QTableWidgetItem;
            use->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            use->setCheckState(Qt::Unchecked);
            listFields->setItem(i, 0, use);
            // value(i) returns an empty string past the end of a list, so a record with fewer
            // fields than the first shows blank cells instead of failing.
            for (int j = 0; j < samples.size(); ++j)
                listFields->setItem(i, j + 1, new QTableWidgetItem(samples.at(j).value(i)));
        }
    });
}

void frmFieldStripper::listFields_CellClick()
{
    // Looks at the whole table again instead of the changed cell, so removing the last tick turns
    // Save off. The null test matters because setRowCount creates rows without items.
    bool any = false;
    for (int i = 0; i < listFields->rowCount(); ++i)
        if (QTableWidgetItem *use = listFields->item(i, 0))
            any = any || use->checkState() == Qt::Checked;
    btnSave->setEnabled(any);
}

void frmFieldStripper::btnSave_Action()
{
    GlobalModule::Trap("370", [&] {
        if (fIN.isEmpty())
            return;
        FileRequest request;
        request.initialFolder = GlobalModule::GetDefFileLoc(QStringLiteral("Export Files"));
        request.prompt = QStringLiteral("Save File As");
        request.title = QStringLiteral("Save File As");
        request.suggestedName = DefaultFileName;
        request.filters = {textFilter()};
        const std::optional<QString> path = Prompt::get().saveFile(request);
        if (!path)
            return;
        // The output must be a different file from the input. The dialog suggests the input's own
        // name, so accepting it in the same folder ends here, before anything is written.
        if (WindowParts::samePath(fIN, *path)) {
            Prompt::message(
                QStringLiteral("You need to either rename the output file or save it in a different location."));
            return;
        }
        // Entry i belongs to field i, because row i was built from field i. Ticks on the first and
        // third of three rows give true, false, true.
        QVector<bool> keep;
        for (int i = 0; i < listFields->rowCount(); ++i)
            keep << (listFields->item(i, 0) && listFields->item(i, 0)->checkState() == Qt::Checked);
        const QString delim = delimiter();
        // Captured by reference and cleared on the first call, so only the first line is answered
        // with nullopt. This relies on rewrite passing the lines in file order.
        bool first = chkIgnore1st->isChecked();
        if (!UtilityFiles::rewrite(fIN, *path, [&](const QString &line) -> std::optional<QString> {
                if (first) {
                    first = false;
                    return std::nullopt;
                }
                return TextUtilities::KeepFields(line, delim, keep);
            }))
            return;
        // Reached only when rewrite reports success.
        Prompt::message(QStringLiteral("File has been saved."));
    });
}
