// A print job from outside input: a playslip definition file and a print queue, separated by a
// form feed, placed on the slips of a lottery chosen by the first byte.

#include "FuzzInput.h"

#include "core/Settings.h"
#include "playslips/PlayslipDefinition.h"
#include "playslips/PlayslipFile.h"
#include "playslips/PrintLottery.h"
#include "playslips/PrintQueue.h"
#include "playslips/SlipPrinting.h"

#include <cmath>

namespace {

PrintLottery fuzzLottery(uint8_t kind)
{
    PrintLottery lottery;
    lottery.type = kind % 18;
    lottery.minPool = kind & 0x20 ? 0 : 1;
    lottery.maxPool = lottery.type == 3 ? 9 : 49;
    lottery.minBonus = 1;
    lottery.maxBonus = kind & 0x40 ? 0 : 10;
    return lottery;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const PrintLottery lottery = fuzzLottery(data[0]);
    const QByteArray all = FuzzInput::bytes(data + 1, size - 1);
    const qsizetype split = all.indexOf('\f');
    QBuffer definitionFile;
    definitionFile.setData(split < 0 ? all : all.left(split));
    definitionFile.open(QIODevice::ReadOnly);
    PlayslipDefinition definition;
    PlayslipFile file;
    if (!file.read(definitionFile, definition))
        return 0;
    QBuffer queueFile;
    queueFile.setData(split < 0 ? QByteArray() : all.mid(split + 1));
    queueFile.open(QIODevice::ReadOnly);
    PrintQueue queue;
    QString error;
    if (!PrintQueue::read(queueFile, queue, error))
        return 0;

    SlipPrintJob job;
    job.slip = SlipPrintDefinition::fromDefinition(definition);
    const auto rules = lottery.rules(job.slip);
    if (!rules)
        return 0;
    job.rules = *rules;
    for (const QString &line : std::as_const(queue.lines))
        job.sets << PrintQueue::setText(line);
    for (const MarkPosition &mark : std::as_const(job.slip.specialMarks))
        job.specialMarks << QPointF(mark.h, mark.v);
    QList<SlipPage> pages;
    if (!SlipPrinting::plan(job, pages, error)) {
        // A refusal always says why, and nothing is left to print.
        if (error.isEmpty() || !pages.isEmpty())
            __builtin_trap();
        return 0;
    }
    // Every page carries the special marks once, and a page exists only for sets that need it.
    const qint64 capacity = qint64(job.slip.grid.boardsAcross) * job.slip.grid.boardsDown;
    const qint64 expected = job.sets.isEmpty() ? 1 : (job.sets.size() + capacity - 1) / capacity;
    if (pages.size() != expected)
        __builtin_trap();
    const Settings settings;
    const SlipPrintLayout::DotFrame dots = SlipPrinting::frame(settings, {0.01, -0.02}, 600, 600, -75, -100);
    for (const SlipPage &page : std::as_const(pages)) {
        if (page.size() < job.specialMarks.size())
            __builtin_trap();
        for (const QPointF &mark : page)
            (void)dots.dot(mark.x(), mark.y());
    }
    (void)dots.markSize(job.slip.markWidth, job.slip.markHeight);
    return 0;
}
