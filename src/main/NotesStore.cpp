#include "main/NotesStore.h"

#include "core/SeedFields.h"
#include "platform/Database.h"
#include "platform/FileWrites.h"
#include "platform/Locations.h"
#include "platform/UserFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace {

QString fileIn(const QString &folder, const QString &table)
{
    return QDir(QDir(Locations::dataFolder()).filePath(folder)).filePath(table + QStringLiteral(".txt"));
}

// The text with every line end made "\n", so that a note saved elsewhere with "\r\n" still
// matches what the note area shows.
QString withPlainLineEnds(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// The whole of `file`, opened for reading, into `bytes`; else the message that says why not.
QString readWhole(QFile &file, QByteArray &bytes)
{
    QString reason;
    if (!SeedFields::ReadAll(file, bytes, reason))
        return QStringLiteral("\"%1\" could not be read (%2).")
            .arg(QDir::toNativeSeparators(file.fileName()), reason);
    return {};
}

} // namespace

NotesStore::NotesStore(const QString &table)
{
    // The table name becomes a file name: only a name that could be one of our tables can
    // neither leave the folder nor name a device or a hidden file.
    if (!Database::IsValidTableName(table)) {
        m_error = Database::TableNameError(table);
        return;
    }
    m_noteFile = fileIn(QStringLiteral("Notes"), table);
    m_linkFile = fileIn(QStringLiteral("Hyperlinks"), table);
}

bool NotesStore::hasNote() const
{
    return isValid() && QFileInfo::exists(m_noteFile);
}

qint64 NotesStore::noteSize() const
{
    return hasNote() ? QFileInfo(m_noteFile).size() : 0;
}

NotesStore::AreaFit NotesStore::FitInArea(qint64 bytes, qint64 availableBytes)
{
    if (bytes <= LargeNoteBytes)
        return AreaFit::Ordinary;
    if (availableBytes >= 0 && bytes > availableBytes / AreaBytesPerNoteByte)
        return AreaFit::BeyondMemory;
    return AreaFit::Large;
}

std::optional<QString> NotesStore::readNote()
{
    QByteArray stored;
    if (!hasNote() || !readStored(stored))
        return std::nullopt;
    return QString::fromUtf8(stored);
}

// The note file's bytes; false with the error set when it cannot be read.
bool NotesStore::readStored(QByteArray &stored)
{
    QFile file(m_noteFile);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("\"%1\" could not be read (%2).")
                      .arg(QDir::toNativeSeparators(m_noteFile), file.errorString());
        return false;
    }
    m_error = readWhole(file, stored);
    return m_error.isEmpty();
}

bool NotesStore::writeNote(const QString &text)
{
    return isValid() && replace(m_noteFile, text.toUtf8());
}

bool NotesStore::appendNote(const QString &text)
{
    if (!isValid())
        return false;
    QByteArray stored;
    if (hasNote() && !readStored(stored))
        return false;
    const QString storedText = withPlainLineEnds(QString::fromUtf8(stored));
    const QString shown = withPlainLineEnds(text);
    QString addition;
    if (shown.startsWith(storedText))
        addition = shown.mid(storedText.size());
    else if (!storedText.endsWith(shown))
        addition = text;
    // A stored note that ends in a lone CR would join an addition's first LF into one line
    // end, losing a line the note area shows; a CR of its own keeps them apart.
    if (stored.endsWith('\r') && addition.startsWith(u'\n'))
        addition.prepend(u'\r');
    // The stored bytes stay exactly as they were; the whole file is written anew so that a
    // failed write cannot leave half an addition behind.
    return replace(m_noteFile, stored + addition.toUtf8());
}

bool NotesStore::deleteNote()
{
    if (!hasNote())
        return false;
    QFile file(m_noteFile);
    if (!file.remove()) {
        m_error = QStringLiteral("\"%1\" could not be deleted (%2).")
                      .arg(QDir::toNativeSeparators(m_noteFile), file.errorString());
        return false;
    }
    m_error.clear();
    return true;
}

QString NotesStore::readLink() const
{
    if (!isValid())
        return {};
    QFile file(m_linkFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Enough for the longest link and its line end, and one byte more to tell a longer one.
    QByteArray line = file.readLine(LinkSizeLimit + 3);
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    if (line.size() > LinkSizeLimit)
        return {};
    return QString::fromUtf8(line);
}

bool NotesStore::writeLink(const QString &link)
{
    return isValid() && replace(m_linkFile, link.toUtf8() + '\n');
}

QUrl NotesStore::pageAddress(const QString &link)
{
    QString address = link.trimmed();
    if (!address.contains(QStringLiteral("://")))
        address.prepend(QStringLiteral("http://"));
    const QUrl url(address);
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}

std::optional<QString> NotesStore::ReadDropped(const QString &path, QString *error)
{
    QString whyNot;
    const std::unique_ptr<QFile> file = OpenUserFile(path, &whyNot);
    if (!file) {
        *error = UserFileRefusal(path, whyNot);
        return std::nullopt;
    }
    QByteArray bytes;
    *error = readWhole(*file, bytes);
    if (!error->isEmpty())
        return std::nullopt;
    return QString::fromUtf8(bytes);
}

bool NotesStore::replace(const QString &path, const QByteArray &contents)
{
    // The folders are made at start-up; one removed since then is made again.
    QDir().mkpath(QFileInfo(path).path());
    if (const QString reason = SaveWhole(path, contents); !reason.isEmpty()) {
        m_error =
            QStringLiteral("\"%1\" could not be written (%2).").arg(QDir::toNativeSeparators(path), reason);
        return false;
    }
    m_error.clear();
    return true;
}
