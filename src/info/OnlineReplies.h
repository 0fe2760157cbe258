#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Readers of the two small XML documents the maker's web host serves: the update record with
// its bulletin, and the network status. Both read the root element's children in document
// order and match their names in any letter case; other children are passed over.

// The update reply: <any><osx><any>record</any></osx><bulletin><any>text</any></bulletin></any>.
// The first "bulletin" ends the reading; of several "osx" before it the last one counts.
struct UpdateReply
{
    enum class Kind {
        Read,       // version record and bulletin found
        Empty,      // no content at all
        NoBulletin, // well-formed, but without a "bulletin" element
        Unreadable, // not well-formed XML; `error` says where
        NoText,     // an "osx" or "bulletin" without an inner element holding text
    };
    Kind kind = Kind::Empty;
    QString record;   // trimmed: a character the check skips, the version, the change letter
    QString bulletin; // trimmed; "nil" when none is posted
    QString error;
};

UpdateReply ReadUpdate(const QByteArray &content);

// What the update check tells the user about a reply that was read.
struct UpdateVerdict
{
    enum class Kind {
        Current,   // the announced version is the running one, or older
        Available, // a newer version: the message asks whether to visit the upgrade page
        Unreadable // the record holds no version that can be compared
    };
    Kind kind = Kind::Unreadable;
    QString version; // the announced version text
    QString message;
};

// Judges `reply` (kind Read) against the running version ("8.0", "8.1.2"). The record and
// the bulletin travel as one text joined by "|", so a "|" inside the bulletin ends it there.
UpdateVerdict JudgeUpdate(const UpdateReply &reply, const QString &programVersion);

// The phrase that the change-kind letter "a" to "l" (either case) puts into the message;
// empty for any other letter.
QString ChangePhrase(QChar letter);

// Compares two versions of dot-separated whole numbers ("8.0" equals "8.0.0"): negative,
// zero or positive; nothing when either is no such version.
std::optional<int> CompareVersions(const QString &a, const QString &b);

// The network status reply: <any><message>text</message><footnote>text</footnote></any>,
// either element optional, the last of a name counting.
struct NetworkStatusReply
{
    enum class Kind { Read, Empty, Unreadable, NoText };
    Kind kind = Kind::Empty;
    QString message;  // trimmed
    QString footnote; // trimmed
    QString error;

    // The status box: the message, an empty line and the footnote.
    QString text() const { return message + QStringLiteral("\n\n") + footnote; }
};

NetworkStatusReply ReadNetworkStatus(const QByteArray &content);
