/*
 * Checks that enciphered scripts survive a write and a read through in-memory devices, and that
 * the cipher behind them gives other bytes than standard RC4. Two helpers wrap the writer and
 * reader so that tests can work on plain byte arrays and strings, while a local RC4 serves as the
 * reference for comparison. The key for unkeyed scripts comes from global settings, which are
 * shared state, so they are reset before each test.
 */
#include "core/Defaults.h"
#include "core/GlobalModule.h"
#include "scripting/ScriptCipher.h"

#include <QBuffer>
#include <QTest>

#include <array>
#include <utility>

using namespace scriptfiles;

namespace {

// The published RC4, to show that our files are not RC4 files.
QByteArray standardRc4(const QByteArray &data, const QByteArray &key)
{
    // The state starts as the identity permutation and is only ever changed by swaps, so it stays
    // a permutation of 0 to 255.
    std::array<quint8, 256> s{};
    for (int i = 0; i < 256; ++i)
        s[i] = quint8(i);
    quint8 j = 0;
    for (int i = 0; i < 256; ++i) {
        // The key must not be empty, since its size is the divisor here. Sums wrap modulo 256
        // through the cast.
        j = quint8(j + s[i] + quint8(key.at(i % key.size())));
        std::swap(s[i], s[j]);
    }
    QByteArray out(data.size(), '\0');
    quint8 i = 0;
    j = 0;
    for (qsizetype n = 0; n < data.size(); ++n) {
        i = quint8(i + 1);
        j = quint8(j + s[i]);
        std::swap(s[i], s[j]);
        // The sum of two state bytes is an int of up to 510, so the cast is what keeps the index
        // inside the table: 200 + 100 gives 44.
        out[n] = char(quint8(data.at(n)) ^ s[quint8(s[i] + s[j])]);
    }
    return out;
}

QByteArray written(const QString &source, const QString &key)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // QVERIFY returns without a value and so cannot be used in a function with a result; a failure
    // here ends the whole run instead.
    if (!WriteEncipheredScript(buffer, source, key))
        qFatal("an enciphered script could not be written to memory");
    return bytes;
}

QString readBack(const QByteArray &bytes, const QString &key)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QString source;
    if (!ReadEncipheredScript(buffer, key, source))
        qFatal("an enciphered script could not be read from memory");
    return source;
}

} // namespace

class TestScriptFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so a ScriptKey changed by
    // one test does not leak into the next.
    void init()
    {
        GlobalModule::settings = Settings{};
        GlobalModule::ApplyDefaults();
    }

    void encipheredRoundTrip_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("keyed");
        const QString script = QStringLiteral("Dim n As Integer\nFor n = 1 To 3\n  Print Str(n)\nNext\n");
        QTest::newRow("keyed") << script << true;
        QTest::newRow("unkeyed") << script << false;
        QTest::newRow("keyed, non-ASCII text") << QStringLiteral("Print \"Größe ½ €\"\r\n") << true;
        QTest::newRow("unkeyed, empty") << QString() << false;
    }
    void encipheredRoundTrip()
    {
        QFETCH(QString, source);
        QFETCH(bool, keyed);
        const QString key = keyed ? QStringLiteral("k3Y!") : UnkeyedScriptKey();
        const QByteArray file = written(source, key);
        // The file is exactly as long as the UTF-8 text, which leaves no room for a header or a
        // key check.
        QCOMPARE(file.size(), source.toUtf8().size());
        QCOMPARE(written(source, key), file);
        // Empty text is left out because an empty array is contained in any array, and any key
        // would read it back as equal.
        if (!source.isEmpty()) {
            QVERIFY(!file.contains(source.toUtf8()));
            // A wrong key still has to read without an error, as readBack aborts otherwise; only
            // the text differs.
            QVERIFY(readBack(file, QStringLiteral("other")) != source);
        }
        QCOMPARE(readBack(file, key), source);
    }

    void differsFromStandardRc4()
    {
        // The reference is right: the published test vector.
        QCOMPARE(standardRc4("Plaintext", "Key").toHex(), QByteArray("bbf316e8d940af0ad3"));
        const QByteArray data("Print \"Hello\"\nPrint \"World\"\n");
        for (const char *key : {"Key", "Secret", "1"}) {
            const QByteArray ours = ScriptCipher(data, QString::fromLatin1(key));
            const QByteArray standard = standardRc4(data, key);
            QCOMPARE(ours.size(), standard.size());
            QVERIFY2(ours != standard, key);
            QVERIFY(ScriptCipher(standard, QString::fromLatin1(key)) != data);
        }
        // A fixed vector: files written by any earlier copy keep loading.
        QCOMPARE(ScriptCipher("Plaintext", QStringLiteral("Key")).toHex(), QByteArray("88778b28115d074020"));
    }

    void keysAlike_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // 0x141 and 0x242 reduce to 0x41 and 0x42, the codes of A and B.
        QTest::newRow("codes agree modulo 256")
            << QStringLiteral("AB") << (QString(QChar(0x141)) + QChar(0x242));
        QTest::newRow("repetitions agree") << QStringLiteral("ab") << QStringLiteral("abab");
    }
    void keysAlike()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        const QByteArray data("Print 1\n");
        QCOMPARE(ScriptCipher(data, first), ScriptCipher(data, second));
        // An extra character must change the result, so a cipher that ignored its key would fail
        // here.
        QVERIFY(ScriptCipher(data, first) != ScriptCipher(data, first + QLatin1Char('x')));
    }

    void unkeyedKeyIsASetting()
    {
        QCOMPARE(GlobalModule::settings.ScriptKey, GlobalModule::DefaultScriptKey());
        QVERIFY(!GlobalModule::DefaultScriptKey().isEmpty());
        for (QChar c : GlobalModule::DefaultScriptKey())
            QVERIFY(c.isDigit());
        const QString source = QStringLiteral("Print \"shared\"\n");
        const QByteArray shipped = written(source, UnkeyedScriptKey());

        GlobalModule::settings.ScriptKey = QStringLiteral("mine");
        QCOMPARE(UnkeyedScriptKey(), QStringLiteral("mine"));
        QVERIFY(written(source, UnkeyedScriptKey()) != shipped);

        GlobalModule::settings.ScriptKey.clear();
        // With the setting cleared, the key must fall back to one that opens what was written
        // under the defaults.
        QCOMPARE(readBack(shipped, UnkeyedScriptKey()), source);
    }

    void unwritableDeviceFails()
    {
        // The buffer is never opened, so the writer has to report failure through its result.
        QBuffer closed;
        QVERIFY(!WriteEncipheredScript(closed, QStringLiteral("x"), QStringLiteral("k")));
    }
};

QTEST_GUILESS_MAIN(TestScriptFiles)
#include "tst_scriptfiles.moc"
