#pragma once

class Database;

// Fails the running test when `db` (the program's connection) was left inside a transaction:
// every command ends the transaction it began, so one still open after the test would have
// locked every other connection out. A test that holds one on purpose ends it itself.
// Outside a test function the program stops with the message instead.
void FailIfLeftInTransaction(const Database *db);
