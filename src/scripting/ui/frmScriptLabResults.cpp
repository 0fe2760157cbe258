/*
 * Builds the grid and graphics pages of the form and gives a running script access to them. The
 * form holds the grid and canvas data in m_grid and m_canvas, and the widgets only show them.
 * Signals from the two keep the column widths and the canvas's Save button in step with what a
 * script does. The main window is reached through a function handed to Register, which is shared
 * by all forms and called afresh on each request.
 */
#include "scripting/ui/frmScriptLab.h"

#include "core/ui/WindowRegistry.h"
#include "scripting/ScriptLabOutput.h"
#include "scripting/ui/CanvasView.h"
#include "scripting/ui/GridCellDelegate.h"
#include "scripting/ui/LabControls.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace {

// A static inside a function is made on first use, so Register can be called without depending on
// the order in which static objects are set up.
std::function<scripting::ScriptMainWindow *()> &mainWindowSource()
{
    static std::function<scripting::ScriptMainWindow *()> source;
    return source;
}

} // namespace

void frmScriptLab::Register(std::function<scripting::ScriptMainWindow *()> mainWindow)
{
    mainWindowSource() = std::move(mainWindow);
    WindowRegistry::registerWindow(QStringLiteral("frmScriptLab"), [] { return new frmScriptLab; });
}

QWidget *frmScriptLab::buildGridPage()
{
    listMain = new QTableView;
    listMain->setObjectName(QStringLiteral("listMain"));
    // A view does not own its model, so m_grid must outlive listMain.
    listMain->setModel(&m_grid);
    // The view does not own its delegate either; the parent given here deletes it.
    listMain->setItemDelegate(new GridCellDelegate(listMain));
    listMain->verticalHeader()->hide();
    listMain->verticalHeader()->setDefaultSectionSize(listMain->fontMetrics().height() + 6);
    listMain->setShowGrid(true);
    listMain->setSelectionMode(QAbstractItemView::SingleSelection);
    listMain->setSelectionBehavior(QAbstractItemView::SelectRows);
    listMain->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listMain->setDragEnabled(false);
    // A scroll bar that came and went would change the viewport's width, from which
    // layOutGridColumns works out the column widths.
    listMain->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    listMain->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    listMain->horizontalHeader()->setStretchLastSection(false);
    connect(&m_grid, &ScriptGrid::layoutSettingsChanged, this, &frmScriptLab::layOutGridColumns);
    // Inserted columns start at the header's default width and removed ones shift the rest, so the
    // script's widths are applied again after both.
    connect(&m_grid, &QAbstractItemModel::columnsInserted, this, &frmScriptLab::layOutGridColumns);
    connect(&m_grid, &QAbstractItemModel::columnsRemoved, this, &frmScriptLab::layOutGridColumns);

    btnSaveGrid = LabControls::button("btnSaveGrid", "Save", "");
    btnExport = LabControls::button("btnExport", "Export", "Export to Microsoft Excel spreadsheet");
    btnClearGrid = LabControls::button("btnClearGrid", "Clear", "");
    connect(btnSaveGrid, &QPushButton::clicked, this, [this] { ScriptLabOutput::SaveGridReport(m_grid); });
    connect(btnExport, &QPushButton::clicked, this, [this] { ScriptLabOutput::ExportGrid(m_grid); });
    connect(btnClearGrid, &QPushButton::clicked, this, [this] { m_grid.clearRows(); });

    auto *row = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{btnSaveGrid, btnExport, btnClearGrid})
        row->addWidget(w);
    row->addStretch(1);
    return LabControls::page(listMain, row);
}

// The widths a script gave, in pixels of the list's present width.
void frmScriptLab::layOutGridColumns()
{
    // The viewport's width leaves out the vertical scroll bar, so the widths are shares of the
    // space the columns really have.
    const QList<int> widths = m_grid.pixelWidths(listMain->viewport()->width());
    for (int c = 0; c < widths.size(); ++c)
        listMain->horizontalHeader()->resizeSection(c, widths.at(c));
}

QWidget *frmScriptLab::buildGraphicsPage()
{
    canvMain = new CanvasView(m_canvas);
    canvMain->setObjectName(QStringLiteral("canvMain"));
    btnSaveGraphics = LabControls::button("btnSaveGraphics", "Save", "Save canvas as an image");
    // There is no picture to save until the canvas first reports one.
    btnSaveGraphics->setEnabled(false);
    connect(&m_canvas, &ScriptCanvas::pictureReplaced, this, [this] { btnSaveGraphics->setEnabled(true); });
    connect(btnSaveGraphics, &QPushButton::clicked, this,
            [this] { ScriptLabOutput::SaveGraphics(m_canvas.picture()); });

    auto *row = new QHBoxLayout;
    row->addWidget(btnSaveGraphics);
    row->addStretch(1);
    return LabControls::page(canvMain, row);
}

// The tab panel lays out only the page in front, yet InitializeGraphics takes the canvas's
// present size whichever tab shows: the Graphics page is laid out as the page in front is.
void frmScriptLab::sizeCanvasLikeCurrentPage()
{
    QWidget *graphics = tabMain->widget(GraphicsTab);
    // When the Graphics page is itself in front, the tab panel has already laid it out. Without a
    // current page there is no geometry to copy.
    if (QWidget *front = tabMain->currentWidget(); front && front != graphics) {
        graphics->setGeometry(front->geometry());
        // A hidden page does not lay out its children when it is resized, so the layout is run by
        // hand. Without it canvMain would keep its old size for the line below.
        graphics->layout()->setGeometry(graphics->rect());
    }
    m_canvas.setSize(canvMain->size());
}

// --- The host of a run: what the built-ins reach ---

scripting::ScriptMainWindow *frmScriptLab::mainWindow()
{
    const auto &source = mainWindowSource();
    // Null when Register was not called or was given an empty function, so callers must check the
    // result.
    return source ? source() : nullptr;
}

ScriptGrid &frmScriptLab::grid()
{
    return m_grid;
}

ScriptCanvas &frmScriptLab::canvas()
{
    return m_canvas;
}

void frmScriptLab::showTab(int index)
{
    // An index outside the tabs is ignored: with three tabs, 0 to 2 switch while -1 and 3 do
    // nothing.
    if (index >= 0 && index < tabMain->count())
        tabMain->setCurrentIndex(index);
}
