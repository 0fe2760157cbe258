#include "core/WheelMapReader.h"
#include "core/WheelNames.h"
#include "wheels/CreateWheel.h"
#include "wheels/WheelCheck.h"
#include "wheels/WheelLibrary.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

using namespace GlobalModule;
using Mask = std::uint64_t;

namespace {

// Every r-subset of the numbers in `from`, as masks.
template <typename F> void forEachSubset(Mask from, int r, Mask chosen, F &f)
{
    if (r == 0) {
        f(chosen);
        return;
    }
    if (std::popcount(from) < r)
        return;
    const Mask lowest = from & (~from + 1);
    forEachSubset(from ^ lowest, r - 1, chosen | lowest, f);
    forEachSubset(from ^ lowest, r, chosen, f);
}

} // namespace

// The wheels the program ships: every one listed in the catalogue, each file as its name says,
// each playing every one of its v positions and keeping its promise: whichever m of them are
// drawn, some ticket holds at least t of them.
class tst_ShippedWheels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyShippedWheelHoldsItsGuarantee();
    void noLargerThanTheWindowsRule();
};

void tst_ShippedWheels::everyShippedWheelHoldsItsGuarantee()
{
    const QString root = ProgramWheelFolder();
    QFile mapFile(root + QStringLiteral("/wheelmap.dat"));
    QVERIFY(mapFile.open(QIODevice::ReadOnly));
    WheelMapReader map;
    QVERIFY(map.read(mapFile));
    QCOMPARE(map.skippedLines(), 0);
    QVERIFY(map.rows().size() >= 80);

    QSet<QString> listed;
    std::vector<bool> met(size_t(1) << 24);
    for (const QVariantList &row : map.rows()) {
        const QString name = row.at(0).toString();
        const int k = row.at(2).toInt(), v = row.at(3).toInt(), b = row.at(4).toInt(), t = row.at(5).toInt(),
                  m = row.at(6).toInt();
        QCOMPARE(name, WHEELS_GenFilename(k, v, b, t, m));
        QCOMPARE(row.at(1).toString(), WheelRowDescription(name));
        QVERIFY2(!listed.contains(name), qPrintable(name));
        listed << name;

        const QString path = WHEELS_GetPath(name);
        const WheelCheckResult check = WHEEL_CheckWheel(path);
        QVERIFY2(check.appearsOk(), qPrintable(name + QLatin1Char(' ') + check.error));
        QVERIFY2(v <= 24 && t <= m && m <= v, qPrintable(name));

        QStringList lines;
        QVERIFY(ReadWheelLines(path, lines));
        std::fill(met.begin(), met.end(), false);
        const Mask pool = (Mask(1) << v) - 1;
        Mask played = 0;
        for (const QString &line : std::as_const(lines)) {
            Mask ticket = 0;
            for (int position : ParseTicketLine(line, k, v))
                ticket |= Mask(1) << (position - 1);
            QCOMPARE(std::popcount(ticket), k);
            played |= ticket;
            for (int inTicket = t; inTicket <= std::min(k, m); ++inTicket) {
                auto markOutside = [&](Mask inside) {
                    auto mark = [&](Mask outside) { met[inside | outside] = true; };
                    forEachSubset(pool & ~ticket, m - inTicket, 0, mark);
                };
                forEachSubset(ticket, inTicket, 0, markOutside);
            }
        }
        QVERIFY2(played == pool, qPrintable(name + QStringLiteral(": a pool number on no ticket")));
        int uncovered = 0;
        auto countUncovered = [&](Mask drawn) { uncovered += met[drawn] ? 0 : 1; };
        forEachSubset(pool, m, 0, countUncovered);
        QVERIFY2(uncovered == 0,
                 qPrintable(QStringLiteral("%1: %2 drawn sets uncovered").arg(name).arg(uncovered)));
    }

    // No wheel file lies in the folders without its catalogue line.
    QDirIterator it(root, {QStringLiteral("*.dat")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QFileInfo(path).fileName();
        if (name == QStringLiteral("wheelmap.dat"))
            continue;
        QVERIFY2(listed.contains(name), qPrintable(path));
        QCOMPARE(path, WHEELS_GetPath(name));
    }
}

// The library replaces the Gyrelda window's greedy rule only where it does better: for every
// offered choice the window's wheel plays in full, the library's wheel has at most as many tickets.
void tst_ShippedWheels::noLargerThanTheWindowsRule()
{
    int compared = 0;
    for (const CreateWheel::Parameters &p : CreateWheel::OfferedChoices()) {
        const auto library = LibraryWheelFor(p.k, p.v, p.t, p.m);
        if (!library)
            continue;
        const std::vector<std::uint64_t> window = CreateWheel::GenerateWheel(p);
        Mask played = 0;
        for (std::uint64_t ticket : window)
            played |= ticket;
        if (played != (Mask(1) << p.v) - 1)
            continue;
        ++compared;
        QVERIFY2(std::size_t(library->b) <= window.size(),
                 qPrintable(QStringLiteral("%1: the window's rule makes %2 tickets")
                                .arg(WHEELS_GenFilename(*library))
                                .arg(window.size())));
    }
    QVERIFY(compared >= 100);
}

QTEST_GUILESS_MAIN(tst_ShippedWheels)
#include "tst_shippedwheels.moc"
