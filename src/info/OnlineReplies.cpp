/*
 * Reads the two XML replies and works out what to tell the user about an update. Both readers
 * parse the whole content first, then walk the root's children and return at the first element
 * without usable text, with a kind that names the outcome. JudgeUpdate() is meant for an update
 * reply of kind Read: it cuts the version out of the record, has CompareVersions() set it against
 * the running one, and takes part of its wording from ChangePhrase(). Nothing is kept between
 * calls.
 */
#include "info/OnlineReplies.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNode>
#include <QList>
#include <QStringList>

#include <algorithm>

namespace {

bool isBlankText(const QDomNode &node)
{
    return node.isText() && node.nodeValue().trimmed().isEmpty();
}

// The text of a node's first child, when that child is text; nothing otherwise.
std::optional<QString> firstChildText(const QDomNode &node)
{
    // An element without content has a null first child, which is not text, so it gives nothing
    // rather than an empty string.
    const QDomNode child = node.firstChild();
    if (child.isText()) // CDATA sections are text nodes too
        return child.nodeValue();
    return std::nullopt;
}

// The update reply nests its texts one element deeper: the text of the first child element
// (white space between elements is no child).
std::optional<QString> nestedText(const QDomNode &node)
{
    QDomNode child = node.firstChild();
    // Other text than white space stops the loop and then fails the element test, so text placed
    // before the inner element makes the result empty.
    while (!child.isNull() && (isBlankText(child) || child.isComment() || child.isProcessingInstruction()))
        child = child.nextSibling();
    if (!child.isElement())
        return std::nullopt;
    return firstChildText(child);
}

// Parses `content`; false with `error` set when it is not well-formed.
bool parse(const QByteArray &content, QDomDocument &document, QString &error)
{
    QString message;
    int line = 0;
    int column = 0;
    if (document.setContent(content, &message, &line, &column))
        return true;
    error = QStringLiteral("%1 (line %2, column %3)").arg(message).arg(line).arg(column);
    return false;
}

} // namespace

UpdateReply ReadUpdate(const QByteArray &content)
{
    UpdateReply reply;
    // The reply keeps its default kind Empty, which tells a missing answer from one that is not
    // well-formed.
    if (content.isEmpty())
        return reply;
    QDomDocument document;
    if (!parse(content, document, reply.error)) {
        reply.kind = UpdateReply::Kind::Unreadable;
        return reply;
    }
    // Stays empty when no "osx" precedes the bulletin. The reply is still of kind Read then, and
    // JudgeUpdate() reports the empty record as Unreadable.
    QString record;
    for (QDomNode node = document.documentElement().firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (!node.isElement())
            continue;
        const QString name = node.nodeName().toLower();
        if (name != QLatin1String("osx") && name != QLatin1String("bulletin"))
            continue;
        const std::optional<QString> text = nestedText(node);
        // One faulty "osx" ends the reading, even if a later one would have replaced its text.
        if (!text) {
            reply.kind = UpdateReply::Kind::NoText;
            return reply;
        }
        if (name == QLatin1String("osx")) {
            record = *text;
            continue;
        }
        reply.kind = UpdateReply::Kind::Read;
        reply.record = record.trimmed();
        reply.bulletin = text->trimmed();
        return reply;
    }
    reply.kind = UpdateReply::Kind::NoBulletin;
    return reply;
}

QString ChangePhrase(QChar letter)
{
    static const char *const phrases[] = {
        "fixes minor issues, and also adds some minor enhancements to",
        "fixes minor issues, and also adds some major enhancements to",
        "is a maintenance update for",
        "fixes major issues, and also adds some minor enhancements to",
        "fixes major issues, and also adds some major enhancements to",
        "fixes major issues with",
        "is a critical update, and also adds some minor enhancements to",
        "is a critical update, and also adds some major enhancements to",
        "is a critical update to",
        "adds some minor enhancements to",
        "adds some major enhancements to",
        "is a new, major version, and adds major enhancements to",
    };
    // The range test guards the array index: "a" is 0 and "l" is 11, the last phrase. A change in
    // the number of phrases has to move the upper bound with it.
    const char16_t c = letter.toLower().unicode();
    if (c < u'a' || c > u'l')
        return {};
    return QString::fromLatin1(phrases[c - u'a']);
}

std::optional<int> CompareVersions(const QString &a, const QString &b)
{
    const auto parts = [](const QString &text) -> std::optional<QList<qulonglong>> {
        QList<qulonglong> numbers;
        // split() keeps empty parts, so "8." and "8..1" reach the digit test with an empty part
        // and are refused.
        for (const QString &part : text.split(QLatin1Char('.'))) {
            bool ok = false;
            // Digits only: no sign, blank or other notation passes for a version number.
            const bool digits =
                !part.isEmpty() && std::all_of(part.begin(), part.end(), [](QChar c) {
                    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
                });
            // The conversion has its own test because digits alone do not limit the size: a part
            // too large for 64 bits leaves ok false.
            const qulonglong value = part.toULongLong(&ok);
            if (!digits || !ok)
                return std::nullopt;
            numbers << value;
        }
        return numbers;
    };
    const auto left = parts(a);
    const auto right = parts(b);
    if (!left || !right)
        return std::nullopt;
    // Parts are compared as numbers from the left, a missing one counting as 0. "8.10" against
    // "8.9" gives 1, since 10 is more than 9, where a comparison of the texts would put it first.
    for (qsizetype i = 0; i < std::max(left->size(), right->size()); ++i) {
        const qulonglong x = i < left->size() ? left->at(i) : 0;
        const qulonglong y = i < right->size() ? right->at(i) : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

UpdateVerdict JudgeUpdate(const UpdateReply &reply, const QString &programVersion)
{
    // The added "|" guarantees at least two fields, so at(1) exists even when both texts are
    // empty. A "|" within the record would shift the record's own remainder into the bulletin's
    // place.
    const QStringList fields = (reply.record + QLatin1Char('|') + reply.bulletin).split(QLatin1Char('|'));
    const QString record = fields.at(0);
    const QString bulletin = fields.at(1);
    const QString addition = bulletin.compare(QLatin1String("nil"), Qt::CaseInsensitive) == 0
                                 ? QString()
                                 : QStringLiteral("\n\n") + bulletin;

    UpdateVerdict verdict;
    // Drops the first and the last character: "x8.1.2c" leaves "8.1.2". A record under three
    // characters has nothing between them and gives an empty version, which CompareVersions()
    // refuses. Past that test the record therefore has a last character for record.back() to take.
    verdict.version = record.size() >= 3 ? record.mid(1, record.size() - 2) : QString();
    const std::optional<int> order = CompareVersions(verdict.version, programVersion);
    if (!order) {
        verdict.kind = UpdateVerdict::Kind::Unreadable;
        verdict.message = QStringLiteral("The update service announced no version that could be read "
                                         "(\"%1\"). Please try again later (317).")
                              .arg(record);
        return verdict;
    }
    // An older version on the server is no update for this one.
    if (*order <= 0) {
        verdict.kind = UpdateVerdict::Kind::Current;
        verdict.message = QStringLiteral("You are running the current version of Quorvane v8.") + addition;
        return verdict;
    }
    verdict.kind = UpdateVerdict::Kind::Available;
    verdict.message = QStringLiteral("There is a new version (") + verdict.version +
                      QStringLiteral(") of Quorvane available. \n\nThis update ") +
                      ChangePhrase(record.back()) +
                      QStringLiteral(" Quorvane. Would you like to visit the website and download this update?") +
                      addition;
    return verdict;
}

NetworkStatusReply ReadNetworkStatus(const QByteArray &content)
{
    NetworkStatusReply reply;
    if (content.isEmpty())
        return reply;
    QDomDocument document;
    if (!parse(content, document, reply.error)) {
        reply.kind = NetworkStatusReply::Kind::Unreadable;
        return reply;
    }
    for (QDomNode node = document.documentElement().firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (!node.isElement())
            continue;
        const QString name = node.nodeName().toLower();
        // Pointing at the field to fill lets both elements share the steps below; a repeated
        // element overwrites the earlier text.
        QString *target = name == QLatin1String("message")    ? &reply.message
                          : name == QLatin1String("footnote") ? &reply.footnote
                                                              : nullptr;
        if (!target)
            continue;
        // The text is a direct child here, not one element deeper as in the update reply. On
        // NoText the reply still carries what was read before the faulty element.
        const std::optional<QString> text = firstChildText(node);
        if (!text) {
            reply.kind = NetworkStatusReply::Kind::NoText;
            return reply;
        }
        *target = text->trimmed();
    }
    // Also reached when neither element is present; both texts are then empty.
    reply.kind = NetworkStatusReply::Kind::Read;
    return reply;
}
