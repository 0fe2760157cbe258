#include "lottery/ServiceReplies.h"

#include "core/DataService.h"
#include "core/NumberLists.h"
#include "lottery/LotteryDefinition.h"
#include "platform/Clock.h"
#include "platform/NumberFormat.h"

#include <algorithm>

namespace ServiceReplies {

namespace {

constexpr int kItemsPerRecord = 19;

// Reads the texts the catalogue reply is made of, each up to the next "<", skipping that
// "<" and the three characters after it.
class ItemCursor
{
public:
    explicit ItemCursor(const QString &text, qsizetype from) : m_text(text), m_pos(from) {}

    std::optional<QString> next()
    {
        if (m_pos > m_text.size())
            return std::nullopt;
        const qsizetype end = m_text.indexOf(QLatin1Char('<'), m_pos);
        if (end < 0)
            return std::nullopt;
        const QString item = m_text.mid(m_pos, end - m_pos);
        m_pos = end + 4;
        return item;
    }

private:
    const QString &m_text;
    qsizetype m_pos;
};

QString valueOf(const QString &item)
{
    const qsizetype equals = item.indexOf(QLatin1Char('='));
    return equals < 0 ? item : item.mid(equals + 1);
}

int integerOf(const QString &value)
{
    return SaturatedInt(Val(value));
}

CatalogueEntry entryOf(const QStringList &v)
{
    CatalogueEntry e;
    e.lotId = v.at(1);
    e.table = v.at(2);
    e.name = v.at(3);
    e.type = integerOf(v.at(4));
    e.days = integerOf(v.at(5));
    e.time = v.at(6);
    e.minPool = integerOf(v.at(7));
    e.maxPool = integerOf(v.at(8));
    e.minBonus1 = integerOf(v.at(9));
    e.maxBonus1 = integerOf(v.at(10));
    e.minBonus2 = integerOf(v.at(11));
    e.maxBonus2 = integerOf(v.at(12));
    e.drawn = integerOf(v.at(13));
    e.played = integerOf(v.at(14));
    e.updated = integerOf(v.at(15));
    e.state = v.at(16);
    e.fieldSize = integerOf(v.at(18));
    return e;
}

// A whole decimal number, optionally signed, and nothing else.
std::optional<int> strictInteger(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || text.isEmpty() || text.trimmed() != text)
        return std::nullopt;
    return value;
}

// The service's page ends with its body: after the first "</body>" comes nothing but "</html>"
// and white space. Anything else, a second page above all, would be left unread without a word.
bool endsAfterBody(const QString &page, qsizetype bodyClose)
{
    static const QLatin1String close("</body>");
    static const QLatin1String html("</html>");
    QStringView rest = QStringView(page).sliced(bodyClose + close.size()).trimmed();
    if (rest.startsWith(html, Qt::CaseInsensitive))
        rest = rest.sliced(html.size()).trimmed();
    return rest.isEmpty();
}

} // namespace

CatalogueReply ReadCatalogue(const QString &page)
{
    CatalogueReply reply;
    reply.good = GlobalModule::GetWebpageStatus(page);
    if (!reply.good)
        return reply;
    const QString text = GlobalModule::StripControl(page);
    const qsizetype body = text.indexOf(QLatin1String("<body>"), 0, Qt::CaseInsensitive);
    if (body < 0) {
        reply.complete = false;
        return reply;
    }
    if (const qsizetype bodyClose = text.indexOf(QLatin1String("</body>"), body, Qt::CaseInsensitive);
        bodyClose >= 0 && !endsAfterBody(text, bodyClose)) {
        reply.complete = false;
        reply.damage = QStringLiteral("it goes on after the end of its page");
        return reply;
    }
    ItemCursor cursor(text, body + 6);
    const std::optional<QString> count = cursor.next();
    if (!count) {
        reply.complete = false;
        return reply;
    }
    // A count that is no number would read as none, and the user would be told the list is
    // up to date: the reply is damaged instead.
    const std::optional<int> announced = strictInteger(count->trimmed());
    if (!announced || *announced < 0) {
        reply.complete = false;
        reply.damage =
            QStringLiteral("its count of lottery setups, \"%1\", is not a number").arg(count->left(40));
        return reply;
    }
    reply.announced = *announced;
    for (int record = 0; record < reply.announced; ++record) {
        QStringList values;
        for (int i = 0; i < kItemsPerRecord; ++i) {
            const std::optional<QString> item = cursor.next();
            if (!item)
                break;
            values << valueOf(*item);
        }
        if (values.size() < kItemsPerRecord) {
            reply.complete = false;
            break;
        }
        const CatalogueEntry entry = entryOf(values);
        const QString problem = Catalogue::EntryProblem(entry);
        if (problem.isEmpty())
            reply.entries << entry;
        else
            reply.refused << QStringLiteral("\"%1\" (%2): %3").arg(entry.name, entry.lotId, problem);
    }
    return reply;
}

namespace {

// A drawing's form, whether or not the day is real and the numbers fit a lottery: a date of
// the form YYYY-MM-DD, then one or more whole numbers.
bool hasDrawingForm(const QString &plain)
{
    const QStringList fields = plain.split(QLatin1Char(','));
    const QString date = fields.first();
    static const QString kDate = QStringLiteral("0000-00-00");
    if (fields.size() < 2 || date.size() != kDate.size())
        return false;
    for (qsizetype i = 0; i < date.size(); ++i) {
        const bool digit = date.at(i) >= u'0' && date.at(i) <= u'9';
        if (kDate.at(i) == u'0' ? !digit : date.at(i) != kDate.at(i))
            return false;
    }
    return std::all_of(fields.begin() + 1, fields.end(),
                       [](const QString &field) { return strictInteger(field).has_value(); });
}

} // namespace

namespace {

// ReadPlainDrawing, with no drawing after `latest`.
std::optional<PastDrawing> readPlain(const QString &plain, const LotteryPools &pools, const QDate &latest)
{
    const QStringList fields = plain.split(QLatin1Char(','));
    const QString dateText = fields.first();
    PastDrawing drawing;
    drawing.date = QDate::fromString(dateText, QStringLiteral("yyyy-MM-dd"));
    if (!drawing.date.isValid() || dateText.size() != 10 || drawing.date > latest)
        return std::nullopt;
    for (qsizetype i = 1; i < fields.size(); ++i) {
        const std::optional<int> number = strictInteger(fields.at(i));
        if (!number)
            return std::nullopt;
        drawing.numbers << *number;
    }
    if (!pools.accepts(drawing.numbers))
        return std::nullopt;
    return drawing;
}

} // namespace

std::optional<PastDrawing> ReadPlainDrawing(const QString &plain, const LotteryPools &pools)
{
    return readPlain(plain, pools, LatestDrawingDay());
}

DrawingsReply ReadDrawings(const QString &page, const LotteryPools &pools)
{
    DrawingsReply reply;
    // A page that arrived without a length ends where the connection closed: only its closing
    // tag shows it is whole.
    const qsizetype body = page.indexOf(QLatin1String("<body>"), 0, Qt::CaseInsensitive);
    const qsizetype bodyClose =
        body < 0 ? -1 : page.indexOf(QLatin1String("</body>"), body, Qt::CaseInsensitive);
    reply.whole = bodyClose >= 0;
    if (!reply.whole)
        return reply;
    reply.endsWithPage = endsAfterBody(page, bodyClose);
    if (!reply.endsWithPage)
        return reply;
    QStringList records = GlobalModule::GetBody(page).split(QLatin1Char('&'));
    records.removeLast(); // the text after the last "&" is no record
    const QDate latest = LatestDrawingDay();
    for (const QString &record : std::as_const(records)) {
        const QString plain = GlobalModule::Decipher(record);
        if (const auto drawing = readPlain(plain, pools, latest)) {
            reply.drawings << *drawing;
        } else if (!hasDrawingForm(plain)) {
            ++reply.malformed;
        } else if (const QDate day = QDate::fromString(plain.left(10), QStringLiteral("yyyy-MM-dd"));
                   day.isValid() && day > latest) {
            if (reply.afterToday++ == 0)
                reply.firstAfterToday = plain.left(10);
        } else {
            ++reply.refused;
        }
    }
    return reply;
}

QDate LatestDrawingDay()
{
    // The calendars of the world's time zones lie at most a day apart.
    return Clock::today().addDays(1);
}

QString DrawingsDamage(const DrawingsReply &reply)
{
    if (!reply.whole)
        return QStringLiteral("The reply ended before the end of its page.");
    if (!reply.endsWithPage)
        return QStringLiteral("The reply goes on after the end of its page.");
    const int records = reply.malformed + reply.afterToday + reply.refused + int(reply.drawings.size());
    if (reply.malformed > 0)
        return (reply.malformed == 1 ? QStringLiteral("%1 of its %2 records is no drawing.")
                                     : QStringLiteral("%1 of its %2 records are no drawings."))
            .arg(reply.malformed)
            .arg(records);
    if (reply.afterToday > 0)
        return (reply.afterToday == 1 ? QStringLiteral("%1 of its %2 records is dated %3, a day still to come.")
                                      : QStringLiteral("%1 of its %2 records are dated after today, the first "
                                                       "%3."))
            .arg(reply.afterToday)
            .arg(records)
            .arg(reply.firstAfterToday);
    return {};
}

} // namespace ServiceReplies
