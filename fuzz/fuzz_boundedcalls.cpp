// Any arguments through the program's bounded SQL functions (printf and format read a format
// of any text, with widths and precisions given in it or by arguments): the call ends, with a
// value or a failure, and a value printf makes is never longer than the longest value the
// connection takes.

#include "FuzzInput.h"

#include "platform/Database.h"

#include <QTemporaryDir>

namespace {

constexpr int kLongest = 4096;

Database &database()
{
    static QTemporaryDir dir;
    static Database db;
    if (!db.IsConnected()) {
        db.Connect(dir.filePath(QStringLiteral("fuzz.rsd")));
        db.SetLengthLimit(kLongest);
        db.SetPatternLimit(50);
        db.SetCallBounds(true);
    }
    return db;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static const char *const calls[] = {"printf", "format", "instr", "replace", "trim",
                                        "ltrim",  "rtrim",  "like",  "glob"};
    static const int arities[] = {-1, -1, 2, 3, 2, 2, 2, 2, 2};
    const int which = data[0] % 9;
    // The text after the first byte, cut at each NUL byte into arguments; an argument that reads
    // as a whole number goes in as one, so widths given by "*" take it.
    QVariantList values;
    for (const QByteArray &part : FuzzInput::bytes(data + 1, size - 1).split('\0')) {
        bool number = false;
        const qint64 n = part.toLongLong(&number);
        values << (number ? QVariant(n) : QVariant(QString::fromUtf8(part)));
    }
    if (arities[which] > 0)
        values.resize(arities[which]);
    QStringList marks;
    for (qsizetype i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    const QString sql = QStringLiteral("select %1(%2)").arg(QLatin1String(calls[which]), marks.join(u','));
    const auto rs = database().SQLSelect(sql, values);
    if (rs && which < 2 && !rs->atEnd() && rs->IdxField(1).toString().toUtf8().size() > kLongest)
        __builtin_trap();
    return 0;
}
