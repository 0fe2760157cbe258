#pragma once

#include <QString>

// The Save command of a text report (the date check's report, the SQL file runner's log, the
// script grid): a save dialog that starts in the Reports folder (or on the Desktop, as the
// preferences say), the text and one line end written over the chosen file through a
// temporary one, and a word on the outcome. A failure is told with the system's reason and
// leaves an older file of that name whole; Cancel ends quietly.
struct TextReportSave
{
    QString title;         // "Save Report"
    QString prompt;        // "Save Report As"
    QString suggestedName; // "Check database report.txt"
    QString noun;          // "report": "The report could not be saved to …"
    QString saved;         // "Report saved.", shown as a minor message
    // Where the dialog starts; empty for the database tools' choice, the Desktop or "Reports".
    QString initialFolder;
};

void SaveTextReport(const TextReportSave &save, const QString &text);
