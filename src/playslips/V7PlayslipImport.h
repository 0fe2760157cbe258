#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

class QIODevice;

// A playslip definition saved by version 7 of the program. Its entries already have the
// current form, so the import keeps the file line for line and puts the current header in
// place of the old one; it never reads the entries.
class V7PlayslipImport
{
public:
    static const QByteArray &header();

    enum class ReadResult { Read, NotV7, Unreadable };
    // Reads the whole file. A file whose first line is not exactly the version-7 header is
    // refused and leaves what an earlier file gave as it was.
    ReadResult read(QIODevice &device);
    QString errorString() const { return m_error; }
    static QString notV7Message();

    // Lines 2 and 3 without their comment slashes, as the window shows them.
    QString lotteryLabel() const { return Strip(lineText(1)); }
    QString dateLabel() const { return Strip(lineText(2)); }
    bool isRead() const { return !m_lines.isEmpty(); }

    // The current definition: the current header, then the file's lines from the second on.
    QByteArray contents() const;

    // The text from its third character on: the comment's slashes go, the blank after them
    // stays. Two characters or fewer give the empty text.
    static QString Strip(const QString &text);

private:
    QString lineText(int index) const;

    QByteArrayList m_lines;
    QString m_error;
};
