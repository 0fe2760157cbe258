/*
 * Builds the texts and file names for saving suggestions and analyses, and writes a text to disk
 * by appending to a file or replacing it.
 */
#include "main/SuggestionOutput.h"

#include "core/Folders.h"

#include "core/GlobalModule.h"

#include <QFile>
#include <QSaveFile>

namespace SuggestionOutput {

namespace {

bool writeAll(QIODevice &device, const QByteArray &bytes)
{
    return device.write(bytes) == bytes.size();
}

} // namespace

QString ListText(const QStringList &suggestions, const QString &separator)
{
    QString text;
    // Each line is a copy because replace() edits in place: with ", " as separator, "3-12-40"
    // becomes "3, 12, 40" and a line break.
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
        QFile file(path);
        // The flush makes a failed write, such as on a full disk, show up here, while the error
        // can still be reported.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text) ||
            !writeAll(file, bytes) || !file.flush()) {
            *error = file.errorString();
            return false;
        }
        return true;
    }
    // QSaveFile writes to a temporary file that takes the real name at commit, so a failure leaves
    // an existing file untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || !writeAll(file, bytes) || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

bool AppendsOnConflict()
{
    return GlobalModule::settings.Conflict == QLatin1String("APPEND");
}

} // namespace SuggestionOutput
