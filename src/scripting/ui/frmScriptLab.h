#pragma once

#include "core/ui/ToolWindow.h"
#include "scripting/BatchFile.h"
#include "scripting/ScriptCanvas.h"
#include "scripting/ScriptGrid.h"
#include "scripting/ScriptHost.h"
#include "scripting/ScriptOutput.h"
#include "scripting/engine/Engine.h"

#include <QString>

#include <optional>

#include <array>
#include <functional>
#include <memory>

class CanvasView;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class QTimer;
class QToolButton;
class ReportLineView;

namespace scripting {
class Scripter;
}

// "Scripting Laboratory": the user writes a script, runs it, reads what it printed, looks at
// the grid and the picture a script filled, and runs lists of saved scripts one after the
// other. The window is the host of its runs: the built-ins reach the output, the grid, the
// picture and the batch list through it. A run works on the window's thread and lets the
// event loop turn while it goes, so the window answers and Stop (or Reset, or closing the
// window) ends even an endless script at once.
class frmScriptLab : public ToolWindow, public scripting::ScriptHost
{
public:
    explicit frmScriptLab(QWidget *parent = nullptr);
    ~frmScriptLab() override;
    // `mainWindow` gives the main window the lottery built-ins drive (null where there is none).
    static void Register(std::function<scripting::ScriptMainWindow *()> mainWindow);

    bool isRunning() const { return m_running; }
    // The deciphered source of a loaded enciphered script, run while the source area is
    // disabled; empty when none is loaded.
    const QString &source() const { return Source; }
    // The plain source file the editor content was loaded from; empty when none.
    const QString &fileName() const { return FileName; }
    QList<scriptfiles::BatchRow> batchRows() const;
    // The source area's context menu: the editor's own entries and the four enciphered-file
    // commands.
    QMenu *sourceMenu();

    // Source Code
    QPlainTextEdit *txtSource;
    QPushButton *btnSave;
    QPushButton *btnSaveAs;
    QPushButton *btnLoad;
    QPushButton *btnClear;
    std::array<QLabel *, 2> labState{};
    QLabel *labError; // why the last run failed, and where
    QPushButton *btnReset;
    QPushButton *btnRun;
    std::array<QPushButton *, 2> btnStop{};
    QToolButton *bevHelp;
    // Output
    ReportLineView *txtOutput;
    QPushButton *btnSaveOutput;
    QPushButton *btnCopy;
    QPushButton *btnClear1;
    // Grid
    QTableView *listMain;
    QPushButton *btnSaveGrid;
    QPushButton *btnExport;
    QPushButton *btnClearGrid;
    // Graphics
    CanvasView *canvMain;
    QPushButton *btnSaveGraphics;
    // Batch
    QTableWidget *listBatch;
    QToolButton *bevAdd;
    QToolButton *bevAddBatch;
    QToolButton *bevDel;
    QPushButton *btnLoadBatch;
    QPushButton *btnSaveBatch;
    QPushButton *btnClearBatch;
    QLabel *labBatchStatus;
    QPushButton *btnExecute;

    QTabWidget *tabMain;
    QTimer *timerScript;
    QTimer *timerBatch;

    // --- The host of the window's runs ---
    scripting::ScriptOutput &output() override { return m_output; }
    int batchRowCount() const override;
    scripting::ScriptMainWindow *mainWindow() override;
    ScriptGrid &grid() override;
    ScriptCanvas &canvas() override;
    void showTab(int index) override;
    bool answerDuringWork() override;

    // A tick of the batch timer (public so that tests can take the run a step at a time).
    void timerBatch_Action();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Closing stops a run, and a stopped run keeps what it made: Stop does that, not Escape.
    bool escapeCloses() const override { return !m_running; }

private:
    QWidget *buildSourcePage();
    QWidget *buildOutputPage();
    QWidget *buildGridPage();
    QWidget *buildGraphicsPage();
    QWidget *buildBatchPage();
    void applySourceAppearance();
    void applyOutputLook();
    void layOutGridColumns();
    void sizeCanvasLikeCurrentPage();
    static constexpr int SourceTab = 0;
    static constexpr int OutputTab = 1;
    static constexpr int GraphicsTab = 3;

    // Running
    void btnRun_Action();
    void runScript(const QString &source);
    void scrEngine_Print(const QString &text);
    void engineYield();
    // Stop, Reset and closing the window: the run ends at its next step, a statement of SQL
    // it runs at once.
    void stopRun();
    void showRunning(bool running);
    void timerScript_Action();
    void showState(int state);
    void btnReset_Action();
    void btnClear_Action();
    void btnClear1_Action();
    void scrEngine_CompilerError(int line, int number, const QString &message);
    void scrEngine_RuntimeError(int line, const script::RuntimeError &error);
    void showError(const QString &block, int line, const QString &reason);
    void clearError();

    // Source and output files, enciphered files
    // The source shown anew; `lineEnd` is the line end it is saved with.
    void setSourceText(const QString &text, QByteArrayView lineEnd = "\n");
    bool sourceChangedSinceSaved() const;
    // What is about to replace a typed script: Reset empties it; closing the window, a load and
    // a batch run (whose rows take the source area) offer to save it first.
    enum class SourceLoss { Reset, Closing, Replacing };
    bool askToKeepChanges(SourceLoss loss);
    void btnLoad_Action();
    bool btnSave_Action();
    bool btnSaveAs_Action();
    bool saveSourceTo(const QString &path);
    std::optional<QString> askSourceFile() const;
    void btnSaveOutput_Action();
    void btnCopy_Action();
    void txtSource_ContextualMenuAction(const QString &caption);
    void LoadEncrypted(bool keyed);
    void SaveEncrypted(bool keyed);

    // Batch
    void setBatchRows(const QList<scriptfiles::BatchRow> &rows);
    void appendBatchRow(const scriptfiles::BatchRow &row) override;
    void addBatchRow(const QString &folder, const QString &extension, const QString &none,
                     const QString &title, const QString &caption);
    void bevDel_Action();
    void btnClearBatch_Action();
    void btnLoadBatch_Action();
    bool LoadBatch(const QString &path);
    void btnSaveBatch_Action();
    void btnExecute_Action();
    void Renumber();
    void BatchStatus(const QString &text);
    void armBatchTimer(int milliseconds);

    QString Source;
    QString FileName;
    QByteArray m_sourceLineEnd = "\n"; // of the file loaded, kept when it is saved
    qint32 Pointer = 0;

    // What the Output area shows: runs, the buttons and the built-ins change it, txtOutput follows.
    scripting::ScriptOutput m_output;
    ScriptGrid m_grid;
    ScriptCanvas m_canvas;
    script::Engine m_engine;
    std::unique_ptr<scripting::Scripter> m_scripter;
    bool m_running = false;
    bool m_stopAsked = false;      // Stop, Reset or closing came during the present run
    bool m_printedThisRun = false; // the present run has printed
    bool m_closeAfterRun = false; // the window was closed during a run: it closes when the run ends
    bool m_tickAfterRun = false;  // the batch timer fired during a run: its tick follows the run
};
