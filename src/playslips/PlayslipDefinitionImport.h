#pragma once

#include <QString>

// Brings a playslip definition file from anywhere on disk into the user's "Playslip Files",
// where the setup wizard and the print window look before the definitions shipped with the
// program. The file is copied unchanged under its own name; only a name that could point out
// of that folder is refused, and only a copy that reads back whole counts as imported.
namespace PlayslipDefinitionImport {

enum class Content {
    Any,       // copied without looking into it
    HeaderLine // copied only when its first line is the definition header, letter case aside
};

enum class Outcome {
    Copied,
    UnsafeName,    // the file's name cannot stand for a file in the folder ("..", "\\", control characters)
    Unreadable,    // the chosen file cannot be read
    NotDefinition, // its first line is not the definition header
    Exists,        // a file of that name is there and `replace` was not given
    Failed         // the copy could not be written, or did not read back the same
};

struct Result
{
    Outcome outcome = Outcome::Failed;
    QString fileName; // the chosen file's name, kept in the destination
    QString error;    // the reason, for Unreadable and Failed
};

// Copies `source` unchanged under its own name into the user's folder. Everything is checked
// before a byte is written, so a refusal leaves the folder as it was; with `replace` a file of
// the same name is replaced once the new one is whole.
Result copy(const QString &source, Content content, bool replace);

} // namespace PlayslipDefinitionImport
