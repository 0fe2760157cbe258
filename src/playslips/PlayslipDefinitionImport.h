#pragma once

#include <QString>

// Brings a playslip definition file from anywhere on disk into the user's "Playslip Files",
// where the setup wizard and the print window look before the definitions shipped with the
// program. A file there takes the place of the shipped one for its lottery, so only a file
// named as definitions are named (LOTID + ".dat") and that the program reads as a definition
// ever lands there, and only a copy that reads back whole counts as imported.
namespace PlayslipDefinitionImport {

enum class Outcome {
    Copied,
    NotDefinitionName, // the file's name is not a LOTID followed by ".dat"
    Unreadable,        // the chosen file cannot be read
    NotDefinition,     // its content is no definition the program reads
    Exists,            // a file of that name is there and `replace` was not given
    Failed             // the copy could not be written, or did not read back the same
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
Result copy(const QString &source, bool replace);

} // namespace PlayslipDefinitionImport
