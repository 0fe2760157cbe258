#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include <vector>

// The grid scripts fill (the laboratory's Grid tab): columns with headings, widths, alignments
// and offsets, and rows of text cells. Rows and columns count from 0. It belongs to the
// window and outlasts script runs; the window shows it as a model, the built-ins change it,
// and the report and the workbook read it. A row or column outside the grid is refused with an
// OutOfBoundsException and changes nothing.
class ScriptGrid : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The grid of a new window: five columns without headings and no rows.
    static constexpr int InitialColumns = 5;
    // The most columns a grid takes (a larger count is refused).
    static constexpr int MaxColumns = 256;

    // A column's width as a script gives it: pixels ("70"), a share of the list ("25%") or
    // a share of what is left over ("*"; "2*" takes twice as much as "*").
    struct Width
    {
        enum Kind { Pixels, Percent, Star };
        Kind kind = Star;
        double amount = 1;
    };

    // Alignment codes of a column, as scripts give them.
    enum Alignment { Default = 0, Left = 1, Centre = 2, Right = 3, Decimal = 4 };

    explicit ScriptGrid(QObject *parent = nullptr);

    // GridSetColNumber: the cells of existing rows are kept; a narrower grid hides the cells
    // beyond it. A count below 0 or above MaxColumns is refused.
    void setColumnCount(int count);
    // GridSetHeadings: column -1 sets every heading from one TAB-separated text.
    void setHeading(int column, const QString &heading);
    // GridColWidths: one entry per column, separated by ","; an entry that is not a width
    // (or a missing one) is "*". A malformed entry is refused with an UnsupportedFormatException.
    void setColumnWidths(const QString &widths);
    // GridColAlignment, GridColAlignOffset (offset in pixels, added to the aligned position).
    void setAlignment(int column, int alignment);
    void setAlignOffset(int column, int offset);
    // GridAddRow: a new last row whose cell 0 holds the whole text, unsplit.
    void addRow(const QString &text);
    // GridClearAll and the Clear buttons: removes every row; columns and their settings stay.
    void clearRows();
    // GridPostCell, GridFetchCell.
    void setCell(int row, int column, const QString &text);
    QString cell(int row, int column) const;

    QString heading(int column) const;
    QString columnWidthsText() const { return m_widthsText; }
    Width width(int column) const;
    int alignment(int column) const;
    int alignOffset(int column) const;
    // The pixel width of every column when the list is `total` pixels wide: pixel entries as
    // given, percentages of `total`, the rest shared among the star columns (none below 0).
    QList<int> pixelWidths(int total) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    // The column's alignment offset in pixels, for the view that paints the cells.
    static constexpr int AlignOffsetRole = Qt::UserRole + 1;
    // DisplayRole the cell's text, TextAlignmentRole from the column's alignment code,
    // AlignOffsetRole its offset.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    // The widths, alignments or offsets changed: the view lays its columns out again.
    void layoutSettingsChanged();

private:
    struct Column
    {
        QString heading;
        Width width;
        int alignment = Default;
        int offset = 0;
    };
    void checkColumn(int column) const;
    void checkCell(int row, int column) const;

    std::vector<Column> m_columns;
    QList<QStringList> m_rows; // a row holds at least its cells up to the last one set
    QString m_widthsText;
};
