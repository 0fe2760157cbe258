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

// The check of the guarantee the file's name states: nothing when the name states none.
std::optional<GuaranteeRun> checkGuarantee(const QString &path, const QStringList &lines,
                                           GlobalModule::WheelParameters *stated)
{
    const auto p = GlobalModule::ParseWheelName(QFileInfo(path).fileName());
    if (!p)
        return std::nullopt;
    *stated = *p;
    return CheckGuaranteeWithProgress(QApplication::activeWindow(), lines, p->v, p->t, p->m);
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
    std::optional<GuaranteeRun> run;
    bool ran = false;
    GlobalModule::Trap("1C0", [&] {
        run = checkGuarantee(*path, lines, &stated);
        ran = true;
    });
    // A check that failed has been reported as the error it is; one refused while another check
    // runs has been told. Either way nothing is known of this wheel's guarantee.
    if (!ran || (run && run->end == GuaranteeRun::End::Busy))
        return;
    const WheelGuarantee::Result *guarantee =
        run && run->end == GuaranteeRun::End::Checked ? &run->result : nullptr;

    QStringList messages = GlobalModule::WheelFindingMessages(result.findings);
    if (guarantee && guarantee->outcome == WheelGuarantee::Result::Misses)
        messages << WheelGuarantee::MissedMessage(*guarantee, stated.t, stated.m);
    if (run && run->end == GuaranteeRun::End::Stopped)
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
