/*
 * Keeps a table that scripts fill as a Qt model: settings per column in one list, texts per row in
 * another. Setters check their indexes first, then change the state and signal the views, which
 * read back through data and headerData. Rows may hold fewer cells than there are columns; setCell
 * lengthens a row when needed, and readers get an empty text for a missing cell. Widths are stored
 * with their units and become pixels only in pixelWidths, for the total given there.
 */
#include "scripting/ScriptGrid.h"

#include "core/RuntimeErrors.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// One entry of a widths text: "70", "25%", "*" or "2*"; nothing for any other text.
std::optional<ScriptGrid::Width> parseWidth(const QString &entry)
{
    // Number and unit are each optional here, and the branches below sort out the combinations.
    // Spaces are allowed, as in "25 %"; "-5", ".5" and "5px" do not match.
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d+(?:\\.\\d+)?)?\\s*([%*]?)\\s*$"));
    const QRegularExpressionMatch match = form.match(entry);
    if (!match.hasMatch())
        return std::nullopt;
    const QString amount = match.captured(1);
    const QString unit = match.captured(2);
    ScriptGrid::Width width;
    if (unit == u'*') {
        width.kind = ScriptGrid::Width::Star;
        width.amount = amount.isEmpty() ? 1 : amount.toDouble();
    } else if (amount.isEmpty()) {
        // A blank entry means the default width, so a column can be skipped in the list; a "%"
        // without a number is an error.
        return unit.isEmpty() ? std::optional(ScriptGrid::Width{}) : std::nullopt;
    } else {
        width.kind = unit == u'%' ? ScriptGrid::Width::Percent : ScriptGrid::Width::Pixels;
        width.amount = amount.toDouble();
    }
    return width;
}

} // namespace

ScriptGrid::ScriptGrid(QObject *parent) : QAbstractTableModel(parent), m_columns(InitialColumns) {}

void ScriptGrid::checkColumn(int column) const
{
    if (column < 0 || column >= int(m_columns.size()))
        throw OutOfBoundsException("no such grid column");
}

void ScriptGrid::checkCell(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        throw OutOfBoundsException("no such grid row");
    checkColumn(column);
}

void ScriptGrid::setColumnCount(int count)
{
    // Zero columns are allowed, so code that signals a column range must check for an empty list.
    if (count < 0 || count > MaxColumns)
        throw OutOfBoundsException("grid column count out of range");
    const int old = int(m_columns.size());
    if (count == old)
        return;
    if (count > old) {
        // Qt needs the first and last index affected, and the list must change between the begin
        // and end calls. Growing from 3 to 5 announces columns 3 to 4; shrinking from 5 to 3
        // announces the same two. Row texts are not touched, so cells of removed columns show
        // again if the columns return.
        beginInsertColumns({}, old, count - 1);
        m_columns.resize(std::size_t(count));
        endInsertColumns();
    } else {
        beginRemoveColumns({}, count, old - 1);
        m_columns.resize(std::size_t(count));
        endRemoveColumns();
    }
    Q_EMIT layoutSettingsChanged();
}

void ScriptGrid::setHeading(int column, const QString &heading)
{
    // Column -1 sets all headings from one tab-separated text. With three columns, "A\tB" gives
    // "A", "B" and an empty heading; surplus parts are ignored.
    if (column == -1) {
        const QStringList headings = heading.split(u'\t');
        for (int c = 0; c < int(m_columns.size()); ++c)
            m_columns[std::size_t(c)].heading = headings.value(c);
        if (!m_columns.empty())
            Q_EMIT headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
        return;
    }
    checkColumn(column);
    m_columns[std::size_t(column)].heading = heading;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

void ScriptGrid::setColumnWidths(const QString &widths)
{
    const QStringList entries = widths.split(u',');
    // All entries are parsed before any is stored, so one bad entry throws and leaves the old
    // widths in place.
    std::vector<Width> parsed;
    for (const QString &entry : entries) {
        const std::optional<Width> width = parseWidth(entry);
        if (!width)
            throw UnsupportedFormatException("not a column width");
        parsed.push_back(*width);
    }
    // Columns past the end of the list go back to the default width, and surplus entries are
    // dropped, though they must still parse.
    for (std::size_t c = 0; c < m_columns.size(); ++c)
        m_columns[c].width = c < parsed.size() ? parsed[c] : Width{};
    m_widthsText = widths;
    Q_EMIT layoutSettingsChanged();
}

void ScriptGrid::setAlignment(int column, int alignment)
{
    checkColumn(column);
    // The value is stored as given; data() shows any it does not know as left-aligned.
    m_columns[std::size_t(column)].alignment = alignment;
    // Without rows there is no cell to report, and the range would end at row -1.
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, column), index(int(m_rows.size()) - 1, column), {Qt::TextAlignmentRole});
    Q_EMIT layoutSettingsChanged();
}

void ScriptGrid::setAlignOffset(int column, int offset)
{
    checkColumn(column);
    m_columns[std::size_t(column)].offset = offset;
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, column), index(int(m_rows.size()) - 1, column), {AlignOffsetRole});
    Q_EMIT layoutSettingsChanged();
}

void ScriptGrid::addRow(const QString &text)
{
    const int row = int(m_rows.size());
    beginInsertRows({}, row, row);
    // The text goes whole into the first cell, tabs included; the other cells do not exist until
    // setCell makes them.
    m_rows.append(QStringList{text});
    endInsertRows();
}

void ScriptGrid::clearRows()
{
    if (m_rows.isEmpty())
        return;
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void ScriptGrid::setCell(int row, int column, const QString &text)
{
    checkCell(row, column);
    QStringList &cells = m_rows[row];
    // Pads up to the wanted column: a row of one cell asked for column 3 grows to four cells.
    while (cells.size() <= column)
        cells.append(QString());
    cells[column] = text;
    Q_EMIT dataChanged(index(row, column), index(row, column), {Qt::DisplayRole});
}

QString ScriptGrid::cell(int row, int column) const
{
    checkCell(row, column);
    return m_rows.at(row).value(column);
}

QString ScriptGrid::heading(int column) const
{
    checkColumn(column);
    return m_columns[std::size_t(column)].heading;
}

ScriptGrid::Width ScriptGrid::width(int column) const
{
    checkColumn(column);
    return m_columns[std::size_t(column)].width;
}

int ScriptGrid::alignment(int column) const
{
    checkColumn(column);
    return m_columns[std::size_t(column)].alignment;
}

int ScriptGrid::alignOffset(int column) const
{
    checkColumn(column);
    return m_columns[std::size_t(column)].offset;
}

// Pixel and percent columns are served first, and star columns share what is left by weight. For a
// total of 400, "70,25%,*,2*" gives 70 and 100, leaving 230 for three stars: 76 and 153.
QList<int> ScriptGrid::pixelWidths(int total) const
{
    QList<int> widths;
    double fixed = 0, stars = 0;
    for (const Column &column : m_columns) {
        if (column.width.kind == Width::Star) {
            stars += column.width.amount;
            // The zero holds the column's place, so positions in the result match the columns when
            // the second pass fills it in.
            widths.append(0);
            continue;
        }
        const double amount =
            column.width.kind == Width::Percent ? total * column.width.amount / 100.0 : column.width.amount;
        widths.append(int(std::lround(amount)));
        // Adds the rounded width, so the remainder fits the pixels really handed out.
        fixed += widths.back();
    }
    // Fixed columns wider than the total are not shrunk; the star columns then get 0.
    const double left = std::max(0.0, total - fixed);
    for (std::size_t c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].width.kind == Width::Star && stars > 0)
            widths[qsizetype(c)] = int(std::floor(left * m_columns[c].width.amount / stars));
    return widths;
}

int ScriptGrid::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so a valid parent has to report none.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ScriptGrid::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ScriptGrid::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= int(m_columns.size()))
        return {};
    if (role == Qt::DisplayRole)
        return m_rows.at(index.row()).value(index.column());
    if (role == AlignOffsetRole)
        return m_columns[std::size_t(index.column())].offset;
    if (role == Qt::TextAlignmentRole) {
        switch (m_columns[std::size_t(index.column())].alignment) {
        case Centre:
            return QVariant::fromValue(Qt::AlignCenter);
        // Decimal falls back to right alignment here; the column's offset is available separately
        // under AlignOffsetRole.
        case Right:
        case Decimal:
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    return {};
}

QVariant ScriptGrid::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < int(m_columns.size()))
        return m_columns[std::size_t(section)].heading;
    // Everything else, row headers included, gets Qt's default, which numbers sections from 1.
    return QAbstractTableModel::headerData(section, orientation, role);
}
