// A lottery's note file and link file of any bytes, and a note typed over them: the bytes
// before the first NUL are the note file, those up to the second NUL the link file (none
// without it), the rest the text in the note area. The typed text is then saved twice in
// the "APPEND" way.

#include "FuzzFiles.h"
#include "FuzzInput.h"

#include "main/NotesStore.h"
#include "platform/Locations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        __builtin_trap();
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static NotesStore *store = [] {
        const QTemporaryDir &root = FuzzFiles::scratch();
        Locations::setTestRoots(root.path(), root.path(), root.path());
        auto *made = new NotesStore(QStringLiteral("L001"));
        if (!QDir().mkpath(QFileInfo(made->noteFile()).path()) ||
            !QDir().mkpath(QFileInfo(made->linkFile()).path()))
            __builtin_trap();
        return made;
    }();

    const QByteArray input = FuzzInput::bytes(data, size);
    const qsizetype first = input.indexOf('\0');
    const qsizetype second = first < 0 ? -1 : input.indexOf('\0', first + 1);
    const QByteArray note = first < 0 ? input : input.left(first);
    FuzzFiles::writeFile(store->noteFile(), note);
    if (first >= 0)
        FuzzFiles::writeFile(store->linkFile(),
                             second < 0 ? input.mid(first + 1) : input.mid(first + 1, second - first - 1));
    else
        QFile::remove(store->linkFile());
    const QString typed = second < 0 ? QString() : QString::fromUtf8(input.mid(second + 1));

    const QString link = store->readLink();
    if (link.toUtf8().size() > NotesStore::LinkSizeLimit || link.contains(QLatin1Char('\n')))
        __builtin_trap();
    NotesStore::pageAddress(link);

    const std::optional<QString> shown = store->readNote();
    // Every note is read whole, whatever its bytes.
    if (!shown || !store->errorString().isEmpty() || *shown != QString::fromUtf8(note))
        __builtin_trap();
    // What is stored stays as it was, and the same text saved again adds nothing.
    if (!store->appendNote(typed))
        __builtin_trap();
    const QByteArray once = readFile(store->noteFile());
    if (!once.startsWith(note))
        __builtin_trap();
    if (!store->appendNote(typed) || readFile(store->noteFile()) != once)
        __builtin_trap();
    return 0;
}
