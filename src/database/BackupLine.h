#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// One line of a database backup file, read by its grammar alone: either
//   create table NAME (COLUMN WORD…, COLUMN WORD…, …)
//   insert into NAME values (VALUE, VALUE, …)
// where keywords may be in any case, NAME and COLUMN are plain identifiers, WORD is a type or
// constraint word (letters only), and VALUE is an SQL string literal ('…' with each quote
// doubled) or a whole number. Nothing else parses: no comment, no expression, no second
// statement, so a line that parses can only create a plain table or insert plain values.
struct BackupLine
{
    enum class Kind { CreateTable, Insert };

    struct Value
    {
        bool isText = false;
        QByteArray text; // UTF-8, quotes undoubled
        qint64 number = 0;
    };

    Kind kind = Kind::Insert;
    QByteArray table;
    // CreateTable: each column's name and the words after it ("text primary key").
    QList<QByteArray> columnNames;
    QList<QByteArray> columnWords;
    // Insert: the values in order.
    QList<Value> values;

    // Parses `line` (leading and trailing white space allowed). False with `why` set when the
    // line is not one of the two forms.
    static bool parse(QByteArrayView line, BackupLine &out, QString *why);
};
