// Writes the program's wheel library: for every choice the Gyrelda window offers, the smallest
// wheel the designer finds (every drawn m-subset meets a ticket in at least t numbers, every
// pool number played), under <Wheels>/t<t>/k<k>/, and the catalogue wheelmap.dat that lists
// them. A choice is left out when its wheel needs more than MaxTickets tickets: more than
// anyone plays, and the few largest alone would be most of the library's size. Wheel files
// left from an earlier run are removed first, so the folder always matches the catalogue.
//
// Each choice has its own fixed seed and budgets counted in moves, so a rerun writes the same
// files however many threads share the work. A choice whose first wheel (t = m) stays more
// than DeepRatio times the Schönheim bound, or for which the Witt design gives a smaller
// start, gets the longer search of ImproveWheel as well, and a second round when the first
// leaves it above. At the end it prints, per guarantee t, how many choices ship and, for
// t = m, how their sizes compare with the Schönheim bound, and names any wheel larger than the
// window's own rule makes where that one plays every number.
//
//   make_wheel_library <Wheels folder> [threads] [k-v-t-m ...]
//
// Given choices ("6-18-4-4": k, v, t, m as in a wheel's name), only those are made again: their
// files and catalogue lines are replaced and the rest of the library is kept as it is.
#include "WheelDesigner.h"
#include "WittDesign.h"
#include "core/WheelMapReader.h"
#include "core/WheelNames.h"
#include "wheels/CreateWheel.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace {

constexpr std::size_t MaxTickets = 2000;
// The library's goal: no wheel with t = m above this many times the Schönheim bound.
constexpr double DeepRatio = 1.4;
constexpr int DeepRounds = 5;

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
};

Made make(const CreateWheel::Parameters &p)
{
    Made made;
    made.choice = {p.v, p.k, p.m, p.t};
    const std::vector<std::uint64_t> window = CreateWheel::GenerateWheel(p);
    made.greedy = window.size();
    // For t = m the Schönheim bound alone rules out the largest choices without a search.
    const std::uint64_t bound = WheelDesign::SchoenheimBound(p.v, p.k, p.t);
    if (bound > MaxTickets && p.t == p.m)
        return made;
    const std::uint64_t seed = 0x5157u * 1000003u + std::uint64_t(p.v * 1000 + p.k * 100 + p.m * 10 + p.t);
    std::vector<WheelDesign::Mask> tickets = WheelDesign::DesignWheel(made.choice, seed);
    const auto witt = WheelDesign::WittStart(made.choice);
    const bool wittSmaller = witt && witt->size() < tickets.size();
    auto aboveGoal = [&] { return p.t == p.m && double(tickets.size()) > DeepRatio * double(bound); };
    if (wittSmaller || aboveGoal()) {
        // A round that leaves the wheel above the goal is followed by one more from its result.
        std::vector<WheelDesign::Mask> start = wittSmaller ? *witt : tickets;
        for (int round = 0; round < DeepRounds; ++round) {
            std::vector<WheelDesign::Mask> deeper =
                WheelDesign::ImproveWheel(made.choice, start, seed + 1 + round);
            if (deeper.size() >= tickets.size())
                break;
            tickets = start = std::move(deeper);
            if (!aboveGoal())
                break;
        }
    }
    if (tickets.size() <= MaxTickets)
        made.tickets = std::move(tickets);
    return made;
}

// A catalogue line: the wheel's name, its description and k, v, b, t, m.
QByteArray catalogueLine(const WheelDesign::Choice &c, std::size_t tickets)
{
    const QString name = GlobalModule::WHEELS_GenFilename(c.k, c.v, int(tickets), c.t, c.m);
    return QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\n")
        .arg(name, GlobalModule::WheelRowDescription(name))
        .arg(c.k)
        .arg(c.v)
        .arg(tickets)
        .arg(c.t)
        .arg(c.m)
        .toUtf8();
}

QString wheelPath(const QString &root, const WheelDesign::Choice &c, std::size_t tickets)
{
    return QStringLiteral("%1/t%2/k%3/%4")
        .arg(root)
        .arg(c.t)
        .arg(c.k)
        .arg(GlobalModule::WHEELS_GenFilename(c.k, c.v, int(tickets), c.t, c.m));
}

bool writeWheel(const QString &root, const Made &made)
{
    QByteArray lines;
    for (std::uint64_t ticket : made.tickets)
        lines +=
            CreateWheel::UnCalcBinary(ticket).replace(QLatin1Char('-'), QLatin1Char('\t')).toLatin1() + '\n';
    const QString path = wheelPath(root, made.choice, made.tickets.size());
    return QDir().mkpath(QFileInfo(path).path()) && write(path, lines);
}

bool sameChoice(const WheelDesign::Choice &a, const WheelDesign::Choice &b)
{
    return a.k == b.k && a.v == b.v && a.t == b.t && a.m == b.m;
}

// A shipped wheel as its catalogue line gives it.
struct Entry
{
    WheelDesign::Choice choice;
    std::size_t tickets = 0;
};

// The table of the shipped choices per t, and the wheels the window's own rule beats.
void printTable(const std::vector<Entry> &entries)
{
    std::map<int, int> shipped;
    std::map<int, std::vector<double>> ratios;
    int compared = 0, smaller = 0, notLarger = 0;
    for (const Entry &e : entries) {
        const WheelDesign::Choice &c = e.choice;
        ++shipped[c.t];
        if (c.t == c.m)
            ratios[c.t].push_back(double(e.tickets) / double(WheelDesign::SchoenheimBound(c.v, c.k, c.t)));
        const std::vector<std::uint64_t> window = CreateWheel::GenerateWheel({c.v, c.k, c.m, c.t});
        if (!WheelDesign::PlaysEveryNumber(c.v, window))
            continue;
        ++compared;
        smaller += e.tickets < window.size() ? 1 : 0;
        notLarger += e.tickets <= window.size() ? 1 : 0;
        if (e.tickets > window.size())
            std::printf("larger than the window's rule: k=%d v=%d m=%d t=%d (%zu, window %zu)\n", c.k, c.v,
                        c.m, c.t, e.tickets, window.size());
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
    std::printf("window's rule plays every number for %d shipped choices: %d wheels no larger, %d smaller\n",
                compared, notLarger, smaller);
}

std::optional<WheelDesign::Choice> parseChoice(const char *text)
{
    const QStringList fields = QString::fromLocal8Bit(text).split(QLatin1Char('-'));
    if (fields.size() != 4)
        return std::nullopt;
    const WheelDesign::Choice c{fields[1].toInt(), fields[0].toInt(), fields[3].toInt(), fields[2].toInt()};
    for (const CreateWheel::Parameters &p : CreateWheel::OfferedChoices())
        if (sameChoice(c, {p.v, p.k, p.m, p.t}))
            return c;
    return std::nullopt;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int arg = 2;
    int threads = 2;
    if (argc > 2 && !std::strchr(argv[2], '-'))
        threads = std::clamp(std::atoi(argv[arg++]), 1, 64);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_wheel_library <Wheels folder> [threads] [k-v-t-m ...]\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    if (!QDir(root).exists()) {
        std::fprintf(stderr, "no folder %s\n", argv[1]);
        return 2;
    }
    std::vector<CreateWheel::Parameters> choices;
    for (; arg < argc; ++arg) {
        const auto c = parseChoice(argv[arg]);
        if (!c) {
            std::fprintf(stderr, "%s is not a choice the window offers (k-v-t-m)\n", argv[arg]);
            return 2;
        }
        choices.push_back({c->v, c->k, c->m, c->t});
    }
    const bool all = choices.empty();
    if (all)
        choices = CreateWheel::OfferedChoices();

    // The catalogue kept from before, when only some choices are made again.
    const QString mapPath = root + QStringLiteral("/wheelmap.dat");
    std::vector<Entry> kept;
    if (!all) {
        QFile mapFile(mapPath);
        WheelMapReader reader;
        if (!mapFile.open(QIODevice::ReadOnly) || !reader.read(mapFile) || reader.skippedLines() > 0) {
            std::fprintf(stderr, "cannot read the catalogue %s whole\n", qPrintable(mapPath));
            return 1;
        }
        for (const QVariantList &row : reader.rows())
            kept.push_back({{row.at(3).toInt(), row.at(2).toInt(), row.at(6).toInt(), row.at(5).toInt()},
                            std::size_t(row.at(4).toInt())});
    }

    std::vector<Made> made(choices.size());
    std::atomic<std::size_t> next{0};
    std::mutex printing;
    auto work = [&] {
        for (std::size_t i; (i = next++) < choices.size();) {
            made[i] = make(choices[i]);
            const std::lock_guard lock(printing);
            std::printf("k=%d v=%2d m=%d t=%d: %5zu tickets (window's rule %zu)\n", choices[i].k,
                        choices[i].v, choices[i].m, choices[i].t, made[i].tickets.size(), made[i].greedy);
            std::fflush(stdout);
        }
    };
    std::vector<std::thread> pool;
    for (int i = 0; i < threads; ++i)
        pool.emplace_back(work);
    for (std::thread &thread : pool)
        thread.join();

    if (all) {
        removeOldWheels(root);
    } else {
        for (const Entry &e : kept)
            for (const Made &m : made)
                if (sameChoice(e.choice, m.choice))
                    QFile::remove(wheelPath(root, e.choice, e.tickets));
    }
    // The catalogue in the window's order of choices.
    std::vector<Entry> shipped;
    for (const CreateWheel::Parameters &p : CreateWheel::OfferedChoices()) {
        const WheelDesign::Choice c{p.v, p.k, p.m, p.t};
        const auto fresh =
            std::find_if(made.begin(), made.end(), [&](const Made &m) { return sameChoice(m.choice, c); });
        if (fresh != made.end()) {
            if (fresh->tickets.empty())
                continue;
            if (!writeWheel(root, *fresh))
                return 1;
            shipped.push_back({c, fresh->tickets.size()});
            continue;
        }
        for (const Entry &e : kept)
            if (sameChoice(e.choice, c))
                shipped.push_back(e);
    }
    QByteArray map;
    for (const Entry &e : shipped)
        map += catalogueLine(e.choice, e.tickets);
    if (!write(mapPath, map))
        return 1;
    std::printf("%zu wheels in the library, %zu choices left out (more than %zu tickets)\n", shipped.size(),
                CreateWheel::OfferedChoices().size() - shipped.size(), MaxTickets);
    printTable(shipped);
    return 0;
}
