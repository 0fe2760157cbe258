#pragma once

class QWidget;
struct RunParameters;
struct SuggestionContext;

// What the main window's output buttons do with a run's suggestions and analysis: print,
// copy, save, queue for playslip printing, export as a spreadsheet, and print the parameter
// sheet; and the automatic save at the end of a run. Each asks and tells the user through
// the prompt layer and reports a failure under its own module code. `parent` is the window
// whose button was pressed.
namespace SuggestionActions {

void PrintSuggestions(QWidget *parent, const SuggestionContext &context);
// Writes the print queue and opens the playslip printing window; an empty list is refused
// and leaves an earlier queue as it was.
void PrintPlayslips(QWidget *parent, const SuggestionContext &context);
void ExportSuggestions(QWidget *parent, const SuggestionContext &context);
// Copy and save put settings.SugNumSeparator in place of every "-"; saving into an existing
// file appends to it when settings.Conflict is "APPEND" and replaces it otherwise.
void CopySuggestions(const SuggestionContext &context);
void SaveSuggestions(QWidget *parent, const SuggestionContext &context);
void CopyAnalysis(const SuggestionContext &context);
// Always replaces the chosen file.
void SaveAnalysis(QWidget *parent, const SuggestionContext &context);
void PrintParameters(QWidget *parent, const SuggestionContext &context, const RunParameters &parameters);

// Saves the suggestions of a finished run without asking (see AutoSave). True when saved;
// a failure is reported and gives false.
bool AutoSave(const SuggestionContext &context);

} // namespace SuggestionActions
