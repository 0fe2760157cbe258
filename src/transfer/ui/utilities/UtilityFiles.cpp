/*
 * Asks for an input and an output file and rewrites one into the other line by line. ask returns
 * only paths and keeps nothing open, so rewrite opens the input again and can still refuse a file
 * that has become unreadable in between.
 */
#include "transfer/ui/utilities/UtilityFiles.h"

#include "core/Folders.h"
#include "core/RuntimeErrors.h"
#include "platform/FileWrites.h"
#include "platform/Prompt.h"
#include "platform/UserFile.h"
#include "transfer/LineReader.h"
#include "transfer/ui/WindowParts.h"

#include <QFile>
#include <QSaveFile>

namespace UtilityFiles {

bool refuseSameFile(const QString &input, const QString &output)
{
    if (!WindowParts::samePath(input, output))
        return false;
    Prompt::beep();
    Prompt::message(QStringLiteral("Please choose another name for the output file.\n\nThe output filename must be "
                                   "different than the input filename."));
    return true;
}

std::optional<Pair> ask(const QString &suggestedOutput)
{
    FileRequest open;
    open.title = QStringLiteral("Input File");
    open.prompt = QStringLiteral("Choose Input File");
    open.actionCaption = QStringLiteral("OK");
    open.filters = {WindowParts::textFilter()};
    const std::optional<QString> input = Prompt::get().openFile(open);
    // What is no file is refused before the output is asked for.
    if (!input || !OpenUserFileOrTell(*input))
        return std::nullopt;
    FileRequest save;
    save.title = QStringLiteral("Output File");
    save.prompt = QStringLiteral("Save Output File As");
    save.initialFolder = GlobalModule::GetDefFileLoc(QStringLiteral("Export Files"));
    save.suggestedName = suggestedOutput;
    save.filters = {WindowParts::textFilter()};
    const std::optional<QString> output = Prompt::get().saveFile(save);
    if (!output || refuseSameFile(*input, *output))
        return std::nullopt;
    return Pair{*input, *output};
}

bool rewrite(const QString &input, const QString &output,
             const std::function<std::optional<QString>(const QString &)> &transform)
{
    const std::unique_ptr<QFile> in = OpenUserFileOrTell(input);
    if (!in)
        return false;
    // Leaving this function without a commit, even by an exception out of transform, discards the
    // temporary file and keeps the old output.
    QSaveFile out(output);
    if (!out.open(QIODevice::WriteOnly))
        throw RuntimeException(out.errorString().toStdString());
    LineReader reader(*in);
    QString line;
    while (reader.readLine(line)) {
        // Nothing drops the line, while an empty string still writes a blank one: the results "x",
        // nothing and "" give "x", LF, LF.
        const std::optional<QString> text = transform(line);
        if (!text)
            continue;
        if (const QString reason = WriteAll(out, (*text + u'\n').toUtf8()); !reason.isEmpty()) {
            out.cancelWriting();
            throw RuntimeException(reason.toStdString());
        }
    }
    // The loop also ends on an overlong line, so this has to be asked before the commit; otherwise
    // an output cut off at that line would replace the old file.
    if (reader.lineTooLong()) {
        out.cancelWriting();
        Prompt::message(reader.errorString());
        return false;
    }
    if (const QString reason = CommitSaveFile(out); !reason.isEmpty())
        throw RuntimeException(reason.toStdString());
    return true;
}

} // namespace UtilityFiles
