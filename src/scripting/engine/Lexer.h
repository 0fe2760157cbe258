#pragma once

#include <QSet>
#include <QString>

#include <cstdint>

namespace script {

struct Rt;

enum class Tok : std::uint8_t {
    End,     // end of the source
    Newline, // end of a statement: a line end or ':'
    Name,    // a name or a keyword; `key` holds it in lower case
    Integer,
    Real,
    Text,
    Op,      // an operator or punctuation; `key` holds it
    Bad,     // a character the language does not use
    Unclosed // a text literal without its closing quote
};

struct Token
{
    Tok kind = Tok::End;
    int line = 0;
    QString key; // lower-case name, operator, or the literal's text
    union {
        std::int64_t integer = 0;
        double real;
    };
};

// Splits source text into tokens, one at a time as the parser asks for them, so that no list
// of all tokens of a long source is ever held. Comments ("//", "'" and "Rem") are dropped; a
// line that ends with " _" continues on the next one. The reading is charged to the run `rt`
// as work, so compiling a long source yields and hears Stop.
class Lexer
{
public:
    Lexer(const QString &source, Rt &rt) : m_source(source), m_rt(rt) {}
    // The next token; End again and again once the source is read.
    Token next();

private:
    Token scan();
    Token make(Tok kind, QString key);
    Token number();
    Token word(); // a name, or the empty key for what the source skips (Rem, a line join)
    QString intern(QString name);
    // The character at `k`; none past the end.
    QChar at(qsizetype k) const { return k < m_source.size() ? m_source.at(k) : QChar(); }
    template <class Test> void skipWhile(Test test)
    {
        while (m_at < m_source.size() && test(m_source.at(m_at)))
            ++m_at;
    }

    const QString &m_source;
    Rt &m_rt;
    qsizetype m_at = 0;
    int m_line = 0;
    bool m_afterNewline = true; // at the start, or the last token was a Newline
    // Names are held once however often the source writes them.
    QSet<QString> m_names;
};

} // namespace script
