// The two things Rebuild Wheel Table reads, from any bytes: the names of the files in the
// user's wheel folder (the lines before the first NUL, at most eight, each made a file there)
// and the program's wheel catalogue "wheelmap.dat" (the bytes after the NUL), rebuilt into
// the WHEELS table of a database.

#include "FuzzFiles.h"
#include "FuzzInput.h"

#include "core/Schema.h"
#include "core/WheelMapSeeder.h"
#include "core/WheelNames.h"
#include "platform/Locations.h"
#include "wheels/WheelLibrary.h"
#include "wheels/WheelTableRebuild.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A name the file system takes as one file of the folder (and Qt as no resource path).
bool plainFileName(const QString &name)
{
    return !name.isEmpty() && name.toUtf8().size() <= 200 && !name.startsWith(QLatin1Char(':')) &&
           name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QLatin1Char('/')) &&
           !name.contains(QChar(0));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Database &db = [] {
        const QTemporaryDir &root = FuzzFiles::scratch();
        Locations::setTestRoots(root.filePath(QStringLiteral("Documents")), root.path(), root.path());
        if (!QDir().mkpath(QFileInfo(WheelMapSeeder::WheelMapPath()).path()) ||
            !QDir().mkpath(GlobalModule::UserWheelFolder()))
            __builtin_trap();
        return std::ref(
            FuzzFiles::memoryDatabase(QStringList{Schema::createWheels()} + Schema::wheelsIndices()));
    }();

    const QByteArray input = FuzzInput::bytes(data, size);
    const qsizetype nul = input.indexOf('\0');
    // The files the last input made go; the folder stays.
    static QStringList userFiles;
    const QDir userFolder(GlobalModule::UserWheelFolder());
    for (const QString &name : std::as_const(userFiles))
        if (!QFile::remove(userFolder.filePath(name)))
            __builtin_trap();
    userFiles.clear();
    if (nul >= 0) {
        const QStringList names = QString::fromUtf8(input.left(nul)).split(QLatin1Char('\n')).mid(0, 8);
        for (const QString &name : names)
            if (plainFileName(name) && !userFiles.contains(name)) {
                FuzzFiles::writeFile(userFolder.filePath(name), "1\t2\t3\n");
                userFiles << name;
            }
    }
    FuzzFiles::writeFile(WheelMapSeeder::WheelMapPath(), nul < 0 ? input : input.mid(nul + 1));

    const WheelTableRebuild::Report report = WheelTableRebuild::Run(db);
    if (!report.done || !report.error.isEmpty())
        __builtin_trap(); // nothing here can make the rebuild fail
    WheelTableRebuild::Summary(report);
    // The table holds the rows counted, each named as a wheel.
    const auto rows = db.SQLSelect(QStringLiteral("select WHEELNAME from WHEELS"));
    if (!rows || rows->rows().size() != report.userRows + report.catalogueRows)
        __builtin_trap();
    for (const auto &row : rows->rows())
        if (!GlobalModule::IsWheelName(row.at(0).toString()))
            __builtin_trap();
    return 0;
}
