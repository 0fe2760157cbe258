/*
 * Serves one script run: it hands the engine the table of built-ins, measures the room on a disk,
 * and passes printed lines to the host's output while charging them to the run's memory budget.
 * The table is filled from four groups of built-ins, following the names in SlotOrder, and every
 * run shares it. The output is the host's, so print sums what its lines hold in m_outputBytes, and
 * clearOutput gives that sum back.
 */
#include "scripting/Scripter.h"

#include "platform/LineEnd.h"
#include "scripting/ScriptOutput.h"
#include "scripting/builtins/BuiltinGroups.h"

#include <QFile>

#include <algorithm>
#include <utility>

#include <sys/statvfs.h>

namespace scripting {

namespace {

// A name's position here is its slot, so one inserted or removed in the middle shifts every name
// after it.
constexpr const char *SlotOrder[] = {
    // 0
    "SetClipboard",
    "GetClipboard",
    "Msg",
    "IMessage",
    "GetInput",
    "Ring",
    "Say",
    "GetFile",
    "SaveFile",
    "GetHTTP",
    "GetDayOfWeek",
    "GetAbbreviatedDate",
    "GetNow",
    "GetDayofYear",
    "GetLongDate",
    "GetLongTime",
    "GetShortDate",
    "GetShortTime",
    "GetWeekOfYear",
    "GetSuggestions",
    // 20
    "PostSuggestions",
    "GenRandom",
    "GridSetColNumber",
    "GridSetHeadings",
    "GridColWidths",
    "GridAddRow",
    "GridColAlignment",
    "GridColAlignOffset",
    "GridClearAll",
    "GridPostCell",
    "GridFetchCell",
    "ShowTab",
    "GetGameParams",
    "GetLastDraw",
    "GetRecordCount",
    "GetTableSchema",
    "SQLExecute",
    "SQLSelect",
    "ParseString",
    "GetAnalysisEngine_Mode",
    // 40
    "GetAnalysisEngine_Sectors",
    "GetAnalysisEngine_SamplingSize",
    "GetAnalysisEngine_Engine",
    "GetNeuralDepth",
    "GetScope",
    "GetAssertionFilters",
    "GetRejectionFilters",
    "GetLimitationFilters",
    "GetLimitationDev",
    "RegExSearch",
    "GetAnalysis",
    "GetNotes",
    "SelectLottery",
    "GenerateSuggestions",
    "SetScope",
    "Launch",
    "SetAssertionFilters",
    "SetRejectionFilters",
    "SetLimitationFilters",
    "SetLimitationDeviation",
    // 60
    "GetTable",
    "GetDropDown",
    "BuildSQLDate",
    "MsgDialog",
    "GetEOL",
    "StripExtra",
    "ShowVer",
    "SetAnalysisEngine_Engine",
    "SetAnalysisEngine_Mode",
    "SetAnalysisEngine_SamplingSize",
    "SetAnalysisEngine_Sectors",
    "SetNeuralDepth",
    "SetNote",
    "DrawRect",
    "InitializeGraphics",
    "Draw",
    "GetWidth",
    "GetHeight",
    "SetColor",
    "ClearRect",
    // 80
    "DrawCautionIcon",
    "DrawLine",
    "DrawNoteIcon",
    "DrawOval",
    "DrawRoundRect",
    "DrawStopIcon",
    "DrawString",
    "FillOval",
    "FillRect",
    "FillRoundRect",
    "DrawPixel",
    "GetStringDirection",
    "GetStringHeight",
    "GetStringWidth",
    "SetAntiAlias",
    "SetBold",
    "Fill",
    "SetItalic",
    "SetPenHeight",
    "SetPenWidth",
    // 100
    "GetTextAscent",
    "SetFont",
    "GetTextHeight",
    "SetTextSize",
    "SetUnderline",
    "GetPixel",
    "RegExReplace",
    "RegEx_CaseSensitive",
    "RegEx_DotMatchesAll",
    "RegEx_Greedy",
    "RegEx_LineEndType",
    "RegEx_MatchEmpty",
    "RegEx_ReplaceAllMatches",
    "RegEx_StringBeginIsLineBegin",
    "RegEx_StringEndIsLineEnd",
    "RegEx_TreatTargetAsOneLine",
    "Today",
    "Tomorrow",
    "Yesterday",
    "GetTimestamp",
    // 120
    "Inc",
    "Dec",
    "SetBackground",
    "SetForeground",
    "SetFontSize",
    "CLS",
    "WriteFile",
    "ReadFile",
    "DeleteFile",
    "ListFiles",
    "AppendBatchLine",
};

} // namespace

QString LineEnd()
{
    return PlatformLineEnd();
}

const QStringList &BuiltinNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const char *name : SlotOrder)
            list.append(QString::fromLatin1(name));
        return list;
    }();
    return names;
}

namespace {

// Built once: the table is the same for every run, only the Scripter behind it is new.
script::BuiltinTable makeTable()
{
    builtins::Group group;
    builtins::addDialogAndFileBuiltins(group);
    builtins::addDateAndTextBuiltins(group);
    builtins::addLotteryBuiltins(group);
    builtins::addGridAndGraphicsBuiltins(group);

    script::BuiltinTable table;
    for (const QString &name : BuiltinNames()) {
        // The search uses the lower-cased name, so the group's keys must be in lower case. A name
        // without an entry is left out with no error, and a built-in whose name SlotOrder lacks
        // never reaches the table.
        const auto it = group.constFind(name.toLower());
        if (it != group.constEnd())
            table.add(*it);
    }
    return table;
}

} // namespace

Scripter::Scripter(ScriptHost &host) : m_host(host) {}

std::int64_t Scripter::DiskRoom(const QString &folder)
{
    // Looked at before a file of a script is written and as often as a statement of its SQL
    // needs (RunDiskUse): the system's own call, without the list of mounts QStorageInfo reads.
    struct statvfs disk;
    if (::statvfs(QFile::encodeName(folder).constData(), &disk) != 0)
        return -1;
    // Both factors are widened first, so the product is reckoned in 64 bits. A disk with less free
    // than DiskReserve gives a negative difference, which is raised to 0 so that it cannot be
    // taken for the -1 of a failed call.
    return std::max<std::int64_t>(0, std::int64_t(disk.f_bavail) * std::int64_t(disk.f_frsize) - DiskReserve);
}

Scripter::~Scripter() = default;

const script::BuiltinTable &Scripter::builtins() const
{
    // Made at the first call and kept until the program ends, so the reference outlives the
    // Scripter that gave it.
    static const script::BuiltinTable table = makeTable();
    return table;
}

void Scripter::print(const QString &line)
{
    ScriptOutput &output = m_host.output();
    // The most the output can take for it: three bytes of UTF-8 a character, and a line start
    // for each line it begins.
    const std::int64_t starts = line.count(u'\n') + 2;
    // For "ab", a one-character line end and 8-byte sizes this is 3 * (2 + 1) + 2 * 8 = 25 bytes.
    const std::int64_t most =
        3 * (std::int64_t(line.size()) + LineEnd().size()) + starts * std::int64_t(sizeof(qsizetype));
    chargeMemory(most);
    const std::int64_t before = output.lines().heldBytes();
    output.print(line);
    const std::int64_t held = output.lines().heldBytes() - before;
    // Only the unused part of the charge goes back: if 25 bytes were charged and the output grew
    // by 11, 14 are released and 11 stay counted.
    releaseMemory(most - held);
    m_outputBytes += held;
}

void Scripter::clearOutput()
{
    m_host.output().clear();
    // The count is zeroed as it is given back, so a second CLS with no print between them releases
    // 0.
    releaseMemory(std::exchange(m_outputBytes, 0));
}

} // namespace scripting
