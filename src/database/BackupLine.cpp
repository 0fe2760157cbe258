/*
 * Reads one line of a backup by recursive descent, without looking back further than the current
 * item. The first keyword picks the statement, and parseCreate or parseInsert then takes names,
 * words, values and punctuation in a fixed order from one LineScanner, whose position is the only
 * state they share. The first item that doesn't fit ends the parse with a reason. A line is
 * accepted only when nothing but blanks remains after the closing bracket, so a trailing ";" is
 * refused.
 */
#include "database/BackupLine.h"

#include <limits>

namespace {

// A cursor over the line. Its readers skip blanks first and move past an item only once it has
// matched, so a caller can try one form and then another from the same place. An unclosed string
// literal is the exception: it runs to the end of the line.
class LineScanner
{
public:
    explicit LineScanner(QByteArrayView text) : m_text(text) {}

    void skipBlanks()
    {
        while (m_pos < m_text.size() && isBlank(m_text.at(m_pos)))
            ++m_pos;
    }
    bool atEnd()
    {
        skipBlanks();
        return m_pos >= m_text.size();
    }
    bool symbol(char c)
    {
        skipBlanks();
        if (m_pos < m_text.size() && m_text.at(m_pos) == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    // A plain identifier: a letter or "_", then letters, digits and "_".
    QByteArray identifier()
    {
        skipBlanks();
        const qsizetype start = m_pos;
        if (m_pos < m_text.size() && (isLetter(m_text.at(m_pos)) || m_text.at(m_pos) == '_')) {
            ++m_pos;
            while (m_pos < m_text.size() && isWordChar(m_text.at(m_pos)))
                ++m_pos;
        }
        return m_text.sliced(start, m_pos - start).toByteArray();
    }
    // The keyword `word` in any case, not followed by a character of an identifier.
    bool keyword(const char *word)
    {
        skipBlanks();
        const qsizetype length = qsizetype(qstrlen(word));
        if (m_pos + length > m_text.size())
            return false;
        for (qsizetype i = 0; i < length; ++i) {
            // Only the character from the line is lowered, so `word` must be passed in lower case
            // or it can't match.
            if (toLower(m_text.at(m_pos + i)) != word[i])
                return false;
        }
        if (m_pos + length < m_text.size() && isWordChar(m_text.at(m_pos + length)))
            return false;
        m_pos += length;
        return true;
    }
    // A run of letters (a type or constraint word); empty when none starts here.
    QByteArray letters()
    {
        skipBlanks();
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && isLetter(m_text.at(m_pos)))
            ++m_pos;
        // A run that goes on with a digit or "_" is no word, so the position returns to its start.
        // For "text2" the caller gets an empty word, then finds neither "," nor ")" and refuses
        // the line, instead of accepting "text".
        if (m_pos < m_text.size() && isWordChar(m_text.at(m_pos))) {
            m_pos = start;
            return {};
        }
        return m_text.sliced(start, m_pos - start).toByteArray();
    }
    bool stringLiteral(QByteArray &out)
    {
        skipBlanks();
        if (m_pos >= m_text.size() || m_text.at(m_pos) != '\'')
            return false;
        ++m_pos;
        out.clear();
        while (m_pos < m_text.size()) {
            const char c = m_text.at(m_pos++);
            if (c != '\'') {
                out += c;
                continue;
            }
            // A second quote straight after the first stands for one quote inside the text; a
            // single one ends it. 'O''Hare' gives O'Hare, and '' gives an empty text, because its
            // first quote was passed as the opening one.
            if (m_pos < m_text.size() && m_text.at(m_pos) == '\'') {
                out += '\'';
                ++m_pos;
                continue;
            }
            return true;
        }
        return false; // no closing quote
    }
    bool number(qint64 &out)
    {
        skipBlanks();
        // Works on a copy of the position, stored back only on success.
        qsizetype pos = m_pos;
        const bool negative = pos < m_text.size() && m_text.at(pos) == '-';
        if (negative)
            ++pos;
        const qsizetype digitsStart = pos;
        quint64 value = 0;
        while (pos < m_text.size() && m_text.at(pos) >= '0' && m_text.at(pos) <= '9') {
            value = value * 10 + quint64(m_text.at(pos) - '0');
            if (value > quint64(std::numeric_limits<qint64>::max()))
                return false;
            ++pos;
        }
        // Needs at least one digit, so a lone "-" fails, and so does "12a". "12.5" is read as 12
        // here and refused by parseInsert, which finds "." where "," or ")" must stand.
        if (pos == digitsStart || (pos < m_text.size() && isWordChar(m_text.at(pos))))
            return false;
        out = negative ? -qint64(value) : qint64(value);
        m_pos = pos;
        return true;
    }

private:
    static bool isBlank(char c)
    {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
    }
    // ASCII only, whatever the locale: a byte of an accented UTF-8 letter can't be part of a name,
    // though it may stand inside a string literal.
    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isWordChar(char c) { return isLetter(c) || (c >= '0' && c <= '9') || c == '_'; }
    static char toLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

    QByteArrayView m_text;
    qsizetype m_pos = 0;
};

bool fail(QString *why, const char *text)
{
    if (why)
        *why = QString::fromLatin1(text);
    return false;
}

bool parseCreate(LineScanner &scan, BackupLine &out, QString *why)
{
    out.kind = BackupLine::Kind::CreateTable;
    if (!scan.keyword("table"))
        return fail(why, "it creates something other than a table");
    out.table = scan.identifier();
    if (out.table.isEmpty())
        return fail(why, "the table name is not a plain name");
    if (!scan.symbol('('))
        return fail(why, "the column list does not follow the table name");
    // The body runs before the first test for a comma, so "()" and a comma just before the bracket
    // both fail on the empty name.
    do {
        const QByteArray name = scan.identifier();
        if (name.isEmpty())
            return fail(why, "a column name is not a plain name");
        QByteArray words;
        // Words are joined by one space whatever blanks the line had, but keep their case. A
        // column with no word after its name gets an empty entry, which keeps columnNames and
        // columnWords the same length, index by index.
        for (QByteArray word = scan.letters(); !word.isEmpty(); word = scan.letters())
            words += (words.isEmpty() ? "" : " ") + word;
        out.columnNames << name;
        out.columnWords << words;
    } while (scan.symbol(','));
    if (!scan.symbol(')'))
        return fail(why, "a column definition holds more than a name, a type and its key words");
    return true;
}

bool parseInsert(LineScanner &scan, BackupLine &out, QString *why)
{
    out.kind = BackupLine::Kind::Insert;
    if (!scan.keyword("into"))
        return fail(why, "\"into\" does not follow \"insert\"");
    out.table = scan.identifier();
    if (out.table.isEmpty())
        return fail(why, "the table name is not a plain name");
    if (!scan.keyword("values") || !scan.symbol('('))
        return fail(why, "a list of values does not follow the table name");
    do {
        BackupLine::Value value;
        // The text form is tried first, and isText records which of the two fields holds the
        // value. After an unclosed quote nothing is left to read, so the number fails as well.
        if (scan.stringLiteral(value.text))
            value.isText = true;
        else if (!scan.number(value.number))
            return fail(why, "a value is neither a quoted text nor a whole number");
        out.values << std::move(value);
    } while (scan.symbol(','));
    if (!scan.symbol(')'))
        return fail(why, "the list of values is not closed");
    return true;
}

} // namespace

bool BackupLine::parse(QByteArrayView line, BackupLine &out, QString *why)
{
    // Clears what an earlier line left, since the parsers append to the lists. After a failure
    // `out` may hold part of the line and must not be used.
    out = BackupLine();
    LineScanner scan(line);
    bool ok = false;
    if (scan.keyword("create"))
        ok = parseCreate(scan, out, why);
    else if (scan.keyword("insert"))
        ok = parseInsert(scan, out, why);
    else
        return fail(why, "it is neither a \"create table\" nor an \"insert into\" statement");
    if (ok && !scan.atEnd())
        return fail(why, "text follows the end of the statement");
    return ok;
}
