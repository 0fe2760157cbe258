#include "scripting/engine/Lexer.h"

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

} // namespace

std::vector<Token> tokenize(const QString &source)
{
    std::vector<Token> out;
    const qsizetype n = source.size();
    int line = 0;
    qsizetype i = 0;
    auto push = [&](Tok kind, QString key) {
        Token t;
        t.kind = kind;
        t.line = line;
        t.key = std::move(key);
        out.push_back(std::move(t));
        return &out.back();
    };
    auto newline = [&] {
        if (!out.empty() && out.back().kind != Tok::Newline)
            push(Tok::Newline, QString());
    };
    while (i < n) {
        const QChar c = source.at(i);
        if (c == u'\r' || c == u'\n') {
            newline();
            if (c == u'\r' && i + 1 < n && source.at(i + 1) == u'\n')
                ++i;
            ++i;
            ++line;
            continue;
        }
        if (c == u' ' || c == u'\t' || c == u'\f' || c == u'\v') {
            ++i;
            continue;
        }
        if (c == u'\'' || (c == u'/' && i + 1 < n && source.at(i + 1) == u'/')) {
            while (i < n && source.at(i) != u'\r' && source.at(i) != u'\n')
                ++i;
            continue;
        }
        if (c == u':') {
            // Kept apart from a line end, so that a one-line If owns the statements ":" joins.
            if (!out.empty() && out.back().kind != Tok::Newline)
                push(Tok::Newline, QStringLiteral(":"));
            ++i;
            continue;
        }
        if (c == u'"') {
            QString text;
            ++i;
            bool closed = false;
            while (i < n && source.at(i) != u'\r' && source.at(i) != u'\n') {
                if (source.at(i) == u'"') {
                    if (i + 1 < n && source.at(i + 1) == u'"') {
                        text += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                text += source.at(i++);
            }
            push(closed ? Tok::Text : Tok::Unclosed, text);
            continue;
        }
        if (c.isDigit() || (c == u'.' && i + 1 < n && source.at(i + 1).isDigit())) {
            const qsizetype start = i;
            while (i < n && source.at(i).isDigit())
                ++i;
            bool real = false;
            if (i < n && source.at(i) == u'.' && i + 1 < n && source.at(i + 1).isDigit()) {
                real = true;
                ++i;
                while (i < n && source.at(i).isDigit())
                    ++i;
            }
            if (i < n && (source.at(i) == u'e' || source.at(i) == u'E')) {
                qsizetype j = i + 1;
                if (j < n && (source.at(j) == u'+' || source.at(j) == u'-'))
                    ++j;
                if (j < n && source.at(j).isDigit()) {
                    real = true;
                    i = j;
                    while (i < n && source.at(i).isDigit())
                        ++i;
                }
            }
            const QString text = source.mid(start, i - start);
            const double value = text.toDouble();
            if (!real && value <= 2147483647.0) {
                Token *t = push(Tok::Integer, text);
                t->integer = text.toLongLong();
            } else {
                Token *t = push(Tok::Real, text);
                t->real = std::isfinite(value) ? value : HUGE_VAL;
            }
            continue;
        }
        if (c == u'&' && i + 1 < n && (source.at(i + 1) == u'h' || source.at(i + 1) == u'H')) {
            qsizetype j = i + 2;
            std::uint64_t value = 0;
            int digits = 0;
            while (j < n && digits < 9) {
                const int d = QStringView(source).mid(j, 1).toInt(nullptr, 16);
                const QChar h = source.at(j);
                if (!(h.isDigit() || (h.toLower() >= u'a' && h.toLower() <= u'f')))
                    break;
                value = value * 16 + std::uint64_t(d);
                ++digits;
                ++j;
            }
            if (digits > 0 && digits <= 8) {
                Token *t = push(Tok::Integer, source.mid(i, j - i));
                t->integer = std::int32_t(std::uint32_t(value));
                i = j;
                continue;
            }
        }
        if (isNameStart(c)) {
            const qsizetype start = i;
            while (i < n && isNamePart(source.at(i)))
                ++i;
            const QString word = source.mid(start, i - start).toLower();
            if (word == u"_") {
                // A lone "_" at the end of a line joins the next line to this one.
                qsizetype j = i;
                while (j < n && (source.at(j) == u' ' || source.at(j) == u'\t'))
                    ++j;
                if (j >= n || source.at(j) == u'\r' || source.at(j) == u'\n') {
                    if (j < n && source.at(j) == u'\r' && j + 1 < n && source.at(j + 1) == u'\n')
                        ++j;
                    i = j + 1;
                    ++line;
                    continue;
                }
            }
            if (word == u"rem") {
                while (i < n && source.at(i) != u'\r' && source.at(i) != u'\n')
                    ++i;
                continue;
            }
            push(Tok::Name, word);
            continue;
        }
        static const char *const two[] = {"<>", "<=", ">=", "+=", "-=", "*="};
        bool matched = false;
        if (i + 1 < n) {
            for (const char *op : two) {
                if (source.at(i) == QLatin1Char(op[0]) && source.at(i + 1) == QLatin1Char(op[1])) {
                    push(Tok::Op, QString::fromLatin1(op, 2));
                    i += 2;
                    matched = true;
                    break;
                }
            }
        }
        if (matched)
            continue;
        if (QStringView(u"+-*/\\^&=<>(),.").contains(c)) {
            push(Tok::Op, QString(c));
            ++i;
            continue;
        }
        push(Tok::Bad, QString(c));
        ++i;
    }
    newline();
    Token end;
    end.kind = Tok::End;
    end.line = line;
    out.push_back(end);
    return out;
}

} // namespace script
