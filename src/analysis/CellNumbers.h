#pragma once

#include <QList>
#include <QLocale>
#include <QStringList>

#include <optional>

// The numbers the cells of one row hold beside the texts they show, cell by cell, as their
// producer computed them: what an export writes, whatever form the text takes. A cell past
// the end or without one holds no number of its own.
using CellNumbers = QList<std::optional<double>>;

// The number of cell `column` in `numbers`, or none.
inline std::optional<double> CellNumberAt(const CellNumbers &numbers, qsizetype column)
{
    return column >= 0 && column < numbers.size() ? numbers.at(column) : std::nullopt;
}

// One row of a list as it is built: the cells' texts and, beside them, their numbers.
struct CellRow
{
    QStringList texts;
    CellNumbers numbers;

    void addText(const QString &text);
    void addWhole(qint64 value);
    // `value` written in `picture` (see Format) holding the number the text shows, rounded as
    // the picture rounds it; an empty cell when `value` is not a finite number.
    void addPicture(double value, const char *picture, const QLocale &locale = QLocale());
    void append(const CellRow &cells);
};

// Rows of a list as they are built: the rows' texts and, beside them, their cells' numbers.
struct CellRows
{
    QList<QStringList> texts;
    QList<CellNumbers> numbers;

    qsizetype size() const { return texts.size(); }
    void append(CellRow row);
};
