#include "platform/BoundedCalls.h"

#include "platform/Database.h"

#include <sqlite3.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <unordered_map>

namespace BoundedCalls {

namespace {

// A connection of this thread that has none of the program's functions: SQLite's own
// printf, instr, replace, trim, LIKE and GLOB compute the values there.
class PlainSqlite
{
public:
    ~PlainSqlite()
    {
        for (const auto &entry : m_statements)
            sqlite3_finalize(entry.second);
        sqlite3_close_v2(m_db);
    }

    // "select name(?1, …, ?argc)", prepared once; null when it cannot be.
    sqlite3_stmt *call(const char *name, int argc)
    {
        if (!m_db && sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                     nullptr) != SQLITE_OK)
            return nullptr;
        std::string sql = std::string("select ") + name + '(';
        for (int i = 1; i <= argc; ++i)
            sql += (i > 1 ? ", ?" : "?") + std::to_string(i);
        sql += ')';
        sqlite3_stmt *&stmt = m_statements[sql];
        if (!stmt)
            sqlite3_prepare_v2(m_db, sql.c_str(), int(sql.size()), &stmt, nullptr);
        return stmt;
    }
    sqlite3 *handle() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
    std::unordered_map<std::string, sqlite3_stmt *> m_statements;
};

thread_local PlainSqlite t_plain;

// Why the call may not run; null when it may. `bounded`: the connection's call bounds are on.
using Check = const char *(*)(sqlite3_context *ctx, int argc, sqlite3_value **argv, bool bounded);

struct Function
{
    const char *name;
    int argc; // -1: any number
    Check check;
};

struct Registration
{
    Database *owner;
    const Function *function;
};

constexpr const char *kTooBig = "";

qint64 clampedCount(qint64 value)
{
    // As SQLite reads a width or precision given by an argument: cut to an int, sign dropped.
    const int asInt = int(value);
    return asInt == std::numeric_limits<int>::min() ? 0 : std::abs(qint64(asInt));
}

// The widths and precisions of a printf format, added up (each is room the value takes).
qint64 formatRoom(int argc, sqlite3_value **argv)
{
    const auto *format = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    if (!format)
        return 0;
    int next = 1;
    const auto intArgument = [&] {
        return next < argc ? clampedCount(sqlite3_value_int64(argv[next++])) : 0;
    };
    // A width or precision: "*" takes the next argument, else the digits that stand there.
    const auto count = [&](const char *&p) {
        if (*p == '*') {
            ++p;
            return intArgument();
        }
        qint64 n = 0;
        for (; *p >= '0' && *p <= '9'; ++p)
            n = std::min<qint64>(n * 10 + (*p - '0'), std::numeric_limits<int>::max());
        return n;
    };
    qint64 room = 0;
    for (const char *p = format; *p; ++p) {
        if (*p != '%')
            continue;
        ++p;
        while (*p && std::string_view("-+ #!0,").find(*p) != std::string_view::npos)
            ++p;
        room += count(p);
        if (*p == '.')
            room += count(++p);
        while (*p == 'l')
            ++p;
        if (*p == '%' || *p == 'n')
            continue;
        if (!*p || std::string_view("dsgzqQwcouxXfeEGipr").find(*p) == std::string_view::npos)
            break; // SQLite ends the text at a conversion it does not know
        ++next;
    }
    return room;
}

const char *checkFormat(sqlite3_context *ctx, int argc, sqlite3_value **argv, bool)
{
    if (argc < 1)
        return nullptr;
    const int longest = sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1);
    return formatRoom(argc, argv) > longest ? kTooBig : nullptr;
}

const char *checkSearched(sqlite3_context *, int, sqlite3_value **argv, bool bounded)
{
    if (bounded && sqlite3_value_bytes(argv[1]) > MaxSearchBytes)
        return "a script's SQL searches for a text of at most 4,096 bytes (instr, replace)";
    return nullptr;
}

const char *checkTrimmed(sqlite3_context *, int, sqlite3_value **argv, bool bounded)
{
    if (!bounded)
        return nullptr;
    const auto *set = sqlite3_value_text(argv[1]);
    int characters = 0;
    for (const unsigned char *p = set; p && *p; ++p)
        characters += (*p & 0xC0) != 0x80;
    return characters > MaxTrimCharacters
               ? "a script's SQL trims a text of at most 32 characters (trim, ltrim, rtrim)"
               : nullptr;
}

// LIKE and GLOB keep to the pattern length of the connection (SQLITE_LIMIT_LIKE_PATTERN_LENGTH),
// which SQLite checks itself.
const char *checkNothing(sqlite3_context *, int, sqlite3_value **, bool)
{
    return nullptr;
}

constexpr Function kFunctions[] = {
    {"printf", -1, checkFormat},   {"format", -1, checkFormat}, {"instr", 2, checkSearched},
    {"replace", 3, checkSearched}, {"trim", 2, checkTrimmed},   {"ltrim", 2, checkTrimmed},
    {"rtrim", 2, checkTrimmed},    {"like", 2, checkNothing},   {"like", 3, checkNothing},
    {"glob", 2, checkNothing},
};

void passResult(sqlite3_context *ctx, sqlite3_stmt *stmt, int rc)
{
    if (rc == SQLITE_ROW)
        sqlite3_result_value(ctx, sqlite3_column_value(stmt, 0));
    else if (rc == SQLITE_TOOBIG)
        sqlite3_result_error_toobig(ctx);
    else if (rc == SQLITE_NOMEM)
        sqlite3_result_error_nomem(ctx);
    else
        sqlite3_result_error(ctx, sqlite3_errmsg(t_plain.handle()), -1);
}

void boundedCall(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const auto *registration = static_cast<const Registration *>(sqlite3_user_data(ctx));
    Database *owner = registration->owner;
    const Function &function = *registration->function;
    const bool bounded = owner->CallsBounded();
    if (const char *refusal = function.check(ctx, argc, argv, bounded)) {
        if (refusal == kTooBig)
            sqlite3_result_error_toobig(ctx);
        else
            sqlite3_result_error(ctx, refusal, -1);
        return;
    }
    // No Stop reaches into a function: it is heard before one starts.
    if (bounded && owner->AnswerDuringStep()) {
        sqlite3_result_error_code(ctx, SQLITE_INTERRUPT);
        return;
    }
    sqlite3_stmt *stmt = t_plain.call(function.name, argc);
    if (!stmt) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    sqlite3 *plain = t_plain.handle();
    sqlite3 *caller = sqlite3_context_db_handle(ctx);
    // SQLite's printf and replace build their text with the zero byte that ends it, within the
    // length limit: one byte more lets them reach the caller's limit as a value does anywhere
    // else, and the caller refuses a result past its own limit.
    sqlite3_limit(plain, SQLITE_LIMIT_LENGTH, sqlite3_limit(caller, SQLITE_LIMIT_LENGTH, -1) + 1);
    sqlite3_limit(plain, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, sqlite3_limit(caller, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1));
    int rc = SQLITE_OK;
    for (int i = 0; i < argc && rc == SQLITE_OK; ++i)
        rc = sqlite3_bind_value(stmt, i + 1, argv[i]);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(stmt);
    // SQLite's printf gives NULL for a result past the length limit (its arguments together,
    // each within it), as it does otherwise only for a NULL format.
    if (rc == SQLITE_ROW && function.check == checkFormat && sqlite3_column_type(stmt, 0) == SQLITE_NULL &&
        sqlite3_value_type(argv[0]) != SQLITE_NULL)
        rc = SQLITE_TOOBIG;
    passResult(ctx, stmt, rc);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
}

} // namespace

bool Register(sqlite3 *db, Database *owner)
{
    bool registered = true;
    for (const Function &function : kFunctions)
        registered = sqlite3_create_function_v2(
                         db, function.name, function.argc, SQLITE_UTF8 | SQLITE_INNOCUOUS,
                         new Registration{owner, &function}, &boundedCall, nullptr, nullptr,
                         [](void *registration) { delete static_cast<Registration *>(registration); }) ==
                         SQLITE_OK &&
                     registered;
    return registered;
}

} // namespace BoundedCalls
