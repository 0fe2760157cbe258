#include "tools/calculators/CalculatorRun.h"

#include "core/RuntimeErrors.h"
#include "platform/NumberFormat.h"

#include <QIODevice>
#include <QLocale>

#include <chrono>

namespace CalculatorRun {

qint64 Ticks()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() * 60 / 1000;
}

QString Seconds(qint64 startTick, qint64 endTick)
{
    return Format(double(endTick - startTick) / 60.0, u"###,##0.0");
}

QString Count(qint64 count)
{
    return Format(double(count), u"###,###,##0");
}

QString Size(qint64 bytes)
{
    if (bytes < 1000)
        return QString::number(bytes) + (bytes == 1 ? QStringLiteral(" byte") : QStringLiteral(" bytes"));
    return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

LineWriter::~LineWriter()
{
    // A worker stopped part-way keeps the lines it found; a write failure here has nobody
    // left to tell, and the window reports the stop.
    if (!m_buffer.empty())
        m_device.write(m_buffer.data(), qint64(m_buffer.size()));
}

void LineWriter::flush()
{
    if (m_buffer.empty())
        return;
    const qint64 size = qint64(m_buffer.size());
    const qint64 written = m_device.write(m_buffer.data(), size);
    m_buffer.clear();
    if (written != size)
        throw RuntimeException("the output file could not be written: " +
                               m_device.errorString().toStdString());
}

} // namespace CalculatorRun
