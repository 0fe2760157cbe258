#include "database/StoredText.h"

namespace StoredText {

namespace {

QString described(char32_t c)
{
    if (c == u'\n' || c == u'\r')
        return QStringLiteral("a line break");
    return QStringLiteral("the control character U+") +
           QString::number(uint(c), 16).toUpper().rightJustified(4, u'0');
}

// C0 controls but the tab, DEL, and the C1 controls.
bool refused(char32_t c)
{
    return (c < 0x20 && c != u'\t') || (c >= 0x7f && c <= 0x9f);
}

} // namespace

QString BadCharacter(QByteArrayView utf8)
{
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const auto byte = uchar(utf8.at(i));
        if (byte < 0x80) {
            if (refused(byte))
                return described(byte);
        } else if (byte == 0xc2 && i + 1 < utf8.size() && refused(uchar(utf8.at(i + 1)))) {
            // U+0080 to U+009F are written C2 80 to C2 9F.
            return described(uchar(utf8.at(i + 1)));
        }
    }
    return {};
}

QString BadCharacter(QStringView text)
{
    for (const QChar c : text) {
        if (refused(c.unicode()))
            return described(c.unicode());
    }
    return {};
}

} // namespace StoredText
