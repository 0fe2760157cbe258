#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QStringDecoder>

#include <optional>

// A text file as the line readers take it, UTF-8, whichever way it was saved: a file that
// begins with a UTF-16 byte-order mark (Notepad's "Unicode", Excel's "Unicode Text") is
// decoded as it is read, and a UTF-8 byte-order mark (Excel's "CSV UTF-8") is dropped, so
// that the first line reads as its text. Any other file passes unchanged. Opens itself for
// reading; `source` must be open for reading and outlive it.
class Utf8Source : public QIODevice
{
public:
    explicit Utf8Source(QIODevice &source);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    void readMark();

    QIODevice &m_source;
    bool m_markRead = false;
    std::optional<QStringDecoder> m_decoder; // set for a UTF-16 file
    QByteArray m_decoded;                    // decoded bytes not handed out yet
};
