#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace script {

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
    std::int64_t integer = 0;
    double real = 0;
};

// Splits source text into tokens. Comments ("//", "'" and "Rem") are dropped; a line that
// ends with " _" continues on the next one.
std::vector<Token> tokenize(const QString &source);

} // namespace script
