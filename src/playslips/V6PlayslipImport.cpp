#include "playslips/V6PlayslipImport.h"

#include "platform/NumberFormat.h"
#include "playslips/PlayslipFile.h"

#include <QBuffer>

#include <QIODevice>
#include <QXmlStreamReader>

#include <cmath>
#include <utility>

namespace {

// A count: the number the text begins with, its fraction dropped; below 0 counts as 0.
int v6Count(const QString &text)
{
    return std::max(0, SaturatedInt(Val(text)));
}

// A length: the old program wrote it in the number form of the system it ran on, which need
// not be this one's, so the plain form with a point is read first, then this system's form
// ("190,5" under de_DE); anything else is 0.
double v6Length(const QString &text)
{
    if (const std::optional<double> plain = PlainNumber(text))
        return *plain;
    return CDbl(text);
}

int v6CeilDiv(int total, int per)
{
    if (per <= 0 || total <= 0)
        return 0;
    return total / per + (total % per ? 1 : 0);
}

// A length as the definition file carries it: plain decimal text with a point.
QString v6LengthText(double value)
{
    return QString::number(value, 'g', 15);
}

// Reads up to the end of the element just started and gives the value of its first child
// node: a text (its blanks-only pieces dropped), a comment or an instruction; an element as
// the first child has no value.
QString v6FirstNodeValue(QXmlStreamReader &xml)
{
    enum class Seen { Nothing, Text, Done };
    Seen seen = Seen::Nothing;
    QString value;
    QString blanks;
    int inner = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType t = xml.readNext();
        if (t == QXmlStreamReader::StartElement) {
            ++inner;
            seen = Seen::Done;
        } else if (t == QXmlStreamReader::EndElement) {
            if (inner-- == 0)
                break;
            seen = Seen::Done;
        } else if (inner > 0 || seen == Seen::Done) {
            continue;
        } else if (t == QXmlStreamReader::Characters) {
            if (seen == Seen::Nothing && xml.isWhitespace()) {
                blanks += xml.text();
            } else {
                if (seen == Seen::Nothing)
                    value = std::exchange(blanks, QString());
                value += xml.text();
                seen = Seen::Text;
            }
        } else if (t == QXmlStreamReader::Comment || t == QXmlStreamReader::ProcessingInstruction) {
            if (seen == Seen::Nothing)
                value = t == QXmlStreamReader::Comment ? xml.text().toString()
                                                       : xml.processingInstructionData().toString();
            seen = Seen::Done;
        }
    }
    return xml.hasError() ? QString() : value;
}

} // namespace

QString V6PlayslipImport::noColumnsMessage()
{
    return QStringLiteral("This playslip setup file gives no number of columns per board, so the "
                          "marks of a board cannot be placed. It cannot be imported.");
}

V6PlayslipImport::ReadResult V6PlayslipImport::read(QIODevice &device)
{
    *this = V6PlayslipImport();

    QXmlStreamReader xml(&device);
    int depth = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth != 3)
                continue;
            // A setting: its value is that of its first child node, the empty text when it
            // has none (text of blanks alone is not kept).
            const QString name = xml.name().toString().toLower();
            apply(name, v6FirstNodeValue(xml));
            --depth;
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    if (xml.hasError()) {
        m_error = xml.errorString();
        return ReadResult::NotXml;
    }
    finish();
    if (m_values.mkRow <= 0) {
        m_error = noColumnsMessage();
        return ReadResult::NoColumns;
    }
    return ReadResult::Read;
}

void V6PlayslipImport::apply(const QString &name, const QString &value)
{
    V6PlayslipValues &v = m_values;
    if (name == u"lottery_name")
        m_lotteryName = value;
    else if (name == u"playslip_date")
        m_playslipDate = value;
    else if (name == u"units_of_measure")
        v.psUOM = value == u"False" ? 0 : 1;
    else if (name == u"playslip_width")
        v.psVS = v6Length(value);
    else if (name == u"playslip_height")
        v.psHS = v6Length(value);
    else if (name == u"mark_width")
        v.mkVS = v6Length(value);
    else if (name == u"mark_height")
        v.mkHS = v6Length(value);
    else if (name == u"mark_shape")
        v.mkShape = value == u"True" ? 1 : 0;
    else if (name == u"mark_color")
        v.mkColor = value == u"True" ? 0 : 1;
    else if (name == u"boards_per_playslip_value")
        m_boardCount = v6Count(value);
    else if (name == u"boards_rows_per_playslip_value") {
        v.bdAcr = v6Count(value);
        m_rowsGiven = true;
    } else if (name == u"board_play_direction")
        m_direction = value == u"True";
    else if (name == u"columns_per_board_value")
        v.mkRow = v6Count(value);
    else if (name == u"first_row_indent_value")
        v.mkOff = v6Count(value);
    else if (name == u"first_mark_vertical")
        m_firstMarkVertical = v6Length(value);
    else if (name == u"first_mark_horizontal")
        v.bd1VMar = v6Length(value);
    else if (name == u"board_delta_vertical")
        v.bdHInt = v6Length(value);
    else if (name == u"board_delta_horizontal")
        v.bdVInt = v6Length(value);
    else if (name == u"mark_delta_vertical")
        v.mkHint = v6Length(value);
    else if (name == u"mark_delta_horizontal")
        v.mkVInt = v6Length(value);
    else if (name == u"bonus_cols_per_board_value")
        v.bmkRow = v6Count(value);
    else if (name == u"bonus_row_indent_value")
        v.bmkOff = v6Count(value);
    else if (name == u"bonus_mark_vertical")
        m_bonusMarkVertical = v6Length(value);
    else if (name == u"bonus_mark_horizontal")
        v.Bbd1VMar = v6Length(value);
    else if (name == u"bonus_mark_delta_vertical")
        v.bmkHint = v6Length(value);
    else if (name == u"bonus_mark_delta_horizontal")
        v.BMkVInt = v6Length(value);
}

void V6PlayslipImport::finish()
{
    V6PlayslipValues &v = m_values;
    if (m_firstMarkVertical)
        v.bd1HMar = v.psHS - *m_firstMarkVertical;
    if (m_bonusMarkVertical)
        v.Bbd1HMar = v.psHS - *m_bonusMarkVertical;
    // Boards down follow from the board count and the boards per row whenever the file
    // gives both: a single row of boards, or a single board, is one board down.
    if (m_rowsGiven && v.bdAcr > 0 && m_boardCount > 0)
        v.bdDwn = std::max(1, m_boardCount / v.bdAcr);
    if (m_direction)
        v.bdDir = v.bdAcr == 1 ? 8 : (*m_direction ? 2 : 5);
}

V6PlayslipValues V6PlayslipImport::values(const PlayslipTargetLottery &lottery) const
{
    V6PlayslipValues v = m_values;
    v.mkCol = v6CeilDiv(lottery.maxPool, v.mkRow);
    v.BMkCol = v6CeilDiv(lottery.maxBonusPool1, v.bmkRow);
    return v;
}

PlayslipDefinition V6PlayslipImport::definition(const PlayslipTargetLottery &lottery,
                                                const QDateTime &now) const
{
    const V6PlayslipValues v = values(lottery);
    PlayslipDefinition d;
    d.lotteryName = lottery.name;
    d.written = now;
    const auto length = [&d](int key, double value) { d.setSetting(key, v6LengthText(value)); };
    const auto count = [&d](int key, int value) { d.setSetting(key, QString::number(value)); };
    using K = PlayslipDefinition;
    count(K::Unit, v.psUOM);
    length(K::SlipWidth, v.psHS);
    length(K::SlipHeight, v.psVS);
    count(K::BoardsAcross, v.bdAcr);
    count(K::BoardsDown, v.bdDwn);
    if (v.bdDir == 2 || v.bdDir == 5 || v.bdDir == 8)
        count(K::BoardDirection, v.bdDir);
    length(K::BoardHorInterval, v.bdHInt);
    length(K::BoardVerInterval, v.bdVInt);
    length(K::FirstMarkHor, v.bd1HMar);
    length(K::FirstMarkVer, v.bd1VMar);
    length(K::FirstBonusMarkHor, v.Bbd1HMar);
    length(K::FirstBonusMarkVer, v.Bbd1VMar);
    length(K::MarkWidth, v.mkHS);
    length(K::MarkHeight, v.mkVS);
    count(K::Shape, v.mkShape);
    count(K::Color, v.mkColor);
    count(K::MarkDirection, 5);
    length(K::MarkHorInterval, v.mkHint);
    length(K::MarkVerInterval, v.mkVInt);
    count(K::MarkColumns, v.mkCol);
    count(K::MarkRows, v.mkRow);
    count(K::MarkOffset, v.mkOff);
    length(K::BonusMarkHorInterval, v.bmkHint);
    length(K::BonusMarkVerInterval, v.BMkVInt);
    count(K::BonusMarkColumns, v.BMkCol);
    count(K::BonusMarkRows, v.bmkRow);
    count(K::BonusMarkOffset, v.bmkOff);
    count(K::UseOverride, 0);
    return d;
}

QByteArray V6PlayslipImport::fileText(const PlayslipTargetLottery &lottery, const QDateTime &now) const
{
    const PlayslipDefinition d = definition(lottery, now);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    PlayslipFile writer;
    if (!writer.write(buffer, d))
        return {};
    // The writer gives every setting a line; the settings this file never gave (a board
    // direction, the pen weight) are left out, so the wizard keeps its own for them.
    QByteArray out;
    for (const QByteArray &line : buffer.data().split('\n')) {
        if (line.isEmpty())
            continue;
        const qsizetype colon = line.indexOf(':');
        bool unset = false;
        for (int key = 0; key < PlayslipDefinition::SettingCount && colon > 0; ++key) {
            if (line.left(colon) == PlayslipDefinition::keyName(key).toLatin1())
                unset = !d.setting(key).has_value();
        }
        if (!unset)
            out += line + '\n';
    }
    return out;
}
