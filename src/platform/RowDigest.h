#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantList>

struct sqlite3;
class Database;

// A digest of rows as SQLite holds them, for telling whether what was read once is still
// there: each row and each value goes in with its storage class, and a text or binary value
// with its length, so no two different contents read alike by their layout. It is taken in
// 64-bit words by two lanes of 64 bits, each step of which is one-to-one in the lane and in the
// word it takes: one word changed in place (a whole number, a fraction, eight bytes of a text)
// always changes the digest, and any other change leaves both lanes equal only by a chance of
// the order of one in 2^128. It is no defence against a collision made on purpose, and is not
// used as one: it only saves reading work whose result would come out the same.
//
// The digest is taken inside SQLite, as an aggregate over the rows, which costs about half of
// reading the same rows out through a statement.
namespace RowDigest {

// Registers the aggregate on a connection. Marked direct-only: no trigger or view can call it.
bool Register(sqlite3 *db);

// The digest of the rows `select` gives in its order, run with `values` (16 bytes); empty,
// with `db`'s error set, when they cannot be read.
QByteArray Of(Database &db, const QString &select, const QVariantList &values = {});

} // namespace RowDigest
