#include "core/Copyright.h"

#include "core/ErrorReporting.h"
#include "core/Maker.h"
#include "platform/Clock.h"

namespace GlobalModule {

namespace {
constexpr int kFirstYear = 2003;
}

QString CalcCopyright()
{
    return Trap("1B6", [] {
        return QStringLiteral("Copyright © %1-%2 %3.")
            .arg(kFirstYear)
            .arg(Clock::today().year())
            .arg(Maker::name());
    });
}

} // namespace GlobalModule
