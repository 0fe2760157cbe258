/*
 * Walks the source once, front to back, and cuts it into tokens. Each next() call runs scan(),
 * which drops blanks and comments, leaves numbers to number() and names to word(), reads the rest
 * itself, and then has the characters passed charged to the run. All of them move the same
 * position, m_at. m_afterNewline folds blank lines and repeated colons together, so a statement is
 * followed by one Newline, even where the source stops without a line break.
 */
#include "scripting/engine/Lexer.h"

#include "scripting/engine/Runtime.h"

#include <cmath>

namespace script {

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

bool isInLine(QChar c)
{
    return !isLineEnd(c);
}

// The operators and punctuation, each text made once.
QString operatorText(QStringView op)
{
    // Static, so a returned operator shares its characters with this table instead of allocating.
    // Whole texts are compared, so the order of the entries does not matter; no match gives an
    // empty string.
    static const QString texts[] = {
        QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("+="),
        QStringLiteral("-="), QStringLiteral("*="), QStringLiteral("+"),  QStringLiteral("-"),
        QStringLiteral("*"),  QStringLiteral("/"),  QStringLiteral("\\"), QStringLiteral("^"),
        QStringLiteral("&"),  QStringLiteral("="),  QStringLiteral("<"),  QStringLiteral(">"),
        QStringLiteral("("),  QStringLiteral(")"),  QStringLiteral(","),  QStringLiteral(".")};
    for (const QString &text : texts) {
        if (text == op)
            return text;
    }
    return {};
}

} // namespace

Token Lexer::make(Tok kind, QString key)
{
    Token t;
    t.kind = kind;
    t.line = m_line;
    t.key = std::move(key);
    // scan() relies on this to drop a Newline that would follow another Newline or open the
    // source.
    m_afterNewline = kind == Tok::Newline;
    return t;
}

QString Lexer::intern(QString name)
{
    const auto known = m_names.constFind(name);
    if (known != m_names.constEnd())
        return *known;
    // Charged before the insert, so a name that breaks the memory limit is not stored. A repeated
    // name returns above and costs nothing more.
    m_rt.memory->charge(textBytes(name) + 16);
    m_names.insert(name);
    return name;
}

Token Lexer::next()
{
    const qsizetype from = m_at;
    Token t = scan();
    m_rt.line = t.line;
    // The extra 1 makes a call cost something even when it reads no characters, as at the end of
    // the source.
    m_rt.charge(m_at - from + 1);
    return t;
}

Token Lexer::scan()
{
    const QString &source = m_source;
    const qsizetype n = source.size();
    // An alias, not a copy: skipWhile(), number() and word() advance m_at, and the loop sees it
    // through i.
    qsizetype &i = m_at;
    while (i < n) {
        const QChar c = source.at(i);
        if (isLineEnd(c)) {
            const bool statementEnds = !m_afterNewline;
            if (c == u'\r' && i + 1 < n && source.at(i + 1) == u'\n')
                ++i;
            ++i;
            if (statementEnds) {
                // Built before m_line goes up, so the token carries the number of the line it
                // ends.
                Token t = make(Tok::Newline, QString());
                ++m_line;
                return t;
            }
            ++m_line;
            continue;
        }
        if (c == u' ' || c == u'\t' || c == u'\f' || c == u'\v') {
            ++i;
            continue;
        }
        if (c == u'\'' || (c == u'/' && i + 1 < n && source.at(i + 1) == u'/')) {
            skipWhile(isInLine);
            continue;
        }
        if (c == u':') {
            ++i;
            // Kept apart from a line end, so that a one-line If owns the statements ":" joins.
            if (!m_afterNewline)
                return make(Tok::Newline, QStringLiteral(":"));
            continue;
        }
        if (c == u'"') {
            QString text;
            ++i;
            bool closed = false;
            // A literal cannot span lines. The line end stays unread, so an Unclosed token is
            // still followed by its Newline.
            while (i < n && !isLineEnd(source.at(i))) {
                qsizetype end = i;
                while (end < n && source.at(end) != u'"' && !isLineEnd(source.at(end)))
                    ++end;
                text.append(QStringView(source).mid(i, end - i));
                i = end;
                if (i < n && source.at(i) == u'"') {
                    if (i + 1 < n && source.at(i + 1) == u'"') {
                        // A doubled quote stands for one quote: "a""b" is read as the run a, then
                        // a quote, then the run b.
                        text += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
            }
            m_rt.memory->charge(textBytes(text));
            return make(closed ? Tok::Text : Tok::Unclosed, std::move(text));
        }
        if (c.isDigit() || (c == u'.' && i + 1 < n && source.at(i + 1).isDigit()))
            return number();
        if (c == u'&' && i + 1 < n && (source.at(i + 1) == u'h' || source.at(i + 1) == u'H')) {
            qsizetype j = i + 2;
            std::uint64_t value = 0;
            int digits = 0;
            // Up to nine digits are read so that a ninth can be noticed and the literal turned
            // down below.
            while (j < n && digits < 9) {
                const int d = QStringView(source).mid(j, 1).toInt(nullptr, 16);
                const QChar h = source.at(j);
                if (!(h.isDigit() || (h.toLower() >= u'a' && h.toLower() <= u'f')))
                    break;
                value = value * 16 + std::uint64_t(d);
                ++digits;
                ++j;
            }
            // Eight digits fill 32 bits, and the top bit becomes the sign: &H1F is 31 and
            // &HFFFFFFFF is -1. With no digit, as in &Hour, the "&" falls through to the operators
            // and a name follows.
            if (digits > 0 && digits <= 8) {
                Token t = make(Tok::Integer, intern(source.mid(i, j - i)));
                t.integer = std::int32_t(std::uint32_t(value));
                i = j;
                return t;
            }
        }
        if (isNameStart(c)) {
            Token t = word();
            // An empty key means word() skipped a Rem comment or a line join, so scanning goes on
            // from the new position.
            if (!t.key.isEmpty())
                return t;
            continue;
        }
        // Pairs are tried first; otherwise "<=" would come out as "<" and "=".
        if (i + 1 < n) {
            const QString two = operatorText(QStringView(source).mid(i, 2));
            if (!two.isEmpty()) {
                i += 2;
                return make(Tok::Op, two);
            }
        }
        const QString one = operatorText(QStringView(source).mid(i, 1));
        ++i;
        return make(one.isEmpty() ? Tok::Bad : Tok::Op, one.isEmpty() ? QString(c) : one);
    }
    if (!m_afterNewline)
        return make(Tok::Newline, QString());
    // Built without make(), so m_afterNewline stays true and further calls land here again.
    Token end;
    end.kind = Tok::End;
    end.line = m_line;
    return end;
}

Token Lexer::number()
{
    const qsizetype start = m_at;
    const auto isDigit = [](QChar c) { return c.isDigit(); };
    skipWhile(isDigit);
    bool real = false;
    // The point belongs to the number only if a digit follows: ".5" is a Real, while "1." gives
    // the Integer 1 and then the operator ".".
    if (at(m_at) == u'.' && at(m_at + 1).isDigit()) {
        real = true;
        ++m_at;
        skipWhile(isDigit);
    }
    if (at(m_at) == u'e' || at(m_at) == u'E') {
        // j is where the exponent's digits must start, past an optional sign. Without a digit
        // there nothing is consumed, so "2e" gives the Integer 2 and then the name "e".
        const qsizetype j = m_at + (at(m_at + 1) == u'+' || at(m_at + 1) == u'-' ? 2 : 1);
        if (at(j).isDigit()) {
            real = true;
            m_at = j;
            skipWhile(isDigit);
        }
    }
    const QString text = intern(m_source.mid(start, m_at - start));
    const double value = text.toDouble();
    // A whole number above the Integer range becomes a Real: 2147483648 is one, 2147483647 is not.
    if (!real && value <= 2147483647.0) {
        Token t = make(Tok::Integer, text);
        t.integer = text.toLongLong();
        return t;
    }
    Token t = make(Tok::Real, text);
    t.real = std::isfinite(value) ? value : HUGE_VAL;
    return t;
}

Token Lexer::word()
{
    const qsizetype start = m_at;
    skipWhile(isNamePart);
    const QString word = m_source.mid(start, m_at - start).toLower();
    if (word == u"_") {
        // A lone "_" at the end of a line joins the next line to this one.
        qsizetype j = m_at;
        while (at(j) == u' ' || at(j) == u'\t')
            ++j;
        if (j >= m_source.size() || isLineEnd(at(j))) {
            if (at(j) == u'\r' && at(j + 1) == u'\n')
                ++j;
            // At the end of the source this can put m_at one past the size, which the bounds tests
            // in scan(), at() and skipWhile() allow for.
            m_at = j + 1;
            ++m_line;
            return {};
        }
    }
    // The whole word is compared, so "remark" remains a name. The line end is left for scan(),
    // which closes a statement standing before the Rem.
    if (word == u"rem") {
        skipWhile(isInLine);
        return {};
    }
    return make(Tok::Name, intern(word));
}

} // namespace script
