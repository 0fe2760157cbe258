// Enciphered script files: any bytes are read with the unkeyed key and with a short user key;
// enciphering the text read gives the file back whenever the bytes deciphered to valid UTF-8.

#include "scripting/ScriptCipher.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QString &key : {scriptfiles::UnkeyedScriptKey(), QStringLiteral("k3Y!")}) {
        QBuffer buffer;
        buffer.setData(file);
        buffer.open(QIODevice::ReadOnly);
        QString source;
        if (!scriptfiles::ReadEncipheredScript(buffer, key, source))
            __builtin_trap();
        const QByteArray plain = scriptfiles::ScriptCipher(file, key);
        if (plain.size() != file.size() || scriptfiles::ScriptCipher(plain, key) != file)
            __builtin_trap();
        if (source.toUtf8() == plain) {
            QByteArray again;
            QBuffer out(&again);
            out.open(QIODevice::WriteOnly);
            if (!scriptfiles::WriteEncipheredScript(out, source, key) || again != file)
                __builtin_trap();
        }
    }
    return 0;
}
