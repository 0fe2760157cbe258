#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class Database;

// A lottery's whole drawing table read once, oldest drawing first: each drawing's DRAWDATE
// text as stored and its numbers N1 … Nk. Every analysis of a run answers from this one
// read instead of reading the table again for each number.
struct DrawingHistory
{
    static constexpr int Missing = -1; // a number column left empty

    QStringList dates;
    int columns = 0;
    QVector<int> values; // drawing by drawing, `columns` values each

    int count() const { return int(dates.size()); }
    // Column `column` (1 for N1) of drawing `index` (0 for the oldest).
    int value(int index, int column) const { return values.at(index * columns + column - 1); }
    // The numbers of columns `first` to `last` of drawing `index`, in column order, in plain
    // decimal joined by "-" ("3-17-22"; one column gives a bare "7"); an empty column gives
    // an empty field.
    QString setText(int index, int first, int last) const;

    // Reads DRAWDATE and N1 … N`columns` of every row of `table` in DRAWDATE order. Nothing,
    // with the reason in `error`, when the table name is not valid, the table cannot be read
    // or lacks one of the columns.
    static std::optional<DrawingHistory> Read(Database &db, const QString &table, int columns,
                                              QString *error);
};
