#include "transfer/utilities/SearchReplace.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>


#include <memory>

namespace SearchReplace {

namespace {

struct CodeDeleter
{
    void operator()(pcre2_code *c) const { pcre2_code_free(c); }
};
struct ContextDeleter
{
    void operator()(pcre2_compile_context *c) const { pcre2_compile_context_free(c); }
};
struct MatchContextDeleter
{
    void operator()(pcre2_match_context *c) const { pcre2_match_context_free(c); }
};
struct MatchDataDeleter
{
    void operator()(pcre2_match_data *d) const { pcre2_match_data_free(d); }
};

QString errorText(int code)
{
    PCRE2_UCHAR buffer[256];
    pcre2_get_error_message(code, buffer, sizeof buffer);
    return QString::fromUtf8(reinterpret_cast<const char *>(buffer));
}

uint32_t newline(int lineEndType)
{
    switch (lineEndType) {
    case 0:
        return PCRE2_NEWLINE_ANY;
    case 2:
        return PCRE2_NEWLINE_CR;
    default: // this system's line end, and the two LF entries
        return PCRE2_NEWLINE_LF;
    }
}

// "\1" … "\9" in the replacement mean a group, as they always did in this editor; PCRE2
// writes them "${1}".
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

RegexResult Replace(const QString &target, const QString &pattern, const QString &replacement,
                    const RegexOptions &options, const std::function<bool()> &stop)
{
    RegexResult result;
    std::unique_ptr<pcre2_compile_context, ContextDeleter> context(pcre2_compile_context_create(nullptr));
    pcre2_set_newline(context.get(), newline(options.lineEndType));
    uint32_t flags = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
    if (!options.caseSensitive)
        flags |= PCRE2_CASELESS;
    if (options.dotMatchAll)
        flags |= PCRE2_DOTALL;
    if (!options.greedy)
        flags |= PCRE2_UNGREEDY;
    if (!options.treatTargetAsOneLine)
        flags |= PCRE2_MULTILINE;
    const QByteArray pat = pattern.toUtf8();
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    std::unique_ptr<pcre2_code, CodeDeleter> code(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pat.constData()),
                                                                PCRE2_SIZE(pat.size()), flags, &errorCode,
                                                                &errorOffset, context.get()));
    if (!code) {
        result.error = errorText(errorCode) + QStringLiteral(" (at character %1 of the pattern)").arg(errorOffset + 1);
        return result;
    }
    std::unique_ptr<pcre2_match_context, MatchContextDeleter> matchContext(pcre2_match_context_create(nullptr));
    pcre2_set_match_limit(matchContext.get(), 50'000'000);
    std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(pcre2_match_data_create_from_pattern(code.get(), nullptr));

    const QByteArray subject = target.toUtf8();
    const QByteArray repl = pcreReplacement(replacement).toUtf8();
    const auto *s = reinterpret_cast<PCRE2_SPTR>(subject.constData());
    const auto length = PCRE2_SIZE(subject.size());
    uint32_t baseOptions = 0;
    if (!options.matchEmpty)
        baseOptions |= PCRE2_NOTEMPTY;
    if (!options.stringBeginIsLineBegin)
        baseOptions |= PCRE2_NOTBOL;
    if (!options.stringEndIsLineEnd)
        baseOptions |= PCRE2_NOTEOL;

    QByteArray out;
    PCRE2_SIZE copied = 0; // subject bytes already in `out`
    PCRE2_SIZE offset = 0;
    uint32_t extra = 0;
    for (;;) {
        if (stop && stop()) {
            result.stopped = true;
            return result;
        }
        const int rc = pcre2_match(code.get(), s, length, offset, baseOptions | extra, data.get(),
                                   matchContext.get());
        if (rc == PCRE2_ERROR_NOMATCH) {
            if (extra == 0 || offset >= length)
                break;
            // No non-empty match at this place: step over one character and go on.
            // A CR LF is one line end under "Any": never stop between its two characters.
            const bool crlf = options.lineEndType == 0 && offset + 1 < length && s[offset] == '\r' &&
                              s[offset + 1] == '\n';
            offset += crlf ? 2 : 1;
            while (offset < length && (s[offset] & 0xc0) == 0x80)
                ++offset;
            extra = 0;
            continue;
        }
        if (rc < 0) {
            result.error = errorText(rc);
            return result;
        }
        const PCRE2_SIZE *ovector = pcre2_get_ovector_pointer(data.get());
        const PCRE2_SIZE start = ovector[0], end = ovector[1];
        // The replacement for this one match, its groups filled in.
        PCRE2_UCHAR buffer[1024];
        PCRE2_SIZE size = sizeof buffer;
        std::unique_ptr<PCRE2_UCHAR[]> big;
        PCRE2_UCHAR *target8 = buffer;
        const uint32_t substitute = PCRE2_SUBSTITUTE_MATCHED | PCRE2_SUBSTITUTE_REPLACEMENT_ONLY |
                                    PCRE2_SUBSTITUTE_OVERFLOW_LENGTH;
        int src = pcre2_substitute(code.get(), s, length, offset, substitute, data.get(), nullptr,
                                   reinterpret_cast<PCRE2_SPTR>(repl.constData()), PCRE2_SIZE(repl.size()), target8,
                                   &size);
        if (src == PCRE2_ERROR_NOMEMORY) {
            big.reset(new PCRE2_UCHAR[size]);
            target8 = big.get();
            src = pcre2_substitute(code.get(), s, length, offset, substitute, data.get(), nullptr,
                                   reinterpret_cast<PCRE2_SPTR>(repl.constData()), PCRE2_SIZE(repl.size()),
                                   target8, &size);
        }
        if (src < 0) {
            result.error = errorText(src);
            return result;
        }
        out.append(subject.constData() + copied, qsizetype(start - copied));
        out.append(reinterpret_cast<const char *>(target8), qsizetype(size));
        copied = end;
        ++result.matches;
        if (!options.replaceAllMatches)
            break;
        offset = end;
        // After an empty match, look for a non-empty one at the same place first.
        extra = start == end ? (PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED) : 0;
        if (start == end && end >= length)
            break;
    }
    out.append(subject.constData() + copied, qsizetype(length - copied));
    result.text = QString::fromUtf8(out);
    return result;
}

QString DecodeControlCharacters(QString text)
{
    static const std::pair<const char16_t *, QChar> steps[] = {
        {u"\\r", QChar(13)}, {u"\\n", QChar(10)}, {u"\\t", QChar(9)}, {u"\\f", QChar(12)},
        {u"\\a", QChar(7)},  {u"\\b", QChar(8)},  {u"\\e", QChar(27)}, {u"\\\\", QChar(u'\\')}};
    for (const auto &[sequence, character] : steps)
        text.replace(QString::fromUtf16(sequence), QString(character));
    return text;
}

QString ReplaceAll(const QString &target, const QString &search, const QString &replacement)
{
    if (search.isEmpty())
        return target;
    QString out = target;
    return out.replace(search, replacement);
}

} // namespace SearchReplace
