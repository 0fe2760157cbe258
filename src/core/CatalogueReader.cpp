/*
 * Turns the catalogue text into checked entries ready to bind as LOTDEF rows. read() fetches the
 * data, takes the date and the count from the first two lines and hands the counted lines after
 * them to parse(). A bad definition line does not fail the read: its entry carries a problem text
 * and no values, so the caller can report it by line number and go on.
 */
#include "core/CatalogueReader.h"

#include "core/DefinitionLimits.h"
#include "core/SeedFields.h"

#include <QRegularExpression>

#include <limits>

namespace {

// Indexed from 0, in the same order as the positions in isTextField() and the checks in parse();
// moving a column means changing all three.
const char *const kColumns[CatalogueReader::FieldCount] = {"LOTID",
                                                           "LOTTERYTABLE",
                                                           "LOTTERYNAME",
                                                           "LOTTERYTYPE",
                                                           "DRAWINGDAYS",
                                                           "DRAWTIME",
                                                           "MINPOOLNUMBER",
                                                           "MAXPOOLNUMBER",
                                                           "MINBONUSPOOLNUMBER1",
                                                           "MAXBONUSPOOLNUMBER1",
                                                           "MINBONUSPOOLNUMBER2",
                                                           "MAXBONUSPOOLNUMBER2",
                                                           "NUMBERSDRAWN",
                                                           "NUMBERSPLAYED",
                                                           "UPDATED",
                                                           "STATE",
                                                           "URL",
                                                           "FIELDSIZE"};

// Fields kept as text; every other field is a whole number (positions from 0).
bool isTextField(int field)
{
    // These are LOTID, LOTTERYTABLE, LOTTERYNAME, DRAWTIME, STATE and URL.
    return field == 0 || field == 1 || field == 2 || field == 5 || field == 15 || field == 16;
}

// Stops at the first number field that does not read, so an entry names one problem even when
// several fields are bad.
CatalogueReader::Entry parse(const QString &line, int lineNumber)
{
    CatalogueReader::Entry entry;
    entry.lineNumber = lineNumber;
    // The loop below reads positions 0 to 17 without a bounds check and relies on Split() giving
    // that many fields.
    const QStringList fields = SeedFields::Split(line, QLatin1Char(','), CatalogueReader::FieldCount);
    QVariantList values;
    for (int i = 0; i < CatalogueReader::FieldCount; ++i) {
        if (isTextField(i)) {
            values << fields.at(i);
            continue;
        }
        const auto number = SeedFields::Integer(fields.at(i));
        if (!number) {
            // People count fields from 1, so a bad DRAWINGDAYS at position 4 is told as field 5.
            // Both texts go in with one arg() call, so a percent sign in the file's own text is
            // not taken for a place marker.
            entry.problem = QStringLiteral("field %1 (%2) holds \"%3\", which is not a whole number")
                                .arg(i + 1)
                                .arg(CatalogueReader::columnName(i + 1), fields.at(i));
            return entry;
        }
        values << *number;
    }
    // A definition no lottery can have is left out here, before it reaches LOTDEF.
    const auto at = [&values](int i) { return values.at(i).toLongLong(); };
    // The values go by position, so their order matters. UPDATED (14) is a number too but is not
    // among those checked.
    entry.problem = DefinitionLimits::Problem(
        {at(3), at(4), at(6), at(7), at(8), at(9), at(10), at(11), at(12), at(13), at(17)});
    if (entry.problem.isEmpty())
        entry.values = values;
    return entry;
}

} // namespace

// Takes a field number from 1: 1 gives "LOTID", 18 gives "FIELDSIZE", and 0 or 19 gives an empty
// string.
QString CatalogueReader::columnName(int field)
{
    return field >= 1 && field <= FieldCount ? QLatin1String(kColumns[field - 1]) : QString();
}

// Starts from a blank reader, so nothing of an earlier file remains when the same object reads
// again.
bool CatalogueReader::read(QIODevice &device)
{
    *this = CatalogueReader();
    QByteArray data;
    if (!SeedFields::ReadAll(device, data, m_error))
        return false;

    const QStringList lines = SeedFields::Lines(data);
    // value() gives an empty string where the file has no such line, so an empty file needs no
    // check of its own.
    m_date = lines.value(0);
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*([0-9]+)"));
    m_countLine = lines.value(1);
    const auto match = leadingNumber.match(m_countLine);
    if (match.hasMatch()) {
        m_countIsNumber = true;
        bool ok = false;
        m_count = match.captured(1).toInt(&ok);
        if (!ok) // more definitions than any file holds: read what is there
            m_count = std::numeric_limits<int>::max();
    }
    for (int i = 2; i < lines.size() && i - 2 < m_count; ++i)
        m_entries << parse(lines.at(i), i + 1);
    return true;
}
