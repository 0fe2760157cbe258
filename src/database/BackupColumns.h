#pragma once

#include "database/BackupLine.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// What each column of a backup holds. LOTTERIES has the program's columns in the program's
// order: a "string" column holds texts, an "integer" one whole numbers. A drawing table holds
// the texts DRAWDATE and DRAWTIME and the whole numbers N1 to Nk. A whole number is one of
// 32 bits, the width the program reads these columns in, and a text passes StoredText. The
// writer refuses a stored value that a column cannot hold rather than write another one, and
// the reader refuses such a value in a file, so a backup always restores the values it saved.
namespace BackupColumns {

// The longest line, its end included, that a backup writes or reads: a line is a few hundred
// bytes, or a lottery's saved settings; a longer one is no backup.
inline constexpr int MaxLineBytes = 1 << 20;

// The first line of every backup: LOTTERIES created as databases before this version declared
// it, word for word, so that every version reads the files of every other. A restore takes
// the line and creates the table with the program's own statement (Schema::createLotteries),
// which has the same columns in the same order.
QByteArray LotteriesLine();

// The LOTTERIES columns, upper-cased, in the order the program creates them and a backup
// writes their values.
const QList<QByteArray> &Lotteries();
// The position of the LOTTERIES column `name` (upper case).
int LotteriesColumn(const char *name);
bool IsLotteriesText(int column);
inline bool IsDrawingText(int column)
{
    return column < 2;
}

// The line a backup writes to create the drawing table `table` of `numbers` number columns:
// "create table L001 (drawdate text primary key, drawtime text, N1 integer, …)".
QByteArray DrawingTableLine(QByteArrayView table, qint64 numbers);

// Empty when the words after the name of column `column` ("text primary key") are the ones a
// backup writes there, in any case; else what is wrong, for a sentence "… refused: …". A
// restore creates its tables as the program does, so a word a backup never writes (a rule
// that lets a later write overwrite or undo others, another type) would be dropped unseen.
QString LotteriesWordsProblem(int column, QByteArrayView words);
QString DrawingWordsProblem(QByteArrayView table, int column, QByteArrayView words);

// Empty when the text `utf8` can stand in a column of texts; else what is wrong ("holds a
// line break").
QString TextProblem(QByteArrayView utf8);

// Empty when `value` can stand in a column of texts (`text`) or of whole numbers; else what
// is wrong, for a sentence "N1 … holds …": "holds \"abc\", where a whole number belongs".
QString ValueProblem(const BackupLine::Value &value, bool text);

// Empty when the LOTTERIES row whose column c holds the whole number number(c) is a definition
// a lottery can have (DefinitionLimits); else what is wrong, for a sentence "its definition is
// damaged (…)". The main window refuses to use any other, so a backup neither holds nor brings one.
QString DefinitionProblem(const std::function<qint64(int column)> &number);

// Empty when a drawing table of `numberColumns` columns N1 to Nk fits a lottery that draws
// `numbersDrawn` numbers (bonus numbers included): the analyses read every one of them. Else
// what is wrong, for a sentence "the drawing table … has …".
QString FitProblem(qint64 numberColumns, qint64 numbersDrawn);

} // namespace BackupColumns
