#pragma once

#include <QString>

// Deleting the program's database file so that the next start creates it anew. Only the file
// and its "-wal" and "-shm" companions go: a companion left beside a new file could be read
// into it at the next start. The caller closes its connection first.
namespace DatabaseDeletion {

struct Outcome
{
    bool deleted = false; // the database file is gone (or was never there)
    QString error;        // what could not be removed, and why; empty when everything went
};

Outcome Delete(const QString &path);

} // namespace DatabaseDeletion
