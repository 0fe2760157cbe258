#pragma once

#include "analysis/CellNumbers.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Rows of cell texts, each cell with the number it may hold beside its text, kept packed: the
// texts of every cell in one string, one end offset and one number per cell. A row of a
// per-drawing list takes about a quarter of what a list of strings per row would. Copies
// share the rows until one of them changes (as Qt's containers do), so a worker can read a
// copy while the window keeps its own.
class PackedRows
{
public:
    PackedRows() = default;
    // Rows of texts without numbers, as a small table is written out in code.
    PackedRows(std::initializer_list<QStringList> rows);

    qsizetype size() const { return m_firstCell.size() - 1; }
    bool isEmpty() const { return size() == 0; }
    void clear();
    // Room for `rows` rows of `cells` cells of about `characters` characters in all.
    void reserve(qsizetype rows, qsizetype cells, qsizetype characters);
    // `numbers` holds the cells' numbers in order; a cell past its end holds none.
    void append(const QStringList &texts, const CellNumbers &numbers = {});
    PackedRows &operator<<(const QStringList &texts);

    qsizetype cellCount(qsizetype row) const;
    // The texts of `row`'s cells; empty for a row out of range.
    QStringList texts(qsizetype row) const;
    QStringList first() const { return texts(0); }
    // The text of one cell, empty for a cell out of range.
    QString cell(qsizetype row, qsizetype column) const;
    std::optional<double> number(qsizetype row, qsizetype column) const;
    // The numbers of `row`'s cells, up to its last cell that holds one.
    CellNumbers numbers(qsizetype row) const;
    // Replaces a cell's text and number. It moves the texts of every later cell: for the
    // few cells of a small list that are filled one by one.
    void setCell(qsizetype row, qsizetype column, const QString &text, std::optional<double> number);
    // The rows `rows` in that order (indices in range).
    PackedRows picked(const QList<int> &rows) const;

private:
    qsizetype start(qsizetype cell) const { return cell == 0 ? 0 : m_ends.at(cell - 1); }
    qsizetype cellIndex(qsizetype row, qsizetype column) const;

    QString m_text;                     // every cell's text, row after row
    QList<qsizetype> m_ends;            // by cell: where its text ends in m_text
    QList<qsizetype> m_firstCell{0};    // by row: its first cell; one more, the cell count
    QList<double> m_numbers;            // by cell; valid where m_numbered says so
    QList<bool> m_numbered;
};
