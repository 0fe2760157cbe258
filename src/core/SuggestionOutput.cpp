/*
 * Builds the texts and file names for saved suggestions and analyses, and writes such a text to
 * disk. Appending goes straight into the existing file, while replacing goes through a QSaveFile
 * that takes the old file's place only on commit.
 */
#include "core/SuggestionOutput.h"

#include "core/Folders.h"
#include "core/GlobalModule.h"
#include "platform/FileWrites.h"

#include <QFile>
#include <QSaveFile>

namespace SuggestionOutput {

QString ListText(const QStringList &suggestions, const QString &separator)
{
    QString text;
    // Each line is a copy because replace() changes the string in place; the caller's list stays
    // as it was.
    for (QString line : suggestions)
        text += line.replace(u'-', separator) + u'\n';
    return text;
}

QString AnalysisFileText(const QString &analysis)
{
    return analysis + u'\n';
}

QString SuggestionsFileName(const QString &lotteryName, const QString &stamp)
{
    return GlobalModule::SafeFileName(lotteryName) + stamp + QStringLiteral(".txt");
}

QString AnalysisFileName(const QString &lotteryName, const QString &stamp)
{
    return GlobalModule::SafeFileName(lotteryName) + QStringLiteral(" analysis") + stamp + QStringLiteral(".txt");
}

bool WriteText(const QString &path, const QString &text, bool append, QString *error)
{
    const QByteArray bytes = text.toUtf8();
    if (append) {
        // Unbuffered, so that a write the disk cannot take fails here with its reason.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text | QIODevice::Unbuffered)) {
            *error = file.errorString();
            return false;
        }
        *error = WriteAll(file, bytes);
        // The error text doubles as the result: empty means success, so `error` must never be
        // null.
        return error->isEmpty();
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        *error = file.errorString();
        return false;
    }
    *error = WriteAll(file, bytes);
    // Commit only after a complete write; otherwise the temporary file is dropped and the earlier
    // file stays.
    if (error->isEmpty())
        *error = CommitSaveFile(file);
    else
        file.cancelWriting();
    return error->isEmpty();
}

bool AppendsOnConflict()
{
    // An exact, case-sensitive match: any other value, "append" included, means replacing.
    return GlobalModule::settings.Conflict == QLatin1String("APPEND");
}

} // namespace SuggestionOutput
