/*
 * Chooses the data service's host and unpacks the pages it sends. settings.iPathVal selects the
 * host, 0 for the primary and anything else for the mirror, and iPath holds the address built from
 * it. The two must change together, so SetIPath() has to run after the setting changes, as
 * Switch() does.
 */
#include "core/DataService.h"

#include "core/ErrorReporting.h"
#include "core/TextReverse.h"
#include "core/WebSites.h"

namespace GlobalModule {

namespace {

QString baseAddress(const QString &host)
{
    return QStringLiteral("http://") + host + QStringLiteral("/remacc/");
}

// The length of the character that starts at `index` (2 for a surrogate pair).
qsizetype charLengthAt(const QString &text, qsizetype index)
{
    return index + 1 < text.size() && text.at(index).isHighSurrogate() && text.at(index + 1).isLowSurrogate()
               ? 2
               : 1;
}

// The length of the character that ends at `end` (exclusive).
qsizetype charLengthBefore(const QString &text, qsizetype end)
{
    return end >= 2 && text.at(end - 1).isLowSurrogate() && text.at(end - 2).isHighSurrogate() ? 2 : 1;
}

} // namespace

bool DataServiceSetUp()
{
    return !IsPlaceholderHost(settings.iPathVal != 0 ? DataServiceMirrorHost : DataServicePrimaryHost);
}

void SetIPath()
{
    iPath = baseAddress(settings.iPathVal != 0 ? DataServiceMirrorHost : DataServicePrimaryHost);
}

bool GetWebpageStatus(const QString &page)
{
    // The page is lowered first, so "<TITLE>OK</TITLE>" counts as well; a space inside the title
    // does not match.
    return Trap("145", [&] { return page.toLower().contains(QLatin1String("<title>ok</title>")); });
}

QString GetBody(const QString &page)
{
    return Trap("177", [&] {
        static const QLatin1String open("<body>");
        static const QLatin1String close("</body>");
        const qsizetype found = page.indexOf(open, 0, Qt::CaseInsensitive);
        const qsizetype start = found < 0 ? 5 : found + open.size();
        if (start >= page.size())
            return QString();
        // Searched from the end of the opening tag: in "<html><body>12</body>" the text runs from
        // 12 to 14 and gives "12". Without a closing tag the result is empty.
        const qsizetype end = page.indexOf(close, start, Qt::CaseInsensitive);
        return end < 0 ? QString() : page.mid(start, end - start);
    });
}

// Reverses the record, decodes it as Base64 and UTF-8, then drops the first and last character: a
// decoded "x42y" gives "42".
QString Decipher(const QString &record)
{
    return Trap("17F", [&] {
        const QString plain = QString::fromUtf8(QByteArray::fromBase64(Rev(record).toLatin1()));
        if (plain.isEmpty())
            return QString();
        // Measured in whole characters, so a surrogate pair at either end is not cut in half.
        const qsizetype start = charLengthAt(plain, 0);
        const qsizetype end = plain.size() - charLengthBefore(plain, plain.size());
        // One or two characters leave nothing between the ends and give an empty string.
        return end <= start ? QString() : plain.mid(start, end - start);
    });
}

// Answers the name of the host now in use, not the one left.
QString Switch()
{
    if (settings.iPathVal != 0) {
        settings.iPathVal = 0;
        SetIPath();
        return QStringLiteral("Primary");
    }
    settings.iPathVal = 1;
    SetIPath();
    return QStringLiteral("Mirror");
}

} // namespace GlobalModule
