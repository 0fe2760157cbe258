#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// Enciphered script files (".ebas"): the UTF-8 bytes of a script's source passed through the
// program's own stream cipher, raw, with no header, length or check value. The same routine
// enciphers and deciphers. A keyed file takes the key the user types; an unkeyed file takes
// the key of the ScriptKey setting, so every copy with the default setting reads the files of
// every other. Enciphering only hides a script's text from casual reading: it protects nothing.
namespace scriptfiles {

// RC4 with one change: every output byte is also XORed with S[i] as it was before the swap,
// so files of a standard RC4 cannot be read here nor ours there. Each key character counts by
// its code modulo 256; an empty key counts as a key of zeros.
QByteArray ScriptCipher(const QByteArray &data, const QString &key);

// The key of unkeyed files: the ScriptKey setting, or its default when the setting is empty.
QString UnkeyedScriptKey();

// Reads a whole enciphered file and returns its deciphered source. A wrong key is not detected:
// it gives the wrong text. Returns false when the device cannot be read.
bool ReadEncipheredScript(QIODevice &device, const QString &key, QString &source);
// Writes `source` enciphered; false when not every byte was written.
bool WriteEncipheredScript(QIODevice &device, const QString &source, const QString &key);

} // namespace scriptfiles
