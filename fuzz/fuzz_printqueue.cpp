// The print queue file as a file of any bytes.

#include "FuzzInput.h"

#include "playslips/PrintQueue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput::Device device(data, size);
    PrintQueue queue;
    QString error;
    if (!PrintQueue::read(device, queue, error))
        return 0;
    for (const QString &line : std::as_const(queue.lines)) {
        const QString text = PrintQueue::setText(line);
        // A set text is digit runs joined by single dashes, never with a dash at either end.
        if (text.startsWith(QLatin1Char('-')) || text.endsWith(QLatin1Char('-')) || text.contains(QLatin1String("--")))
            __builtin_trap();
        QList<int> numbers;
        QString numberError;
        if (PrintQueue::setNumbers(text, numbers, numberError) && !text.isEmpty()
            && numbers.size() != text.count(QLatin1Char('-')) + 1)
            __builtin_trap();
    }
    return 0;
}
