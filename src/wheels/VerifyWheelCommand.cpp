/*
 * Lets the user pick a wheel file, checks it against its own name and shows the outcome.
 * Register() ties Run() to the "VerifyWheel" opener; a run ends quietly when no file is chosen,
 * else shows one approval or one message per finding.
 */
#include "wheels/VerifyWheelCommand.h"

#include "core/ErrorReporting.h"
#include "core/Features.h"
#include "core/FileTypes.h"
#include "core/Folders.h"
#include "platform/Prompt.h"
#include "wheels/WheelCheck.h"

namespace VerifyWheelCommand {

void Register()
{
    Features::registerOpener(QStringLiteral("VerifyWheel"), &Run);
}

void Run()
{
    // Declared outside the trapped block so that it stays unset when the prompt yields no path.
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
    if (!path || path->isEmpty())
        return;
    // A failed check has already been reported through ErrHandler, so Run() adds no message of its
    // own.
    const GlobalModule::WheelCheckResult result = GlobalModule::WHEEL_CheckWheel(*path);
    if (result.failed)
        return;
    if (result.appearsOk()) {
        Prompt::message(GlobalModule::WheelAppearsOkMessage());
        return;
    }
    for (const QString &message : GlobalModule::WheelFindingMessages(result.findings))
        Prompt::message(message);
}

} // namespace VerifyWheelCommand
