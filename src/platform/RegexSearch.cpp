#include "platform/RegexSearch.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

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
    template <typename OnMatch>
    bool walk(const QByteArray &subject, bool all, pcre2_match_data *data, RegexResult &result,
              const StopCheck &stop, OnMatch &&onMatch) const
    {
        const auto *s = reinterpret_cast<PCRE2_SPTR>(subject.constData());
        const auto length = PCRE2_SIZE(subject.size());
        PCRE2_SIZE offset = 0;
        uint32_t retry = 0; // set after an empty match: first look for a longer one at the same place
        for (;;) {
            if (stop && stop()) {
                result.stopped = true;
                return false;
            }
            const int rc =
                pcre2_match(code.get(), s, length, offset, matchOptions | retry, data, limits.get());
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
    uint32_t flags = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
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
    RegexResult result;
    if (!m_error.isEmpty()) {
        result.error = m_error;
        return result;
    }
    const QByteArray subject = target.toUtf8();
    const MatchData data = d->newMatchData();
    d->walk(subject, true, data.get(), result, stop, [&](PCRE2_SIZE, PCRE2_SIZE start, PCRE2_SIZE end) {
        result.found << QString::fromUtf8(subject.constData() + start, qsizetype(end - start));
        return true;
    });
    if (result.stopped || !result.error.isEmpty())
        result.found.clear();
    return result;
}

RegexResult RegexSearch::replace(const QString &target, const QString &replacement,
                                 const StopCheck &stop) const
{
    RegexResult result;
    if (!m_error.isEmpty()) {
        result.error = m_error;
        return result;
    }
    const QByteArray subject = target.toUtf8();
    const QByteArray with = pcreReplacement(replacement).toUtf8();
    const auto *s = reinterpret_cast<PCRE2_SPTR>(subject.constData());
    const auto *w = reinterpret_cast<PCRE2_SPTR>(with.constData());
    const MatchData data = d->newMatchData();
    QByteArray out;
    PCRE2_SIZE copied = 0; // subject bytes already in `out`
    const bool done =
        d->walk(subject, m_options.ReplaceAllMatches, data.get(), result, stop,
                [&](PCRE2_SIZE offset, PCRE2_SIZE start, PCRE2_SIZE end) {
                    // The replacement of this one match, its groups filled in.
                    const uint32_t how = PCRE2_SUBSTITUTE_MATCHED | PCRE2_SUBSTITUTE_REPLACEMENT_ONLY |
                                         PCRE2_SUBSTITUTE_OVERFLOW_LENGTH;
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
                    out.append(subject.constData() + copied, qsizetype(start - copied));
                    out.append(piece.constData(), qsizetype(size));
                    copied = end;
                    return true;
                });
    if (!done)
        return result;
    out.append(subject.constData() + copied, qsizetype(subject.size()) - qsizetype(copied));
    result.text = QString::fromUtf8(out);
    return result;
}
