#pragma once

#include <QString>
#include <QStringList>

class ListShuffler;

// The seeded list shuffler: values typed or pasted as one comma-separated text, returned in a
// random order, one a line.
namespace SeededShuffle {

// The values of `input`: every blank removed (inside values too), then the text cut at each
// comma; empty fields count, line ends stay inside their value.
QStringList Fields(const QString &input);
// The fields shuffled, each followed by "\n"; refused (empty, with `message` set) when there
// are fewer than two fields.
QString Shuffle(const QString &input, ListShuffler &shuffler, QString *message);
// Start is offered once the input holds at least three characters.
bool CanStart(const QString &input);

} // namespace SeededShuffle
