#include "wheels/ui/VerifyWheelCommand.h"

#include "core/ErrorReporting.h"
#include "core/Features.h"
#include "core/FileTypes.h"
#include "core/Folders.h"
#include "core/WheelNames.h"
#include "platform/Prompt.h"
#include "platform/UserFile.h"
#include "wheels/WheelCheck.h"
#include "wheels/ui/GuaranteeRun.h"

#include <QApplication>
#include <QFileInfo>

namespace VerifyWheelCommand {

namespace {

// The check of the guarantee the file's name states: nothing when the name states none,
// nullopt with `stopped` set when the user stopped it.
std::optional<WheelGuarantee::Result> checkGuarantee(const QString &path, const QStringList &lines,
                                                     GlobalModule::WheelParameters *stated, bool *stopped)
{
    const auto p = GlobalModule::ParseWheelName(QFileInfo(path).fileName());
    if (!p)
        return std::nullopt;
    *stated = *p;
    auto result = CheckGuaranteeWithProgress(QApplication::activeWindow(), lines, p->v, p->t, p->m);
    *stopped = !result;
    return result;
}

} // namespace

void Register()
{
    Features::registerOpener(QStringLiteral("VerifyWheel"), &Run);
}

void Run()
{
    std::optional<QString> path;
    GlobalModule::Trap("1C0", [&] {
        FileRequest request;
        request.title = QStringLiteral("Verify Wheel");
        request.prompt = QStringLiteral("Select the wheel to check");
        request.actionCaption = QStringLiteral("Select");
        request.initialFolder = GlobalModule::DefLoc(QStringLiteral("Wheels"));
        request.filters = {FileTypes::filter(QStringLiteral("text/plain"))};
        path = Prompt::get().openFile(request);
    });
    // What is no file is refused, named, before the check reads it.
    if (!path || path->isEmpty() || !OpenUserFileOrTell(*path))
        return;
    QStringList lines;
    const GlobalModule::WheelCheckResult result = GlobalModule::WHEEL_CheckWheel(*path, &lines);
    if (result.failed)
        return;
    GlobalModule::WheelParameters stated;
    bool stopped = false;
    std::optional<WheelGuarantee::Result> guarantee;
    GlobalModule::Trap("1C0", [&] { guarantee = checkGuarantee(*path, lines, &stated, &stopped); });

    QStringList messages = GlobalModule::WheelFindingMessages(result.findings);
    if (guarantee && guarantee->outcome == WheelGuarantee::Result::Misses)
        messages << WheelGuarantee::MissedMessage(*guarantee, stated.t, stated.m);
    if (stopped)
        messages << QStringLiteral(
            "The check of this wheel's guarantee was stopped before it ended, so whether "
            "it holds its guarantee is not known.");
    if (messages.isEmpty()) {
        QString ok = GlobalModule::WheelAppearsOkMessage();
        // Lines that are no tickets of the pool have form findings of their own.
        if (guarantee && guarantee->outcome == WheelGuarantee::Result::Unchecked)
            ok += QStringLiteral("\n\n") + WheelGuarantee::UncheckedNote(*guarantee);
        messages << ok;
    }
    for (const QString &message : std::as_const(messages))
        Prompt::message(message);
}

} // namespace VerifyWheelCommand
