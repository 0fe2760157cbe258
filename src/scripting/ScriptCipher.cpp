/*
 * Turns script source into enciphered bytes and back; reading and writing both pass the UTF-8
 * bytes through ScriptCipher. The cipher's state depends on the key and the position, not on the
 * data, which is why a second pass with the same key restores the input.
 */
#include "scripting/ScriptCipher.h"

#include "core/Defaults.h"
#include "core/GlobalModule.h"

#include <QIODevice>

#include <array>
#include <utility>

namespace scriptfiles {

QByteArray ScriptCipher(const QByteArray &data, const QString &key)
{
    std::array<quint8, 256> s{};
    for (int i = 0; i < 256; ++i)
        s[i] = quint8(i);
    const qsizetype keyLength = key.size();
    quint8 j = 0;
    for (int i = 0; i < 256; ++i) {
        // A short key repeats, and only the low byte counts: U+0141 acts as 0x41, the same as "A".
        const quint8 k = keyLength > 0 ? quint8(key.at(i % keyLength).unicode()) : 0;
        j = quint8(j + s[i] + k);
        std::swap(s[i], s[j]);
    }

    QByteArray out(data.size(), Qt::Uninitialized);
    quint8 i = 0;
    j = 0;
    for (qsizetype n = 0; n < data.size(); ++n) {
        i = quint8(i + 1);
        j = quint8(j + s[i]);
        const quint8 before = s[i];
        std::swap(s[i], s[j]);
        const quint8 stream = s[quint8(s[i] + s[j])];
        out[n] = char(quint8(data.at(n)) ^ stream ^ before);
    }
    return out;
}

QString UnkeyedScriptKey()
{
    const QString &key = GlobalModule::settings.ScriptKey;
    return key.isEmpty() ? GlobalModule::DefaultScriptKey() : key;
}

bool ReadEncipheredScript(QIODevice &device, const QString &key, QString &source)
{
    const QByteArray bytes = device.readAll();
    // readAll reports no error itself, so data left over is taken as a failed read, and `source`
    // stays untouched.
    if (!device.atEnd())
        return false;
    source = QString::fromUtf8(ScriptCipher(bytes, key));
    return true;
}

bool WriteEncipheredScript(QIODevice &device, const QString &source, const QString &key)
{
    const QByteArray bytes = ScriptCipher(source.toUtf8(), key);
    return device.write(bytes) == bytes.size();
}

} // namespace scriptfiles
