// Writes the program's own wheel library: one wheel file per choice the Gyrelda window offers,
// made by the same generator, under <Wheels>/t<t>/k<k>/, and the catalogue wheelmap.dat that
// lists them. Left out are choices whose wheel
//   - has no ticket (t below k + m - v);
//   - leaves a position of the pool on no ticket: the greedy rule often finds a covering that
//     never plays some of the v numbers, which the wheel check rightly reports as incomplete,
//     and a player who chose v numbers expects each of them played;
//   - has more than MaxTickets tickets: more than anyone plays, and the few largest alone
//     would be most of the library's size.
// Wheel files left from an earlier run are removed first, so the folder always matches the
// catalogue.
//
//   make_wheel_library <Wheels folder>
#include "wheels/CreateWheel.h"
#include "wheels/WheelNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include <bit>
#include <cstdio>

namespace {

constexpr int MaxTickets = 1000;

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
        if (QDir(root).relativeFilePath(path).count(QLatin1Char('/')) == 2
            && GlobalModule::IsWheelName(QFileInfo(path).fileName()))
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

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_wheel_library <Wheels folder>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    if (!QDir(root).exists()) {
        std::fprintf(stderr, "no folder %s\n", argv[1]);
        return 2;
    }
    removeOldWheels(root);
    QByteArray map;
    int wheels = 0, skipped = 0;
    for (const CreateWheel::Parameters &p : CreateWheel::OfferedChoices()) {
        const std::vector<std::uint64_t> tickets = CreateWheel::GenerateWheel(p);
        const int b = int(tickets.size());
        std::uint64_t played = 0;
        for (std::uint64_t ticket : tickets)
            played |= ticket;
        if (b == 0 || b > MaxTickets || std::popcount(played) != p.v) {
            ++skipped;
            continue;
        }
        const QString name = GlobalModule::WHEELS_GenFilename(p.k, p.v, b, p.t, p.m);
        const QString folder = QStringLiteral("%1/t%2/k%3").arg(root).arg(p.t).arg(p.k);
        QByteArray lines;
        for (std::uint64_t ticket : tickets)
            lines += CreateWheel::UnCalcBinary(ticket).replace(QLatin1Char('-'), QLatin1Char('\t')).toLatin1() + '\n';
        if (!QDir().mkpath(folder) || !write(folder + QLatin1Char('/') + name, lines))
            return 1;
        map += QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\n")
                   .arg(name, GlobalModule::WheelRowDescription(name))
                   .arg(p.k)
                   .arg(p.v)
                   .arg(b)
                   .arg(p.t)
                   .arg(p.m)
                   .toUtf8();
        ++wheels;
    }
    if (!write(root + QStringLiteral("/wheelmap.dat"), map))
        return 1;
    std::printf("%d wheels written, %d choices left out (no ticket, a position on no ticket, or more than %d tickets)\n", wheels, skipped,
                MaxTickets);
    return 0;
}
