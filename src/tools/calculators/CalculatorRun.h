#pragma once

#include "platform/Guarded.h"

#include <QString>

#include <atomic>
#include <string>

class QIODevice;

// What the two file-writing calculators (combinations, permutations) share: the run's tick
// clock, the progress a worker publishes for the window's poll, and a buffered line writer.
namespace CalculatorRun {

// A steady count of sixtieths of a second from an arbitrary start.
qint64 Ticks();
// The seconds between two tick counts as the status lines show them ("###,###.0": 30 ticks
// is ".5").
QString Seconds(qint64 startTick, qint64 endTick);
// A count as the status lines show it ("###,###,###").
QString Count(qint64 count);
// A file size as the calculators tell it: "850 bytes", "236.2 MB", "1.8 GB".
QString Size(qint64 bytes);

// Written by the worker, read by the window's timer. The count and the end tick are stored
// before the done flag, which is published last (release) and read first (acquire), so a
// poll that sees the flag sees the final count.
struct Progress
{
    std::atomic<qint64> currentLine{0};
    std::atomic<qint64> endTick{0};
    std::atomic<bool> finished{false};
    Guarded<QString> status;

    void finish(qint64 lines)
    {
        currentLine.store(lines, std::memory_order_relaxed);
        endTick.store(Ticks(), std::memory_order_relaxed);
        finished.store(true, std::memory_order_release);
    }
    bool isFinished() const { return finished.load(std::memory_order_acquire); }
};

// Collects lines and hands them to the device in large blocks; a failed write throws, so a
// full disk ends the run with a report instead of a short file called finished.
class LineWriter
{
public:
    explicit LineWriter(QIODevice &device) : m_device(device) {}
    ~LineWriter();
    void line(const std::string &text)
    {
        m_buffer += text;
        m_buffer += '\n';
        if (m_buffer.size() >= kBlock)
            flush();
    }
    void flush();

private:
    static constexpr std::size_t kBlock = 1 << 16;
    QIODevice &m_device;
    std::string m_buffer;
};

} // namespace CalculatorRun
