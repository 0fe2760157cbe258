#pragma once

#include <QString>
#include <QStringList>

// The suggestion list and the analysis text as they leave the program in text form: the
// clipboard, the text files the user saves and the names those files are offered under.
// Every line of a text output ends with a line end, the last one included; the files are
// written in text mode, so the line end is the platform's own.
namespace SuggestionOutput {

// The suggestions one per line, every "-" replaced by `separator` (which may be empty):
// "01,05,12,23,34,45 BB:07" for "01-05-12-23-34-45 BB:07" and ",".
QString ListText(const QStringList &suggestions, const QString &separator);

// The analysis as the analysis file holds it: the text unchanged and one line end.
QString AnalysisFileText(const QString &analysis);

// "<lottery><stamp>.txt" and "<lottery> analysis<stamp>.txt", the names the save dialogs
// suggest (the stamp of GenDateStamp).
QString SuggestionsFileName(const QString &lotteryName, const QString &stamp);
QString AnalysisFileName(const QString &lotteryName, const QString &stamp);

// Writes `text` (UTF-8, text mode) to `path`: appended to the file when `append` is set (a
// missing file is created), else replacing it whole, so that a failed write leaves the
// earlier file as it was. False on failure, with the reason in `error`.
bool WriteText(const QString &path, const QString &text, bool append, QString *error);

// True when settings.Conflict asks for saving into an existing file to append to it.
bool AppendsOnConflict();

} // namespace SuggestionOutput
