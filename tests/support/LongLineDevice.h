#pragma once

#include <QByteArray>
#include <QIODevice>

#include <cstring>

// A readable device that hands out `head`, then `length` bytes of 'x' made as they are read
// (so a line of any length costs the test no memory), then `tail`.
class LongLineDevice final : public QIODevice
{
public:
    LongLineDevice(QByteArray head, qint64 length, QByteArray tail)
        : m_head(std::move(head)), m_length(length), m_tail(std::move(tail))
    {
        open(QIODevice::ReadOnly);
    }

    bool isSequential() const override { return true; }
    // The bytes handed to the reader so far.
    qint64 handedOut() const { return m_pos; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        qint64 done = 0;
        while (done < maxSize && m_pos < total()) {
            const qint64 tailStart = m_head.size() + m_length;
            qint64 n = 0;
            if (m_pos < m_head.size()) {
                n = qMin(maxSize - done, m_head.size() - m_pos);
                std::memcpy(data + done, m_head.constData() + m_pos, size_t(n));
            } else if (m_pos < tailStart) {
                n = qMin(maxSize - done, tailStart - m_pos);
                std::memset(data + done, 'x', size_t(n));
            } else {
                n = qMin(maxSize - done, total() - m_pos);
                std::memcpy(data + done, m_tail.constData() + (m_pos - tailStart), size_t(n));
            }
            done += n;
            m_pos += n;
        }
        return done;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    qint64 total() const { return m_head.size() + m_length + m_tail.size(); }

    QByteArray m_head;
    qint64 m_length;
    QByteArray m_tail;
    qint64 m_pos = 0;
};
