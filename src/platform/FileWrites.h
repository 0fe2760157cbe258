#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <initializer_list>

class QFileDevice;
class QIODevice;
class QSaveFile;

// Writes that say why they failed. A file device forgets the system's reason when a write
// stored part of its bytes before the disk filled up (its error text then reads "Unknown
// error"); these keep it ("No space left on device").

// Writes `bytes` whole to `device`: empty when it did, else the reason.
QString WriteAll(QIODevice &device, QByteArrayView bytes);
// Copies what is left to read of `source` into `target`, a megabyte at a time: empty when all
// of it was written, else the reason (of the read or of the write).
QString CopyAll(QIODevice &source, QIODevice &target);

// Commits `file`, written in full: empty when the file was stored, else the reason. The
// bytes it still buffers are flushed first, where a full disk shows itself; then the commit
// syncs and renames. In a Worker's job a stop asked before the commit cancels it instead
// (StopSignal is thrown, the old file kept whole); a stop asked once it has begun leaves it
// to end, and the job counts as having committed (StopToken::beginCommit).
QString CommitSaveFile(QSaveFile &file);

// For tests of a Stop around a commit: `observer` runs on the writing thread at every
// CommitSaveFile, once just before the commit's point of no return (`committed` false) and
// once the file is in place (`committed` true). An empty observer removes it.
using CommitObserver = std::function<void(bool committed)>;
void SetCommitObserver(CommitObserver observer);

// Replaces the file at `path` whole with `bytes`, through a temporary file, so a failed write
// leaves the previous file as it was and never a part of the new one. Empty when the file
// was stored, else the reason.
QString SaveWhole(const QString &path, const QByteArray &bytes);
// The same with `parts` written one after the other, so a large text and its last line end
// need not be joined in memory first.
QString SaveWhole(const QString &path, std::initializer_list<QByteArrayView> parts);

// Appends `parts` to the file at `path` as one replacement of the file: its present content
// and the parts go to a temporary file, which then takes the file's place. A failed or
// interrupted append leaves the file as it was, never with a part of the new text at its
// end. A file not there yet is made. Empty when the file was stored, else the reason.
QString AppendWhole(const QString &path, std::initializer_list<QByteArrayView> parts);

// SaveWhole and AppendWhole with what `write` puts into the file (empty when it did, else
// the reason) in place of parts: for content too large to hold in memory.
using ContentWriter = std::function<QString(QIODevice &)>;
QString SaveWholeFrom(const QString &path, const ContentWriter &write);
QString AppendWholeFrom(const QString &path, const ContentWriter &write);

// Removes the file at `path` and what a killed save of it left beside it (the temporary
// "name.XXXXXX" files a save writes before it renames), so a dump cut short leaves nothing
// behind once this runs.
void RemoveWithLeftovers(const QString &path);
