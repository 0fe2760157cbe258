#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

#include <algorithm>

// A long report kept as it goes to a file, UTF-8, with where each of its lines starts: a list
// view shows any line without the whole text ever being laid out, and the text stays whole
// for saving, copying and printing. A million lines cost their bytes and one offset each.
class ReportLines
{
public:
    ReportLines() = default;
    explicit ReportLines(QStringView text) { append(text); }

    // Adds `text` at the end; a line end ("\n" or "\r\n") in it closes a line.
    void append(QStringView text);

    bool isEmpty() const { return m_utf8.isEmpty(); }
    // The lines shown: a text that ends with a line end has no empty line after it.
    qsizetype lineCount() const { return m_starts.size(); }
    // Line `index` (from 0) without its line end; empty out of range.
    QString line(qsizetype index) const;
    // The most characters of a line a list shows: several screens wide, and few enough that
    // a screen of such rows is laid out at once each time it is painted.
    static constexpr qsizetype ShownLimit = 1000;
    // The line as a list shows it: a line longer than ShownLimit characters is cut there with
    // the marker LongLines gives it, made from its first bytes only, so a line of millions of
    // characters costs a list little more than a short one.
    QString shownLine(qsizetype index) const;
    // The first bytes of a line that its shown form needs: every UTF-16 unit takes at most
    // three bytes of UTF-8, so the first ShownLimit + 1 units lie in these.
    static constexpr qsizetype ShownHeadBytes = 3 * (ShownLimit + 1);
    // A line as a list shows it, made from `head`, its first bytes (all of them, or at least
    // ShownHeadBytes): whole when it holds no more than ShownLimit characters, else cut with
    // the marker of a line of `units()` UTF-16 units, which is called only for a cut line.
    template <typename Units> static QString ShownText(QByteArrayView head, const Units &units);
    // The length in UTF-16 units of UTF-8 `bytes`, without decoding them: every byte that
    // starts a character makes one, and a four-byte character two.
    static qint64 Utf16Units(QByteArrayView bytes);
    // The line with the most bytes (0 when there is none): the widest, near enough.
    qsizetype longestLine() const;
    // True when the text ends with a line end.
    bool endsWithLineEnd() const { return m_utf8.endsWith('\n'); }
    // What the lines hold on the heap: their bytes and the line starts.
    qint64 heldBytes() const { return m_utf8.size() + m_starts.size() * qint64(sizeof(qsizetype)); }

    // The whole text, decoded: a copy as large as the report in UTF-16.
    QString text() const { return QString::fromUtf8(m_utf8); }
    const QByteArray &utf8() const { return m_utf8; }

private:
    static QString CutText(const QString &head, qint64 units);

    // The bytes of line `index` without its line end; empty out of range.
    QByteArrayView lineBytes(qsizetype index) const;

    QByteArray m_utf8;
    QList<qsizetype> m_starts;      // the byte where each line begins
    qsizetype m_longestClosed = -1; // among the lines a line end has closed
    qsizetype m_longestClosedSize = -1;
    // The length in characters of each cut line shown so far, counted once: a list asks for
    // its rows at every paint.
    mutable QHash<qsizetype, qint64> m_cutLengths;
};

template <typename Units> QString ReportLines::ShownText(QByteArrayView head, const Units &units)
{
    const QString text = QString::fromUtf8(head.first(std::min(head.size(), ShownHeadBytes)));
    if (text.size() <= ShownLimit)
        return text;
    return CutText(text, units());
}
