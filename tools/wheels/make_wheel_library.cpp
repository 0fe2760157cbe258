// Writes the program's wheel library: for every choice the Gyrelda window offers, the smallest
// wheel the designer finds (every drawn m-subset meets a ticket in at least t numbers, every
// pool number played), under <Wheels>/t<t>/k<k>/, and the catalogue wheelmap.dat that lists
// them. A choice is left out when its wheel needs more than MaxTickets tickets: more than
// anyone plays, and the few largest alone would be most of the library's size. Wheel files
// left from an earlier run are removed first, so the folder always matches the catalogue.
//
// Each choice has its own fixed seed and a budget counted in moves, so a rerun writes the same
// files however many threads share the work. At the end it prints, per guarantee t, how many
// choices ship and, for t = m, how their sizes compare with the Schönheim bound.
//
//   make_wheel_library <Wheels folder> [threads]
#include "WheelDesigner.h"
#include "wheels/CreateWheel.h"
#include "wheels/WheelNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>

namespace {

constexpr std::size_t MaxTickets = 2000;

bool write(const QString &path, const QByteArray &data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    return true;
}

void removeOldWheels(const QString &root)
{
    QDirIterator it(root, {QStringLiteral("*.dat")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Only wheel files in t<t>/k<k>: the catalogue itself and anything else stay.
        if (QDir(root).relativeFilePath(path).count(QLatin1Char('/')) == 2 &&
            GlobalModule::IsWheelName(QFileInfo(path).fileName()))
            QFile::remove(path);
    }
    // Folders of a t or k no longer shipped.
    for (const QString &t : QDir(root).entryList({QStringLiteral("t*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        QDir tFolder(root + QLatin1Char('/') + t);
        for (const QString &k : tFolder.entryList({QStringLiteral("k*")}, QDir::Dirs | QDir::NoDotAndDotDot))
            tFolder.rmdir(k);
        QDir(root).rmdir(t);
    }
}

struct Made
{
    WheelDesign::Choice choice;
    std::vector<WheelDesign::Mask> tickets; // empty when left out
    std::size_t greedy = 0;                 // the window's own rule, for comparison
    bool greedyPlaysAll = false;
};

Made make(const CreateWheel::Parameters &p)
{
    Made made;
    made.choice = {p.v, p.k, p.m, p.t};
    const std::vector<std::uint64_t> window = CreateWheel::GenerateWheel(p);
    made.greedy = window.size();
    made.greedyPlaysAll = WheelDesign::PlaysEveryNumber(p.v, window);
    // For t = m the Schönheim bound alone rules out the largest choices without a search.
    if (WheelDesign::SchoenheimBound(p.v, p.k, p.t) > MaxTickets && p.t == p.m)
        return made;
    const std::uint64_t seed = 0x5157u * 1000003u + std::uint64_t(p.v * 1000 + p.k * 100 + p.m * 10 + p.t);
    std::vector<WheelDesign::Mask> tickets = WheelDesign::DesignWheel(made.choice, seed);
    if (tickets.size() <= MaxTickets)
        made.tickets = std::move(tickets);
    return made;
}

void printTable(const std::vector<Made> &all)
{
    std::map<int, int> shipped;
    std::map<int, std::vector<double>> ratios;
    int notSmaller = 0;
    for (const Made &made : all) {
        if (made.tickets.empty())
            continue;
        const WheelDesign::Choice &c = made.choice;
        ++shipped[c.t];
        if (c.t == c.m)
            ratios[c.t].push_back(double(made.tickets.size()) /
                                  double(WheelDesign::SchoenheimBound(c.v, c.k, c.t)));
        if (made.tickets.size() >= made.greedy && made.greedyPlaysAll) {
            ++notSmaller;
            std::printf("not smaller than the window's rule: k=%d v=%d m=%d t=%d (%zu, window %zu)\n", c.k,
                        c.v, c.m, c.t, made.tickets.size(), made.greedy);
        }
    }
    std::printf("\n t  shipped  t=m: choices  median/bound  largest/bound\n");
    for (const auto &[t, count] : shipped) {
        std::vector<double> r = ratios[t];
        std::sort(r.begin(), r.end());
        if (r.empty()) {
            std::printf("%2d  %7d\n", t, count);
            continue;
        }
        const double median = r.size() % 2 ? r[r.size() / 2] : (r[r.size() / 2 - 1] + r[r.size() / 2]) / 2;
        std::printf("%2d  %7d  %12zu  %12.3f  %13.3f\n", t, count, r.size(), median, r.back());
    }
    std::printf("%d wheels not smaller than the window's own rule (where that plays every number)\n",
                notSmaller);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: make_wheel_library <Wheels folder> [threads]\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    if (!QDir(root).exists()) {
        std::fprintf(stderr, "no folder %s\n", argv[1]);
        return 2;
    }
    const int threads = argc == 3 ? std::clamp(std::atoi(argv[2]), 1, 64) : 2;

    const std::vector<CreateWheel::Parameters> choices = CreateWheel::OfferedChoices();
    std::vector<Made> all(choices.size());
    std::atomic<std::size_t> next{0};
    std::mutex printing;
    auto work = [&] {
        for (std::size_t i; (i = next++) < choices.size();) {
            all[i] = make(choices[i]);
            const std::lock_guard lock(printing);
            std::printf("k=%d v=%2d m=%d t=%d: %5zu tickets (window's rule %zu)\n", choices[i].k,
                        choices[i].v, choices[i].m, choices[i].t, all[i].tickets.size(), all[i].greedy);
            std::fflush(stdout);
        }
    };
    std::vector<std::thread> pool;
    for (int i = 0; i < threads; ++i)
        pool.emplace_back(work);
    for (std::thread &thread : pool)
        thread.join();

    removeOldWheels(root);
    QByteArray map;
    int wheels = 0, skipped = 0;
    for (const Made &made : all) {
        const WheelDesign::Choice &c = made.choice;
        if (made.tickets.empty()) {
            ++skipped;
            continue;
        }
        const QString name = GlobalModule::WHEELS_GenFilename(c.k, c.v, int(made.tickets.size()), c.t, c.m);
        const QString folder = QStringLiteral("%1/t%2/k%3").arg(root).arg(c.t).arg(c.k);
        QByteArray lines;
        for (std::uint64_t ticket : made.tickets)
            lines +=
                CreateWheel::UnCalcBinary(ticket).replace(QLatin1Char('-'), QLatin1Char('\t')).toLatin1() +
                '\n';
        if (!QDir().mkpath(folder) || !write(folder + QLatin1Char('/') + name, lines))
            return 1;
        map += QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\n")
                   .arg(name, GlobalModule::WheelRowDescription(name))
                   .arg(c.k)
                   .arg(c.v)
                   .arg(made.tickets.size())
                   .arg(c.t)
                   .arg(c.m)
                   .toUtf8();
        ++wheels;
    }
    if (!write(root + QStringLiteral("/wheelmap.dat"), map))
        return 1;
    std::printf("%d wheels written, %d choices left out (more than %zu tickets)\n", wheels, skipped,
                MaxTickets);
    printTable(all);
    return 0;
}
