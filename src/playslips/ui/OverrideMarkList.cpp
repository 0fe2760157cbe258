/*
 * Shows the position of the playslip's marks in a table and lets the user load, save, copy or,
 * with the override box ticked, edit them. The table is the store: fillRows() writes marks into
 * its cells and marks() builds the list again from them, so hand edits are included without
 * further bookkeeping. Columns are addressed by number, 0 to 3 for ID, name, H and V. Changes go
 * out through changed(), and hint() tells which picture suits the pointer's place.
 */
#include "playslips/ui/OverrideMarkList.h"

#include "core/ErrorReporting.h"
#include "playslips/SlipMarkLists.h"
#include "playslips/ui/SlipMarkCells.h"
#include "platform/LineEnd.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QPushButton *overrideButton(const QString &caption, const QString &tip, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setToolTip(tip);
    return button;
}

} // namespace

OverrideMarkList::OverrideMarkList(QWidget *parent)
    : QWidget(parent)
{
    chkAllowOverride = new QCheckBox(QStringLiteral("Ignore Sizing Controls and Allow Override"), this);
    chkAllowOverride->setToolTip(QStringLiteral("Check to override marks"));
    listMarkCoords = new QTableWidget(0, 4, this);
    listMarkCoords->setObjectName(QStringLiteral("listMarkCoords"));
    listMarkCoords->setHorizontalHeaderLabels(
        {QStringLiteral("ID"), QStringLiteral("Mark Name"), QStringLiteral("H"), QStringLiteral("V")});
    listMarkCoords->setSelectionMode(QAbstractItemView::SingleSelection);
    listMarkCoords->setSelectionBehavior(QAbstractItemView::SelectRows);
    listMarkCoords->verticalHeader()->hide();
    // The ID is hidden from the user but must stay in the table, because marks() reads it back
    // from column 0.
    listMarkCoords->setColumnHidden(0, true);
    QHeaderView *header = listMarkCoords->horizontalHeader();
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::Fixed);
    header->setSectionResizeMode(3, QHeaderView::Fixed);
    header->resizeSection(2, 70);
    header->resizeSection(3, 70);
    header->setSectionsClickable(false);
    listMarkCoords->installEventFilter(this);

    btnImportOverrides = overrideButton(QStringLiteral("Load"), QStringLiteral("Load from tab-delimited text file"), this);
    btnExportOverrides = overrideButton(QStringLiteral("Save"), QStringLiteral("Save to tab-delimited text file"), this);
    btnCopyOverride = overrideButton(QStringLiteral("Copy"), QStringLiteral("Copy to clipboard"), this);
    // The list starts without rows, so there is nothing to save; rowsChanged() sets the button
    // from then on.
    btnExportOverrides->setEnabled(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnImportOverrides);
    buttons->addWidget(btnExportOverrides);
    buttons->addWidget(btnCopyOverride);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chkAllowOverride);
    layout->addWidget(listMarkCoords, 1);
    layout->addLayout(buttons);

    // toggled comes for a tick by the user and for one set through setAllowOverride(), so the
    // cells follow the box either way.
    connect(chkAllowOverride, &QCheckBox::toggled, this, [this](bool allow) {
        GlobalModule::Trap("2EE", [&] { SlipMarkCells::setCoordinatesEditable(*listMarkCoords, {2, 3}, allow); });
        Q_EMIT changed();
    });
    // Selecting another row counts as a change too, not just editing one.
    connect(listMarkCoords, &QTableWidget::itemSelectionChanged, this, [this] {
        rowsChanged();
        Q_EMIT changed();
    });
    connect(btnImportOverrides, &QPushButton::clicked, this, &OverrideMarkList::btnImportOverrides_Action);
    connect(btnExportOverrides, &QPushButton::clicked, this, [this] {
        GlobalModule::Trap("2E6", [&] {
            // For a lottery named "Pick 3" this suggests "Pick 3 playslip data.txt".
            SlipMarkCells::exportText(m_lotteryName + QStringLiteral(" playslip data.txt"),
                                      SlipMarkText::overridesText(marks(), PlatformLineEnd()),
                                      QStringLiteral("Playslip data has been successfully exported."));
        });
    });
    connect(btnCopyOverride, &QPushButton::clicked, this, [this] {
        GlobalModule::Trap("186", [&] {
            SlipMarkCells::copyText(SlipMarkText::overridesText(marks(), PlatformLineEnd()),
                                    QStringLiteral("The Override Marks settings have been copied to the system clipboard."));
        });
    });
}

QList<OverrideMark> OverrideMarkList::marks() const
{
    QList<OverrideMark> result;
    for (int row = 0; row < listMarkCoords->rowCount(); ++row) {
        result.append({SlipMarkCells::cellText(*listMarkCoords, row, 0),
                       SlipMarkCells::cellText(*listMarkCoords, row, 1),
                       SlipMarkCells::fileCoordinate(*listMarkCoords, row, 2),
                       SlipMarkCells::fileCoordinate(*listMarkCoords, row, 3)});
    }
    return result;
}

void OverrideMarkList::fillRows(const QList<OverrideMark> &marks)
{
    // Going through zero rows discards the old items. Cells would otherwise be reused with the
    // flags and exact values of the previous marks.
    listMarkCoords->setRowCount(0);
    listMarkCoords->setRowCount(int(marks.size()));
    for (int row = 0; row < marks.size(); ++row) {
        const OverrideMark &mark = marks.at(row);
        SlipMarkCells::setTextCell(*listMarkCoords, row, 0, mark.id);
        SlipMarkCells::setTextCell(*listMarkCoords, row, 1, mark.name);
        SlipMarkCells::setFileCoordinate(*listMarkCoords, row, 2, mark.h);
        SlipMarkCells::setFileCoordinate(*listMarkCoords, row, 3, mark.v);
    }
    // Has to follow the filling: the new items start read-only, and with the box ticked they must
    // be editable.
    SlipMarkCells::setCoordinatesEditable(*listMarkCoords, {2, 3}, allowOverride());
    // Called directly, since filling the table need not change the selection that otherwise
    // triggers it.
    rowsChanged();
}

void OverrideMarkList::setMarks(const QList<OverrideMark> &marks)
{
    // Fills the list whatever the box says, unlike replaceComputed(): marks from a definition must
    // appear even when it allows override.
    fillRows(marks);
}

bool OverrideMarkList::replaceComputed(const QList<OverrideMark> &marks)
{
    if (allowOverride())
        return false;
    fillRows(marks);
    return true;
}

bool OverrideMarkList::allowOverride() const
{
    return chkAllowOverride->isChecked();
}

void OverrideMarkList::setAllowOverride(bool allow)
{
    // Qt sends toggled only when the state really changes; setting the value the box already has
    // emits no changed().
    chkAllowOverride->setChecked(allow);
}

void OverrideMarkList::setUnit(SlipUnit unit, bool convert)
{
    // Must run before m_unit is overwritten, as m_unit is the unit the cells are converted from.
    // Without `convert` the numbers stay and are simply taken to be in the new unit.
    if (convert)
        SlipMarkCells::convertCoordinates(*listMarkCoords, {2, 3}, m_unit, unit);
    m_unit = unit;
}

void OverrideMarkList::rowsChanged()
{
    btnExportOverrides->setEnabled(listMarkCoords->rowCount() > 0);
}

bool OverrideMarkList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == listMarkCoords && event->type() == QEvent::Enter)
        Q_EMIT hint(QStringLiteral("PSW_1_7"));
    else if (watched == listMarkCoords && event->type() == QEvent::Leave)
        Q_EMIT hint(QString());
    // The event is only watched, not consumed, so the table still handles it as usual.
    return QWidget::eventFilter(watched, event);
}

void OverrideMarkList::btnImportOverrides_Action()
{
    GlobalModule::Trap("2EC", [&] {
        const QString path = SlipMarkCells::askImportFile(QStringLiteral("Import Playslip Mark Coordinates"));
        if (path.isEmpty())
            return;
        // The old rows go only after a file has been chosen; Cancel in the dialog leaves them
        // alone.
        listMarkCoords->setRowCount(0);
        QList<OverrideMark> read;
        SlipMarkCells::readImport(path, [&](QIODevice &device, QString &error) {
            return SlipMarkText::readOverrides(device, read, error);
        });
        fillRows(read);
    });
    Q_EMIT changed();
}
