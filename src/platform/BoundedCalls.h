#pragma once

struct sqlite3;
class Database;

// SQLite's printf, format, instr, replace, trim, ltrim, rtrim, LIKE and GLOB can hold one step
// of a statement for seconds (a width of two thousand million characters, a long needle
// searched byte by byte, a long set of characters to trim, a pattern tried at every place of a
// long text) and no Stop reaches into a function. For a script's statements the program
// registers its own functions under these names on the connection (Database::SetCallBounds
// does, at the first): each refuses arguments past the bounds in force on the connection, lets
// the connection answer its user before it runs (see Database::AnswerDuringStep), and has
// SQLite's own function compute the value on a private connection of the thread, so the
// results stay SQLite's to the byte. (They are not marked deterministic: SQLite would then
// compute a call of constant arguments ahead of the row and copy its value, holding it twice.)
// They cost each call a second statement and lose SQLite's use of an index for LIKE and GLOB,
// so the program's own statements never meet them: a connection that has never run a script's
// statement has none, and one that has gets SQLite's back when the run ends
// (Database::RestoreSQLiteFunctions).
namespace BoundedCalls {

// printf's and format's widths and precisions add up to at most the longest value the
// connection makes (SQLITE_LIMIT_LENGTH); the value could not be made. While
// Database::SetCallBounds is on, also:
constexpr int MaxSearchBytes = 4096;  // the text instr looks for, and the text replace replaces
constexpr int MaxTrimCharacters = 32; // the characters trim, ltrim and rtrim take off

// False when one cannot be registered (another statement of the connection is running).
bool Register(sqlite3 *db, Database *owner);

} // namespace BoundedCalls
