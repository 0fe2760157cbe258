#pragma once

#include "scripting/ScriptCanvas.h"
#include "scripting/ScriptGrid.h"
#include "scripting/ScriptHost.h"
#include "scripting/ScriptOutput.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace scripting {

// A host without a window: the grid, the picture and the output live in memory, the main
// window's settings are not reachable. Tests and the command-line runner run scripts on it.
class HeadlessHost : public ScriptHost
{
public:
    // --- Dialogs, files and system ---
    // In memory: the output and the batch list are plain members, the clipboard is a text,
    // speech and opened documents are recorded. `speechFailure` and `openSucceeds` let a test
    // stand in for a machine without a voice or a system that refuses to open a file.
    ScriptOutput &output() override { return m_output; }
    int batchRowCount() const override { return int(batchRows.size()); }
    void appendBatchRow(const scriptfiles::BatchRow &row) override { batchRows.append(row); }
    QString clipboardText() override { return clipboard; }
    void setClipboardText(const QString &text) override { clipboard = text; }
    QString say(const QString &text) override
    {
        if (speechFailure.isEmpty())
            spoken.append(text);
        return speechFailure;
    }
    bool open(const QString &path) override
    {
        opened.append(path);
        return openSucceeds;
    }

    // Stands in for the window's user during long work: its answer asks the run to stop.
    bool answerDuringWork() override { return duringWork && duringWork(); }
    std::function<bool()> duringWork;

    QList<scriptfiles::BatchRow> batchRows;
    QString clipboard;
    QStringList spoken;
    QString speechFailure;
    QStringList opened;
    bool openSucceeds = true;

    // --- Dates and text ---

    // --- Lottery data and the main window ---

    // None, unless a test hands one in (a fake, or the real window's bridge).
    ScriptMainWindow *mainWindow() override { return mainWindowBridge; }
    ScriptMainWindow *mainWindowBridge = nullptr;

    // --- Grid and graphics ---
    ScriptGrid &grid() override { return m_grid; }
    ScriptCanvas &canvas() override { return m_canvas; }
    void showTab(int index) override { shownTab = index; }
    int shownTab = -1; // the tab ShowTab last brought to the front, from 0

private:
    // --- Dialogs, files and system ---
    ScriptOutput m_output;

    // --- Grid and graphics ---
    ScriptGrid m_grid;
    ScriptCanvas m_canvas;
};

} // namespace scripting
