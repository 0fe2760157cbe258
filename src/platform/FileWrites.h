#pragma once

#include <QByteArray>
#include <QString>

class QFileDevice;
class QSaveFile;

// Writes that say why they failed. A file device forgets the system's reason when a write
// stored part of its bytes before the disk filled up (its error text then reads "Unknown
// error"); these keep it ("No space left on device").

// Writes `bytes` whole to `file`: empty when it did, else the reason.
QString WriteAll(QFileDevice &file, const QByteArray &bytes);

// Commits `file`, written in full: empty when the file was stored, else the reason. The
// bytes it still buffers are flushed first, where a full disk shows itself; then the commit
// syncs and renames.
QString CommitSaveFile(QSaveFile &file);
