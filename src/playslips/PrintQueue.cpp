/*
 * Writes, reads and takes apart the text that hands queued number sets to the print window. write
 * joins the LOTID and the sets into one block of bytes; read cuts such a block with splitLines and
 * takes the first line as the LOTID. setText then reduces a queued line to its numbers, and
 * setNumbers parses that dashed form, not the raw line.
 */
#include "playslips/PrintQueue.h"

#include "platform/FileWrites.h"
#include "platform/Locations.h"

#include <QIODevice>

QString PrintQueue::path()
{
    return Locations::dataFolder() + QStringLiteral("/Temp Files/") + fileName();
}

bool PrintQueue::write(const QString &lotId, const QString &sets, QString &error)
{
    const QByteArray bytes = (lotId + u'\n' + sets).toUtf8();
    // No text mode: the sets go out byte for byte, line ends included.
    if (const QString reason = SaveWhole(path(), bytes); !reason.isEmpty()) {
        error = path() + QStringLiteral(": ") + reason;
        return false;
    }
    return true;
}

bool PrintQueue::read(QIODevice &device, PrintQueue &queue, QString &error)
{
    queue = {};
    // A device that is already open is read from its current position.
    if (!device.isOpen() && !device.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("The print queue could not be opened: %1").arg(device.errorString());
        return false;
    }
    const QByteArray bytes = device.readAll();
    // Every character that matters (LOTIDs, digits, separators) is ASCII, so UTF-8 reads
    // what any writer of ours produced.
    QStringList all = splitLines(QString::fromUtf8(bytes));
    // A lone line end passes this test and gives an empty LOTID, which PrintLotteries::read
    // refuses.
    if (all.isEmpty()) {
        error = QStringLiteral("The print queue is empty: it names no lottery.");
        return false;
    }
    queue.lotId = all.takeFirst();
    queue.lines = all;
    return true;
}

QStringList PrintQueue::splitLines(const QString &text)
{
    QString unified = text;
    // The pair goes first; otherwise CR LF would count as two line ends and add a blank line.
    unified.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = unified.split(QLatin1Char('\n'));
    // split returns at least one piece, so there is a last one to take. "1\n2\n" splits into "1",
    // "2" and an empty piece, which is dropped.
    const QString rest = lines.takeLast().trimmed();
    if (!rest.isEmpty())
        lines.append(rest);
    return lines;
}

QString PrintQueue::setText(const QString &line)
{
    QString trimmed = line.trimmed();
    // The bonus labels carry digits of their own that are no numbers of the set.
    trimmed.replace(QLatin1String("B1:"), QLatin1String("---"));
    trimmed.replace(QLatin1String("B2:"), QLatin1String("---"));
    QStringList runs;
    QString run;
    for (const QChar c : std::as_const(trimmed)) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            run.append(c);
        } else if (!run.isEmpty()) {
            runs.append(run);
            run.clear();
        }
    }
    // The loop closes a run only at a non-digit, so one that reaches the end of the line is added
    // here.
    if (!run.isEmpty())
        runs.append(run);
    return runs.join(QLatin1Char('-'));
}

bool PrintQueue::setNumbers(const QString &setText, QList<int> &numbers, QString &error)
{
    numbers.clear();
    // Splitting an empty text would give one empty field, which toInt refuses.
    if (setText.isEmpty())
        return true;
    const QStringList fields = setText.split(QLatin1Char('-'));
    for (const QString &field : fields) {
        bool ok = false;
        const int number = field.toInt(&ok, 10);
        // For setText's digit runs this means a value beyond int. "4-99999999999" fails as a
        // whole, and the 4 already read is cleared.
        if (!ok) {
            error = QStringLiteral("The number %1 of the set %2 is too large.").arg(field, setText);
            numbers.clear();
            return false;
        }
        numbers.append(number);
    }
    return true;
}
