// The preferences file "quorvan8.prf" and its sibling download flags file "quorvan8.dlf".
// The bytes before the first NUL are the preferences, the bytes after it (when there is
// one) the download flags. Preferences that begin with the header line are the file as it
// stands; otherwise their lines are plain "key:value" settings that are scrambled and put
// under the header here, so that the values themselves are what varies.
//
// What was read is written back and read again: the settings must survive the round trip.

#include "FuzzFiles.h"
#include "FuzzInput.h"

#include "core/GlobalModule.h"
#include "core/Preferences.h"
#include "platform/Locations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// The preferences file's settings in plain text, or the flags file as it is.
QStringList plainLines(const QString &path, bool scrambled)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        lines << (scrambled && !lines.isEmpty() ? GlobalModule::Decrypt(line) : line);
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QTemporaryDir &root = FuzzFiles::scratch();
    static const bool ready = [] {
        Locations::setTestRoots(root.path(), root.path(), root.path());
        return QDir().mkpath(QFileInfo(GlobalModule::PrefFilePath()).path());
    }();
    if (!ready)
        __builtin_trap();
    const QString prefPath = GlobalModule::PrefFilePath();
    const QString flagsPath = QFileInfo(prefPath).dir().filePath(QStringLiteral("quorvan8.dlf"));

    const QByteArray input = FuzzInput::bytes(data, size);
    const qsizetype nul = input.indexOf('\0');
    QByteArray prefs = nul < 0 ? input : input.left(nul);
    const QByteArray header = "Quorvane v8 Preferences File\n";
    if (!prefs.startsWith(header)) {
        QByteArray scrambled = header;
        for (const QString &line : QString::fromUtf8(prefs).split(QLatin1Char('\n')))
            scrambled += GlobalModule::Encrypt(line).toUtf8() + '\n';
        prefs = scrambled;
    }
    FuzzFiles::writeFile(prefPath, prefs);
    if (nul >= 0)
        FuzzFiles::writeFile(flagsPath, input.mid(nul + 1));
    else
        QFile::remove(flagsPath);

    GlobalModule::settings = Settings();
    GlobalModule::DataMap.fill(false);
    GlobalModule::PrefsLoaded = false;
    GlobalModule::ReadPrefFile();
    if (!GlobalModule::PrefsLoaded)
        return 0;
    GlobalModule::WritePrefFile();
    const QStringList written = plainLines(prefPath, true);
    const QStringList flags = plainLines(flagsPath, false);

    GlobalModule::settings = Settings();
    GlobalModule::DataMap.fill(false);
    GlobalModule::ReadPrefFile();
    GlobalModule::WritePrefFile();
    if (plainLines(prefPath, true) != written || plainLines(flagsPath, false) != flags)
        __builtin_trap();
    return 0;
}
