/*
 * Lets the user keep a list of special marks, each with a name and H and V coordinates. A click on
 * a row loads it into the entry fields and turns the Add button into Change; New empties the
 * fields for another mark. btnAdd_Action() then writes the fields to a new row or to CurrentRow,
 * and the fields are locked again. The table holds the marks themselves: marks() reads them from
 * its cells, so edits made in place count as well.
 */
#include "playslips/ui/SpecialMarkEditor.h"

#include "core/ErrorReporting.h"
#include "playslips/SlipMarkLists.h"
#include "playslips/ui/SlipMarkCells.h"
#include "platform/LineEnd.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// These captions also carry the editor's state: btnAdd_Action() compares the button's text with
// specialAddCaption to choose between a new row and a changed one. Setting another text on btnAdd
// makes it take the change branch.
const QString specialAddCaption = QStringLiteral("Add");
const QString specialChangeCaption = QStringLiteral("Change");

QPushButton *specialButton(const QString &caption, const QString &tip, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setToolTip(tip);
    return button;
}

QLineEdit *specialCoordinateField(const QString &tip, QWidget *parent)
{
    auto *field = new QLineEdit(QStringLiteral("0"), parent);
    field->setMaxLength(7);
    field->setAlignment(Qt::AlignRight);
    field->setToolTip(tip);
    return field;
}

} // namespace

SpecialMarkEditor::SpecialMarkEditor(QWidget *parent)
    : QWidget(parent)
{
    // The column numbers 0, 1 and 2 for name, H and V are used as plain numbers throughout, so a
    // new column must be followed up in each place that reads or writes cells.
    listSpecialMarks = new QTableWidget(0, 3, this);
    listSpecialMarks->setObjectName(QStringLiteral("listSpecialMarks"));
    listSpecialMarks->setHorizontalHeaderLabels({QStringLiteral("Mark Name"), QStringLiteral("H"), QStringLiteral("V")});
    listSpecialMarks->setSelectionMode(QAbstractItemView::SingleSelection);
    listSpecialMarks->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Rows must stay where they are put. With sorting on, filling a cell could move its row, and
    // CurrentRow or the row being written would then mean another mark.
    listSpecialMarks->setSortingEnabled(false);
    listSpecialMarks->verticalHeader()->hide();
    QHeaderView *header = listSpecialMarks->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::Fixed);
    header->setSectionResizeMode(2, QHeaderView::Fixed);
    header->resizeSection(1, 80);
    header->resizeSection(2, 80);
    header->setSectionsClickable(false);

    btnImport = specialButton(QStringLiteral("Load"), QStringLiteral("Load from tab-delimited text file"), this);
    btnExportSpecial = specialButton(QStringLiteral("Save"), QStringLiteral("Save to tab-delimited text file"), this);
    btnClear = specialButton(QStringLiteral("Clear"), QStringLiteral("Clear all entries"), this);
    btnCopySpecial = specialButton(QStringLiteral("Copy"), QStringLiteral("Copy to clipboard"), this);
    btnNew = specialButton(QStringLiteral("New"), QStringLiteral("Add new special mark"), this);
    btnDelete = specialButton(QStringLiteral("Delete"), QStringLiteral("Delete special mark from list"), this);
    btnAdd = specialButton(specialAddCaption, QStringLiteral("Insert special mark definition into list"), this);

    labMarkName = new QLabel(QStringLiteral("Mark Name:"), this);
    txtMarkName = new QLineEdit(this);
    txtMarkName->setMaxLength(32);
    txtMarkName->setToolTip(QStringLiteral("Enter name of special mark"));
    labSMH = new QLabel(QStringLiteral("Horizontal Coordinate ('H'):"), this);
    txtSMH = specialCoordinateField(QStringLiteral("Enter horizontal coordinate"), this);
    labUOM14 = new QLabel(this);
    labSMV = new QLabel(QStringLiteral("Vertical Coordinate ('V'):"), this);
    txtSMV = specialCoordinateField(QStringLiteral("Enter vertical coordinate"), this);
    labUOM15 = new QLabel(this);

    auto *files = new QHBoxLayout;
    for (QPushButton *button : {btnImport, btnExportSpecial, btnClear, btnCopySpecial})
        files->addWidget(button);
    auto *editing = new QHBoxLayout;
    for (QPushButton *button : {btnNew, btnDelete, btnAdd})
        editing->addWidget(button);
    auto *entry = new QGridLayout;
    entry->addWidget(labMarkName, 0, 0);
    entry->addWidget(txtMarkName, 0, 1, 1, 2);
    entry->addWidget(labSMH, 1, 0);
    entry->addWidget(txtSMH, 1, 1);
    entry->addWidget(labUOM14, 1, 2);
    entry->addWidget(labSMV, 2, 0);
    entry->addWidget(txtSMV, 2, 1);
    entry->addWidget(labUOM15, 2, 2);
    entry->setColumnStretch(2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(listSpecialMarks, 1);
    layout->addLayout(files);
    layout->addLayout(editing);
    layout->addLayout(entry);

    // The entry fields stay locked until New or a click on a row opens them.
    AbleSpecialControls(false);
    btnDelete->setEnabled(false);
    btnAdd->setEnabled(false);
    // Called here for the unit labels, which have no text yet; there are no rows to convert.
    setUnit(SlipUnit::Millimeters, false);

    txtSMH->installEventFilter(this);
    txtSMV->installEventFilter(this);
    // The fields are loaded on a mouse click, not on a change of selection, so moving through the
    // list with the arrow keys leaves them as they are.
    connect(listSpecialMarks, &QTableWidget::cellClicked, this, [this](int row, int) { listSpecialMarks_CellClick(row); });
    connect(listSpecialMarks, &QTableWidget::itemSelectionChanged, this, &SpecialMarkEditor::changed);
    for (QLineEdit *field : {txtMarkName, txtSMH, txtSMV}) {
        // textChanged also comes when code sets or clears a field, not just on typing. Code that
        // wants a certain state of btnAdd therefore has to set it after changing the fields.
        connect(field, &QLineEdit::textChanged, this, [this] {
            EnableAdd();
            Q_EMIT changed();
        });
    }
    connect(btnNew, &QPushButton::clicked, this, &SpecialMarkEditor::btnNew_Action);
    connect(btnAdd, &QPushButton::clicked, this, &SpecialMarkEditor::btnAdd_Action);
    connect(btnDelete, &QPushButton::clicked, this, &SpecialMarkEditor::btnDelete_Action);
    connect(btnClear, &QPushButton::clicked, this, [this] { listSpecialMarks->setRowCount(0); });
    connect(btnImport, &QPushButton::clicked, this, &SpecialMarkEditor::btnImport_Action);
    connect(btnExportSpecial, &QPushButton::clicked, this, &SpecialMarkEditor::btnExportSpecial_Action);
    connect(btnCopySpecial, &QPushButton::clicked, this, &SpecialMarkEditor::btnCopySpecial_Action);
}

QList<SpecialMark> SpecialMarkEditor::marks() const
{
    QList<SpecialMark> result;
    for (int row = 0; row < listSpecialMarks->rowCount(); ++row) {
        result.append({SlipMarkCells::cellText(*listSpecialMarks, row, 0),
                       SlipMarkCells::fileCoordinate(*listSpecialMarks, row, 1),
                       SlipMarkCells::fileCoordinate(*listSpecialMarks, row, 2)});
    }
    return result;
}

void SpecialMarkEditor::setMarks(const QList<SpecialMark> &marks)
{
    // Dropping to zero rows first makes fresh items, so nothing of the previous marks stays behind
    // in a cell.
    listSpecialMarks->setRowCount(0);
    listSpecialMarks->setRowCount(int(marks.size()));
    for (int row = 0; row < marks.size(); ++row) {
        SlipMarkCells::setTextCell(*listSpecialMarks, row, 0, marks.at(row).name);
        SlipMarkCells::setFileCoordinate(*listSpecialMarks, row, 1, marks.at(row).h);
        SlipMarkCells::setFileCoordinate(*listSpecialMarks, row, 2, marks.at(row).v);
    }
    // New items are read-only, so the H and V cells are opened for editing once they are filled.
    // The name column stays read-only and is changed through the entry fields.
    SlipMarkCells::setCoordinatesEditable(*listSpecialMarks, {1, 2}, true);
}

void SpecialMarkEditor::setUnit(SlipUnit unit, bool convert)
{
    // The cells are converted from m_unit, so this has to come before m_unit takes the new unit.
    // Without `convert` only the unit and its labels change, and the numbers stand.
    if (convert)
        SlipMarkCells::convertCoordinates(*listSpecialMarks, {1, 2}, m_unit, unit);
    m_unit = unit;
    labUOM14->setText(SlipUnits::UnitLabel(unit));
    labUOM15->setText(SlipUnits::UnitLabel(unit));
}

bool SpecialMarkEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter) {
        if (watched == txtSMH) {
            Q_EMIT hint(QStringLiteral("PSW_3_2h"), QStringLiteral("Enter the horizontal ('H') coordinate of the center of "
                                                                  "the special mark to the left edge of the playslip."));
        } else if (watched == txtSMV) {
            Q_EMIT hint(QStringLiteral("PSW_3_2v"), QStringLiteral("Enter the vertical ('V') coordinate of the center of "
                                                                  "the special mark to the top edge of the playslip."));
        }
    } else if (event->type() == QEvent::Leave && (watched == txtSMH || watched == txtSMV)) {
        // Two empty texts mean that the pointer has left the field.
        Q_EMIT hint(QString(), QString());
    }
    // Passed on so that the fields still react to the pointer as usual.
    return QWidget::eventFilter(watched, event);
}

void SpecialMarkEditor::EnableAdd()
{
    // Judges the texts as they stand in the fields, at every change of one of them, so the button
    // follows the typing.
    btnAdd->setEnabled(SlipCoordinates::canAddSpecialMark(txtMarkName->text(), txtSMH->text(), txtSMV->text()));
}

// Switches the labels and fields of the entry area together; the list and the buttons are not
// touched.
void SpecialMarkEditor::AbleSpecialControls(bool enable)
{
    for (QWidget *control : std::initializer_list<QWidget *>{labMarkName, txtMarkName, labSMH, txtSMH, labUOM14, labSMV,
                                                             txtSMV, labUOM15})
        control->setEnabled(enable);
}

void SpecialMarkEditor::ClearSpecialInput()
{
    // Leaves the fields empty, not at the "0" they start with. Clearing a field that held text
    // also runs EnableAdd() and emits changed().
    txtMarkName->clear();
    txtSMH->clear();
    txtSMV->clear();
}

void SpecialMarkEditor::listSpecialMarks_CellClick(int row)
{
    GlobalModule::Trap("2EF", [&] {
        // Remembers which row a later Change writes to. It is a plain number and does not follow
        // the mark when rows are removed, which is why btnAdd_Action() checks it.
        CurrentRow = row;
        txtMarkName->setText(SlipMarkCells::cellText(*listSpecialMarks, row, 0));
        txtSMH->setText(SlipMarkCells::cellText(*listSpecialMarks, row, 1));
        txtSMV->setText(SlipMarkCells::cellText(*listSpecialMarks, row, 2));
        btnAdd->setText(specialChangeCaption);
        // Comes after the three setText() calls, whose textChanged may have disabled the button
        // through EnableAdd(). A row from the list can be changed at once.
        btnAdd->setEnabled(true);
        btnDelete->setEnabled(true);
        AbleSpecialControls(true);
    });
}

void SpecialMarkEditor::btnNew_Action()
{
    // Must precede setFocus(), because a disabled field cannot take the focus.
    AbleSpecialControls(true);
    txtMarkName->setFocus();
    ClearSpecialInput();
    // The fields now describe a mark that is not in the list yet, so there is nothing to delete.
    btnDelete->setEnabled(false);
    btnAdd->setEnabled(false);
    // Ends a change that was begun but not confirmed: the next press adds a row and leaves
    // CurrentRow's mark alone.
    btnAdd->setText(specialAddCaption);
}

// Writes the entry fields into an existing row, for Add and Change alike. The typed coordinates
// are taken in the unit now set, m_unit.
void SpecialMarkEditor::writeRow(int row, const QString &name)
{
    SlipMarkCells::setTextCell(*listSpecialMarks, row, 0, name);
    SlipMarkCells::setCoordinateCell(*listSpecialMarks, row, 1, SlipCoordinates::typed(txtSMH->text(), m_unit));
    SlipMarkCells::setCoordinateCell(*listSpecialMarks, row, 2, SlipCoordinates::typed(txtSMV->text(), m_unit));
    // Needed for a row just inserted, whose items were made read-only by the calls above; for a
    // changed row it alters nothing.
    SlipMarkCells::setCoordinatesEditable(*listSpecialMarks, {1, 2}, true);
}

void SpecialMarkEditor::btnAdd_Action()
{
    GlobalModule::Trap("2E8", [&] {
        if (btnAdd->text() == specialAddCaption) {
            // The count before inserting is the index of the new last row: with three rows, 0 to
            // 2, the mark goes to row 3.
            const int row = listSpecialMarks->rowCount();
            listSpecialMarks->insertRow(row);
            writeRow(row, txtMarkName->text());
        } else {
            // The list may have been cleared, reloaded or shortened since the click. With
            // CurrentRow 4 and three rows left, the throw skips the rest of the block, so nothing
            // is written and the fields keep their text.
            if (CurrentRow < 0 || CurrentRow >= listSpecialMarks->rowCount())
                throw std::out_of_range("The special mark to change is no longer in the list.");
            writeRow(CurrentRow, txtMarkName->text());
            btnAdd->setText(specialAddCaption);
        }
        // The focus moves before the button is disabled; Qt would otherwise pass it on to the next
        // widget in the tab order.
        btnNew->setFocus();
        btnAdd->setEnabled(false);
        ClearSpecialInput();
        AbleSpecialControls(false);
        Q_EMIT changed();
    });
}

void SpecialMarkEditor::btnDelete_Action()
{
    GlobalModule::Trap("2EA", [&] {
        // Goes by the selection, not by CurrentRow. The list allows a single selected row, so the
        // first is the one; with none selected no row is removed.
        const QModelIndexList selected = listSpecialMarks->selectionModel()->selectedRows();
        if (!selected.isEmpty())
            listSpecialMarks->removeRow(selected.first().row());
        Q_EMIT changed();
        btnDelete->setEnabled(false);
        ClearSpecialInput();
        AbleSpecialControls(false);
    });
}

void SpecialMarkEditor::btnImport_Action()
{
    GlobalModule::Trap("2EB", [&] {
        const QString path = SlipMarkCells::askImportFile(QStringLiteral("Import Special Marks"));
        if (!path.isEmpty()) {
            // Reached only with a chosen file, so Cancel keeps the list. The marks are gathered in
            // `read` and put into the table in one go by setMarks().
            listSpecialMarks->setRowCount(0);
            QList<SpecialMark> read;
            SlipMarkCells::readImport(path, [&](QIODevice &device, QString &error) {
                return SlipMarkText::readSpecialMarks(device, read, error);
            });
            setMarks(read);
        }
    });
    Q_EMIT changed();
}

void SpecialMarkEditor::btnExportSpecial_Action()
{
    GlobalModule::Trap("2E7", [&] {
        // A lottery named "Pick 3" gets "Pick 3 special marks data.txt" as its suggested name.
        SlipMarkCells::exportText(m_lotteryName + QStringLiteral(" special marks data.txt"),
                                  SlipMarkText::specialMarksText(marks(), PlatformLineEnd()),
                                  QStringLiteral("Special mark data has been successfully exported."));
    });
}

void SpecialMarkEditor::btnCopySpecial_Action()
{
    GlobalModule::Trap("187", [&] {
        // The clipboard gets the same lines as the saved file, with the platform's line ends.
        SlipMarkCells::copyText(SlipMarkText::specialMarksText(marks(), PlatformLineEnd()),
                                QStringLiteral("The Special Marks settings have been copied to the system clipboard."));
    });
}
