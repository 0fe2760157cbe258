// The drawn and played lines: Populate from the lottery's drawings, Load from a text file and
// a file dropped onto the played lines.
#include "tools/ui/frmCheckNumbers.h"

#include "core/Connection.h"
#include "core/ErrorReporting.h"
#include "core/FileTypes.h"
#include "core/Folders.h"
#include "core/LongLines.h"
#include "core/ui/LotteryPickers.h"
#include "core/ui/WaitCursor.h"
#include "info/TextFiles.h"
#include "platform/Prompt.h"
#include "tools/CheckDrawings.h"

#include <QDateEdit>
#include <QPlainTextEdit>

namespace {

// What a loaded file gives the area: its lines in order, each with its line end, the last one
// included, whatever line ends the file used.
QString loadedLines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    if (!text.isEmpty() && !text.endsWith(u'\n'))
        text += u'\n';
    return text;
}

// The text of `path` for a text area, or nothing after telling the user why not: unreadable,
// too large, or with a line too long to lay out at once.
std::optional<QString> readForArea(const QString &path)
{
    TextFiles::ReadResult read;
    {
        const WaitCursor wait;
        read = TextFiles::Read(path);
    }
    if (!read.text) {
        Prompt::message(read.error);
        return std::nullopt;
    }
    if (const QString refusal = LongLines::Refusal(*read.text); !refusal.isEmpty()) {
        Prompt::message(refusal);
        return std::nullopt;
    }
    return read.text;
}

} // namespace

void frmCheckNumbers::btnPopulate_Action()
{
    GlobalModule::Trap("194", [&] {
        txtNumbersDrawn->clear();
        const QDate start = dateStart->date();
        const QDate end = dateEnd->date();
        if (start > end) {
            Prompt::message(QStringLiteral("Your Starting Date is after your Ending Date."));
            return;
        }
        std::optional<QString> lines;
        QString error;
        {
            const WaitCursor wait;
            lines = CheckDrawings::Lines(GlobalModule::Connection(), Tablename, NumbersDrawn, digitGame(),
                                         start, end, &error);
        }
        if (!lines) {
            Prompt::message(error);
            return;
        }
        txtNumbersDrawn->setPlainText(*lines);
    });
}

void frmCheckNumbers::btnLoad2_Action()
{
    loadInto(txtNumbersDrawn, "193", QStringLiteral("Load Numbers Drawn"),
             QStringLiteral("Open Previous Drawn Numbers As"));
}

void frmCheckNumbers::btnLoad1_Action()
{
    loadInto(txtNumbersPlayed, "192", QStringLiteral("Load Numbers Played"),
             QStringLiteral("Open Previous Played Numbers"));
}

void frmCheckNumbers::loadInto(QPlainTextEdit *target, const char *code, const QString &title,
                               const QString &prompt)
{
    GlobalModule::Trap(code, [&] {
        FileRequest request;
        request.title = title;
        request.prompt = prompt;
        request.initialFolder = GlobalModule::DefLoc(QStringLiteral("Suggestions"));
        request.suggestedName =
            GlobalModule::SafeFileName(popSelectLottery->currentText()) + QStringLiteral(".txt");
        request.filters = QStringList{FileTypes::filter(QStringLiteral("text/plain"))};
        const std::optional<QString> path = Prompt::get().openFile(request);
        if (!path)
            return;
        if (const std::optional<QString> text = readForArea(*path))
            target->setPlainText(loadedLines(*text));
    });
}

void frmCheckNumbers::txtNumbersPlayed_DropObject(const QString &path)
{
    GlobalModule::Trap("055", [&] {
        if (const std::optional<QString> text = readForArea(path))
            txtNumbersPlayed->setPlainText(*text);
    });
}
