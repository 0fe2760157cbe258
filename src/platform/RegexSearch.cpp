#include "platform/RegexSearch.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <exception>

namespace {

struct CodeFree
{
    void operator()(pcre2_code *c) const { pcre2_code_free(c); }
};
struct CompileContextFree
{
    void operator()(pcre2_compile_context *c) const { pcre2_compile_context_free(c); }
};
struct MatchContextFree
{
    void operator()(pcre2_match_context *c) const { pcre2_match_context_free(c); }
};
struct MatchDataFree
{
    void operator()(pcre2_match_data *d) const { pcre2_match_data_free(d); }
};
using MatchData = std::unique_ptr<pcre2_match_data, MatchDataFree>;

QString pcreErrorText(int code)
{
    PCRE2_UCHAR buffer[256];
    pcre2_get_error_message(code, buffer, sizeof buffer);
    return QString::fromUtf8(reinterpret_cast<const char *>(buffer));
}

uint32_t newlineKind(int lineEndType)
{
    switch (lineEndType) {
    case 1:
#ifdef Q_OS_WIN
        return PCRE2_NEWLINE_CRLF;
#else
        return PCRE2_NEWLINE_LF;
#endif
    case 2:
        return PCRE2_NEWLINE_CR;
    case 3:
    case 4:
        return PCRE2_NEWLINE_LF;
    default:
        return PCRE2_NEWLINE_ANY;
    }
}

// "\1" … "\9" in a replacement mean a group, as they always did in the program's tools;
// PCRE2 writes them "${1}".
QString pcreReplacement(const QString &replacement)
{
    QString out;
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement.at(i);
        if (c == u'\\' && i + 1 < replacement.size() && replacement.at(i + 1).isDigit()) {
            out += QStringLiteral("${") + replacement.at(i + 1) + u'}';
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

RegexLimit limitOf(int rc)
{
    switch (rc) {
    case PCRE2_ERROR_MATCHLIMIT:
    case PCRE2_ERROR_DEPTHLIMIT:
        return RegexLimit::Steps;
    case PCRE2_ERROR_HEAPLIMIT:
    case PCRE2_ERROR_NOMEMORY:
        return RegexLimit::Memory;
    default:
        return RegexLimit::None;
    }
}

// The UTF-16 units that valid UTF-8 bytes make: one for each character, two for one past the
// Basic Multilingual Plane (a lead byte of four).
qint64 utf16Units(const char *bytes, qsizetype size)
{
    qint64 units = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        units += (b & 0xc0) != 0x80 ? 1 : 0;
        units += b >= 0xf0 ? 1 : 0;
    }
    return units;
}

// A long text is converted a piece at a time, the stop check asked between the pieces, so that
// the conversion of a target of many millions of characters is no long step of its own.
constexpr qsizetype kConvertPiece = 1 << 20;

// `text` as UTF-8; empty, with `stopped` set, when the check said stop.
QByteArray utf8InPieces(const QString &text, const RegexSearch::StopCheck &stop, bool &stopped)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype at = 0; at < text.size();) {
        qsizetype end = std::min(at + kConvertPiece, text.size());
        if (end < text.size() && text.at(end).isLowSurrogate())
            ++end; // never between the two halves of a pair
        bytes += QStringView(text).sliced(at, end - at).toUtf8();
        const qsizetype piece = end - at;
        at = end;
        if (stop && at < text.size() && stop(piece)) {
            stopped = true;
            return {};
        }
    }
    return bytes;
}

// Valid UTF-8 `bytes` as text, converted as utf8InPieces does.
QString textInPieces(const QByteArray &bytes, const RegexSearch::StopCheck &stop, bool &stopped)
{
    QString text;
    text.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        qsizetype end = std::min(at + kConvertPiece, bytes.size());
        while (end < bytes.size() && (static_cast<unsigned char>(bytes.at(end)) & 0xc0) == 0x80)
            ++end; // never inside a character
        text += QString::fromUtf8(bytes.constData() + at, end - at);
        const qsizetype piece = end - at;
        at = end;
        if (stop && at < bytes.size() && stop(piece)) {
            stopped = true;
            return {};
        }
    }
    return text;
}

// The stop check as PCRE2 calls it inside a match, every StepsPerCheck steps. Nothing may
// unwind through PCRE2: an exception is kept and thrown again once the match call returns.
struct CalloutState
{
    const RegexSearch::StopCheck *stop = nullptr;
    quint32 steps = 0;
    bool stopped = false;
    std::exception_ptr thrown;
};

int checkDuringMatch(pcre2_callout_block *, void *data)
{
    auto *state = static_cast<CalloutState *>(data);
    if (++state->steps < RegexSearch::StepsPerCheck)
        return 0;
    state->steps = 0;
    try {
        state->stopped = (*state->stop)(RegexSearch::StepsPerCheck);
    } catch (...) {
        state->thrown = std::current_exception();
    }
    return state->stopped || state->thrown ? PCRE2_ERROR_CALLOUT : 0;
}

} // namespace

struct RegexSearch::Compiled
{
    std::unique_ptr<pcre2_code, CodeFree> code;
    std::unique_ptr<pcre2_match_context, MatchContextFree> limits;
    uint32_t matchOptions = 0;
    bool crlfIsOneLineEnd = false;

    MatchData newMatchData() const
    {
        return MatchData(pcre2_match_data_create_from_pattern(code.get(), nullptr));
    }

    // Calls `onMatch(data, start, end)` for the first match of `subject`, or for every match
    // when `all`; stops early when `onMatch` returns false. False when the walk failed or was
    // stopped (`result` says which).
    // The subject is always valid UTF-8 (it comes from a QString), so PCRE2 need not check it
    // again at every call, which would take as long as the rest of the subject each time.
    template <typename OnMatch>
    bool walk(const QByteArray &subject, bool all, pcre2_match_data *data, RegexResult &result,
              const StopCheck &stop, OnMatch &&onMatch) const
    {
        const auto *s = reinterpret_cast<PCRE2_SPTR>(subject.constData());
        const auto length = PCRE2_SIZE(subject.size());
        CalloutState callout;
        callout.stop = &stop;
        std::unique_ptr<pcre2_match_context, MatchContextFree> context(pcre2_match_context_copy(limits.get()));
        if (stop)
            pcre2_set_callout(context.get(), &checkDuringMatch, &callout);
        PCRE2_SIZE offset = 0;
        PCRE2_SIZE checked = 0; // where the last check was asked
        uint32_t retry = 0; // set after an empty match: first look for a longer one at the same place
        for (;;) {
            if (stop && stop(qint64(offset - checked) + 1)) {
                result.stopped = true;
                return false;
            }
            checked = offset;
            const int rc = pcre2_match(code.get(), s, length, offset, matchOptions | retry | PCRE2_NO_UTF_CHECK,
                                       data, context.get());
            if (callout.thrown)
                std::rethrow_exception(callout.thrown);
            if (callout.stopped) {
                result.stopped = true;
                return false;
            }
            if (rc == PCRE2_ERROR_NOMATCH) {
                if (retry == 0 || offset >= length)
                    return true;
                // No longer match here: one character on. A CR LF is one line end where it
                // counts as one, so the walk never stops between its two characters.
                const bool crlf =
                    crlfIsOneLineEnd && offset + 1 < length && s[offset] == '\r' && s[offset + 1] == '\n';
                offset += crlf ? 2 : 1;
                while (offset < length && (s[offset] & 0xc0) == 0x80)
                    ++offset;
                retry = 0;
                continue;
            }
            if (rc < 0) {
                result.error = pcreErrorText(rc);
                result.limit = limitOf(rc);
                return false;
            }
            const PCRE2_SIZE *ovector = pcre2_get_ovector_pointer(data);
            const PCRE2_SIZE start = ovector[0], end = ovector[1];
            ++result.matches;
            if (!onMatch(offset, start, end))
                return false;
            if (!all || (start == end && end >= length))
                return true;
            offset = end;
            retry = start == end ? (PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED) : 0;
        }
    }
};

RegexSearch::RegexSearch(const QString &pattern, const RegexOptions &options, quint32 matchLimit)
    : d(std::make_unique<Compiled>()), m_options(options)
{
    const uint32_t newline = newlineKind(options.LineEndType);
    std::unique_ptr<pcre2_compile_context, CompileContextFree> context(pcre2_compile_context_create(nullptr));
    pcre2_set_newline(context.get(), newline);
    // Every item of the pattern may call out, so that a stop check can be asked inside a match.
    // No start-up search: PCRE2 remembers what its search for the first character found only
    // within one call, so a caseless pattern whose first letter shows in one case only would
    // search the rest of the target again at every match, and a long walk would take the
    // square of the target's length.
    uint32_t flags = PCRE2_UTF | PCRE2_AUTO_CALLOUT | PCRE2_NO_START_OPTIMIZE;
    if (!options.CaseSensitive)
        flags |= PCRE2_CASELESS;
    if (options.DotMatchesAll)
        flags |= PCRE2_DOTALL;
    if (!options.Greedy)
        flags |= PCRE2_UNGREEDY;
    if (!options.TreatTargetAsOneLine)
        flags |= PCRE2_MULTILINE;
    const QByteArray utf8 = pattern.toUtf8();
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    d->code.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(utf8.constData()), PCRE2_SIZE(utf8.size()),
                                flags, &errorCode, &errorOffset, context.get()));
    if (!d->code) {
        m_error = pcreErrorText(errorCode) +
                  QStringLiteral(" (at character %1 of the pattern)").arg(qulonglong(errorOffset) + 1);
        return;
    }
    d->limits.reset(pcre2_match_context_create(nullptr));
    pcre2_set_match_limit(d->limits.get(), matchLimit);
    pcre2_set_depth_limit(d->limits.get(), DepthLimit);
    pcre2_set_heap_limit(d->limits.get(), HeapLimitKiB);
    if (!options.MatchEmpty)
        d->matchOptions |= PCRE2_NOTEMPTY;
    if (!options.StringBeginIsLineBegin)
        d->matchOptions |= PCRE2_NOTBOL;
    if (!options.StringEndIsLineEnd)
        d->matchOptions |= PCRE2_NOTEOL;
    d->crlfIsOneLineEnd = newline == PCRE2_NEWLINE_ANY || newline == PCRE2_NEWLINE_CRLF;
}

RegexSearch::~RegexSearch() = default;

RegexResult RegexSearch::findAll(const QString &target, const StopCheck &stop) const
{
    QStringList found;
    RegexResult result = forEachMatch(
        target,
        [&found](const QString &match) {
            found << match;
            return true;
        },
        stop);
    if (!result.stopped && result.error.isEmpty())
        result.found = std::move(found);
    return result;
}

RegexResult RegexSearch::forEachMatch(const QString &target, const MatchSink &sink, const StopCheck &stop) const
{
    RegexResult result;
    if (!m_error.isEmpty()) {
        result.error = m_error;
        return result;
    }
    const QByteArray subject = utf8InPieces(target, stop, result.stopped);
    if (result.stopped)
        return result;
    const MatchData data = d->newMatchData();
    d->walk(subject, true, data.get(), result, stop, [&](PCRE2_SIZE, PCRE2_SIZE start, PCRE2_SIZE end) {
        return sink(QString::fromUtf8(subject.constData() + start, qsizetype(end - start)));
    });
    return result;
}

RegexResult RegexSearch::replace(const QString &target, const QString &replacement, const StopCheck &stop,
                                 qint64 maxLength) const
{
    RegexResult result;
    if (!m_error.isEmpty()) {
        result.error = m_error;
        return result;
    }
    const QByteArray subject = utf8InPieces(target, stop, result.stopped);
    if (result.stopped)
        return result;
    const QByteArray with = pcreReplacement(replacement).toUtf8();
    const auto *s = reinterpret_cast<PCRE2_SPTR>(subject.constData());
    const auto *w = reinterpret_cast<PCRE2_SPTR>(with.constData());
    const MatchData data = d->newMatchData();
    QByteArray out;
    PCRE2_SIZE copied = 0; // subject bytes already in `out`
    qint64 outUnits = 0;   // the UTF-16 units `out` makes, with what is about to join it
    const auto fits = [&] {
        result.tooLong = maxLength > 0 && outUnits > maxLength;
        return !result.tooLong;
    };
    const bool done =
        d->walk(subject, m_options.ReplaceAllMatches, data.get(), result, stop,
                [&](PCRE2_SIZE offset, PCRE2_SIZE start, PCRE2_SIZE end) {
                    // The replacement of this one match, its groups filled in.
                    const uint32_t how = PCRE2_SUBSTITUTE_MATCHED | PCRE2_SUBSTITUTE_REPLACEMENT_ONLY |
                                         PCRE2_SUBSTITUTE_OVERFLOW_LENGTH | PCRE2_NO_UTF_CHECK;
                    QByteArray piece(256, Qt::Uninitialized);
                    PCRE2_SIZE size = PCRE2_SIZE(piece.size());
                    auto substitute = [&] {
                        return pcre2_substitute(d->code.get(), s, PCRE2_SIZE(subject.size()), offset, how,
                                                data.get(), nullptr, w, PCRE2_SIZE(with.size()),
                                                reinterpret_cast<PCRE2_UCHAR *>(piece.data()), &size);
                    };
                    int rc = substitute();
                    if (rc == PCRE2_ERROR_NOMEMORY) {
                        piece.resize(qsizetype(size));
                        rc = substitute();
                    }
                    if (rc < 0) {
                        result.error = pcreErrorText(rc);
                        return false;
                    }
                    outUnits += utf16Units(subject.constData() + copied, qsizetype(start - copied)) +
                                utf16Units(piece.constData(), qsizetype(size));
                    if (fits()) {
                        out.append(subject.constData() + copied, qsizetype(start - copied));
                        out.append(piece.constData(), qsizetype(size));
                    }
                    copied = end;
                    return !result.tooLong;
                });
    if (!done)
        return result;
    outUnits += utf16Units(subject.constData() + copied, qsizetype(subject.size()) - qsizetype(copied));
    if (!fits())
        return result;
    out.append(subject.constData() + copied, qsizetype(subject.size()) - qsizetype(copied));
    result.text = textInPieces(out, stop, result.stopped);
    return result;
}
