/*
 * Folds the rows of a query into 16 bytes inside SQLite. Of() prepares the select once to learn
 * its column names, then wraps it in a call of the aggregate that Register() must already have put
 * on that connection. SQLite runs addRow for each row and result at the end, both working on the
 * same two lanes, so the digest depends on the order of rows and columns.
 */
#include "platform/RowDigest.h"

#include "platform/Database.h"

#include <QStringList>

#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <cstring>

namespace RowDigest {

namespace {

constexpr char kFunction[] = "qv_rowdigest";

struct Lanes
{
    std::uint64_t a;
    std::uint64_t b;

    // Each lane: the word mixed in, then an odd multiplier and a shift or rotation, every step
    // one-to-one.
    void add(std::uint64_t word)
    {
        a = (a ^ word) * 0x9E3779B97F4A7C15ull;
        a ^= a >> 29;
        b = (b + word) * 0xC2B2AE3D27D4EB4Full;
        b = std::rotl(b, 27);
    }
    void addBytes(const unsigned char *bytes, int size)
    {
        add(std::uint64_t(size));
        for (int at = 0; at < size; at += 8) {
            std::uint64_t word = 0;
            // The last word may be partial and keeps zeros above its bytes: 11 bytes make one word
            // of 8 and one of 3. The length added first tells that padding from real zero bytes.
            // Words are in the machine's byte order.
            std::memcpy(&word, bytes + at, std::size_t(std::min(8, size - at)));
            add(word);
        }
    }
    void addValue(sqlite3_value *value)
    {
        const int kind = sqlite3_value_type(value);
        // The storage class goes in first, so the integer 1 and the fraction 1.0 differ.
        add(std::uint64_t(kind));
        switch (kind) {
        case SQLITE_INTEGER:
            add(std::uint64_t(sqlite3_value_int64(value)));
            break;
        case SQLITE_FLOAT:
            add(std::bit_cast<std::uint64_t>(sqlite3_value_double(value)));
            break;
        case SQLITE_TEXT: {
            // Fetched before the size, as this call may convert the text to UTF-8.
            const unsigned char *text = sqlite3_value_text(value);
            addBytes(text, sqlite3_value_bytes(value));
            break;
        }
        case SQLITE_BLOB: {
            const auto *bytes = static_cast<const unsigned char *>(sqlite3_value_blob(value));
            addBytes(bytes, sqlite3_value_bytes(value));
            break;
        }
        default: // NULL: its kind alone
            break;
        }
    }
};

// SQLite hands the lanes over zeroed at a group's first row.
void addRow(sqlite3_context *context, int count, sqlite3_value **values)
{
    auto *lanes = static_cast<Lanes *>(sqlite3_aggregate_context(context, sizeof(Lanes)));
    if (!lanes) {
        sqlite3_result_error_nomem(context);
        return;
    }
    lanes->add(0x526f77ull + std::uint64_t(count)); // a row begins
    for (int i = 0; i < count; ++i)
        lanes->addValue(values[i]);
}

void result(sqlite3_context *context)
{
    // Size 0 allocates nothing: without any row the pointer is null and the digest is 16 zero
    // bytes, not the empty array that Of() returns on failure.
    const auto *lanes = static_cast<const Lanes *>(sqlite3_aggregate_context(context, 0));
    const Lanes none{0, 0};
    const Lanes &digest = lanes ? *lanes : none;
    const std::uint64_t words[2] = {digest.a, digest.b};
    sqlite3_result_blob(context, words, sizeof words, SQLITE_TRANSIENT);
}

} // namespace

bool Register(sqlite3 *db)
{
    return sqlite3_create_function_v2(db, kFunction, -1,
                                      SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, nullptr,
                                      nullptr, &addRow, &result, nullptr) == SQLITE_OK;
}

QByteArray Of(Database &db, const QString &select, const QVariantList &values)
{
    // The columns by their names in the select: the aggregate takes each as an argument.
    QStringList columns;
    {
        const std::unique_ptr<Statement> inner = Statement::Prepare(db, select);
        if (!inner)
            return {};
        // A quote inside a name is doubled: a"b becomes "a""b".
        for (int c = 0; c < inner->ColumnCount(); ++c)
            columns << u'"' + inner->ColumnName(c).replace(u'"', QStringLiteral("\"\"")) + u'"';
    }
    // One arg() call fills all three places in a single pass, so a "%1" inside the select stays
    // untouched.
    const std::unique_ptr<Statement> digest =
        Statement::Prepare(db, QStringLiteral("select %1(%2) from (%3)")
                                   .arg(QLatin1StringView(kFunction), columns.join(u','), select));
    if (!digest)
        return {};
    for (int i = 0; i < values.size(); ++i) {
        if (!digest->Bind(i + 1, values.at(i)))
            return {};
    }
    if (digest->Next() != Statement::Step::Row)
        return {};
    return digest->Utf8(0).toByteArray();
}

} // namespace RowDigest
