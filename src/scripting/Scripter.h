#pragma once

#include "core/ReportFile.h"
#include "platform/RegexSearch.h"
#include "scripting/Filler.h"
#include "scripting/RunDiskUse.h"
#include "scripting/ScriptHost.h"
#include "scripting/engine/Builtins.h"

#include <QStringList>

#include <memory>

namespace scripting {

// The nine pattern options the RegEx_ built-ins set and RegExSearch / RegExReplace use.
// Every run starts with all of them off.
using RegExParameters = RegexOptions;

// The context of one script run: a fresh object for every run, so what a script sets here
// lasts for that run only. Its built-ins reach the program through `host` (the laboratory
// window, or a headless host in tests and the command-line runner).
class Scripter final : public script::ScriptContext
{
public:
    explicit Scripter(ScriptHost &host);
    ~Scripter() override;

    const script::BuiltinTable &builtins() const override;
    ScriptHost &host() const { return m_host; }

    RegExParameters RegExParams;
    std::unique_ptr<Filler> mFiller; // made by the first Fill of the run
    // What the grid rows this run added and the picture it made hold against the run's memory
    // budget (the grid and the picture outlast the run; only what the run itself made counts).
    std::int64_t GridBytes = 0;
    std::int64_t PictureBytes = 0;
    // What a run puts on disk takes at most MaxDiskBytes in all, whatever each writer's own
    // bound, so that a loop of writes or inserts cannot fill the disk: what its files (WriteFile,
    // SaveFile) take beyond what they took before, and what its SQL added to the database, its
    // WAL and the temp schema (RunDiskUse). Every writer of the run also leaves the disk it
    // writes to DiskReserve free (DiskRoom).
    static constexpr std::int64_t MaxDiskBytes = std::int64_t(256) << 20;
    static constexpr std::int64_t DiskReserve = ReportFile::DefaultDiskReserve;
    RunDiskUse Disk;
    // What may still be written on the disk that holds `folder` before it keeps less than
    // DiskReserve free (0 at the least); -1 when the disk cannot be looked at.
    static std::int64_t DiskRoom(const QString &folder);

    // A Print of the run: `line` goes to the host's output, which keeps it past the run, so
    // what the output holds for it counts against the run's memory budget, charged before
    // the output grows (past the budget the run ends with error 5 and the line is not kept).
    void print(const QString &line);
    // Empties the host's output (CLS) and gives back what the run's prints held.
    void clearOutput();

private:
    ScriptHost &m_host;
    std::int64_t m_outputBytes = 0; // what this run's prints hold in the output
};

// The platform's line end: what GetEOL gives, and what ends every line a built-in writes.
QString LineEnd();

// The names of the built-ins in slot order: the order of the table every run sees.
const QStringList &BuiltinNames();

} // namespace scripting
