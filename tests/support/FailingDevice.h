#pragma once

#include <QByteArray>
#include <QIODevice>

// A readable device that hands out `data` and then fails: the next read reports an error,
// as a disk that breaks in the middle of a file does.
class FailingDevice final : public QIODevice
{
public:
    explicit FailingDevice(QByteArray data = {}) : m_data(std::move(data)) { open(QIODevice::ReadOnly); }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_pos >= m_data.size()) {
            setErrorString(QStringLiteral("Input/output error"));
            return -1;
        }
        const qint64 n = qMin(maxSize, qint64(m_data.size()) - m_pos);
        memcpy(data, m_data.constData() + m_pos, size_t(n));
        m_pos += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_pos = 0;
};
