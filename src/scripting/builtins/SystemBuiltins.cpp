#include "scripting/builtins/DialogAndFileParts.h"

#include "platform/HttpClient.h"
#include "platform/LineEnd.h"
#include "platform/Locations.h"
#include "platform/Prompt.h"
#include "scripting/ScriptOutput.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace scripting::builtins {

using script::Type;
using script::Value;

namespace {

// GetHTTP waits this long for a page, and takes a page up to this size.
constexpr int HttpTimeoutMs = 20000;
constexpr qint64 HttpPageLimit = 20'000'000;

// The body of the page at `address` as it came, whatever its status; the empty text when no
// answer came. Only web addresses are fetched: a "file:" or other address would reach files
// that the file built-ins keep scripts away from. While it waits the run goes on yielding and
// the window takes its user's input, so a click is answered and a Stop ends the run at once;
// the web client reads the reply on its own thread with its head and body bounded.
QString fetchPage(Scripter &scripter, const QString &address)
{
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    const HttpHeaders headers = {
        {"USER-AGENT",
         "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_6_8) AppleWebKit/534.59.10 (KHTML, like Gecko)"}};
    // Enough work at every check for the engine to see whether its time to yield has come.
    const auto whileWaiting = [&scripter] {
        scripter.chargeWork(std::int64_t(1) << 16);
        return false;
    };
    const QByteArray body =
        HttpClient::get(url, HttpPageLimit, headers, HttpTimeoutMs, whileWaiting, QEventLoop::AllEvents).body;
    // Decoded a slice at a time with its work charged: a page of 20 MB took 200 ms at once.
    constexpr qsizetype kSlice = 256 * 1024;
    QString text;
    text.reserve(body.size());
    for (qsizetype at = 0; at < body.size();) {
        const QByteArrayView rest = QByteArrayView(body).sliced(at);
        const qsizetype cut = rest.size() <= kSlice
                                  ? rest.size()
                                  : std::max<qsizetype>(1, wholeUtf8Characters(rest.first(kSlice)));
        text += QString::fromUtf8(rest.first(cut));
        scripter.chargeWork(cut);
        at += cut;
    }
    return text;
}

// Launch: a path that is not absolute lies in the application folder.
void launch(Scripter &scripter, const QString &path)
{
    const QString full = QFileInfo(path).isAbsolute() ? path : Locations::applicationFolder() + u'/' + path;
    const QString shown = QDir::toNativeSeparators(full);
    if (!QFileInfo::exists(full)) {
        Prompt::message(shown + QStringLiteral(" does not exist."));
        return;
    }
    if (!scripter.host().open(full))
        Refuse(QStringLiteral("The system could not open \"%1\".").arg(shown));
}

// A colour of three components, each 0 to 255; any other value fails the call.
QColor colourOf(Args a)
{
    for (const Value &component : a) {
        if (component.i < 0 || component.i > 255)
            throw script::NativeFailure{
                script::ErrInvalidArgument,
                QStringLiteral("A colour component must lie from 0 to 255, not %1.").arg(component.i)};
    }
    return QColor(a[0].i, a[1].i, a[2].i);
}

} // namespace

void addSystemBuiltins(Group &group)
{
    addCoded(group, "SetClipboard", {Type::String}, Type::Void, "41A", [](Scripter &scripter, Args a) {
        scripter.host().setClipboardText(a[0].s);
        return Value();
    });
    addCoded(group, "GetClipboard", {}, Type::String, "3E7",
             [](Scripter &scripter, Args) { return Value::text(scripter.host().clipboardText()); });
    addPlain(group, "Ring", {}, Type::Void, [](Scripter &, Args) {
        Prompt::beep();
        return Value();
    });
    addCoded(group, "Say", {Type::String}, Type::Void, "418", [](Scripter &scripter, Args a) {
        const QString failure = scripter.host().say(a[0].s);
        if (!failure.isEmpty())
            Refuse(failure);
        return Value();
    });
    addCoded(group, "GetHTTP", {Type::String}, Type::String, "3EC", [](Scripter &scripter, Args a) {
        RequireNoNul(a[0].s, QStringLiteral("The address"));
        return Value::text(fetchPage(scripter, a[0].s));
    });
    addCoded(group, "Launch", {Type::String}, Type::Void, "417", [](Scripter &scripter, Args a) {
        RequireNoNul(a[0].s, QStringLiteral("The path"));
        launch(scripter, a[0].s);
        return Value();
    });
    addCoded(group, "GetEOL", {}, Type::String, "44B",
             [](Scripter &, Args) { return Value::text(PlatformLineEnd()); });

    addPlain(group, "SetBackground", {Type::Integer, Type::Integer, Type::Integer}, Type::Void,
             [](Scripter &scripter, Args a) {
                 scripter.host().output().setBackground(colourOf(a));
                 return Value();
             });
    addPlain(group, "SetForeground", {Type::Integer, Type::Integer, Type::Integer}, Type::Void,
             [](Scripter &scripter, Args a) {
                 scripter.host().output().setForeground(colourOf(a));
                 return Value();
             });
    addPlain(group, "SetFontSize", {Type::Integer}, Type::Void, [](Scripter &scripter, Args a) {
        if (a[0].i < 0)
            throw script::NativeFailure{
                script::ErrInvalidArgument,
                QStringLiteral("A text size must be 0 points or more, not %1.").arg(a[0].i)};
        scripter.host().output().setFontSize(a[0].i);
        return Value();
    });
    addPlain(group, "CLS", {}, Type::Void, [](Scripter &scripter, Args) {
        scripter.clearOutput();
        return Value();
    });
}

} // namespace scripting::builtins
