#pragma once

#include "core/Features.h"
#include "core/WheelNames.h"
#include "platform/Database.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "wheels/WheelLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

// A wheel window's world: private folders, a database with an empty WHEELS table, the
// scripted prompter, and a count of the times the rebuild window was asked for.
struct WheelWindowFixture
{
    TempEnvironment env;
    ScopedPrompter prompter;
    FixtureDatabase fx;
    int rebuildRequests = 0;

    WheelWindowFixture()
    {
        Features::registerOpener(QStringLiteral("frmRebuildWheelDB"), [this] { ++rebuildRequests; });
    }
    ~WheelWindowFixture() { Features::registerOpener(QStringLiteral("frmRebuildWheelDB"), [] {}); }

    Database &db() const { return fx.db(); }

    // Writes a wheel file with its row at `location` ("PROG" or "DOCS"); true when both are stored.
    bool addWheel(const QString &name, const QByteArray &contents, const QString &location)
    {
        const QString path = GlobalModule::WheelFilePath(name, location);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size() && (file.close(), true) &&
               addRow(name, location);
    }
    bool addRow(const QString &name, const QString &location)
    {
        return GlobalModule::InsertWheel(db(), name, location) && db().Commit();
    }

    // "name|location" of every row, by name.
    QStringList rows() const
    {
        QStringList out;
        if (const auto set = db().SQLSelect(QStringLiteral("select wheelname, wheellocation from WHEELS order by 1")))
            for (const auto &row : set->rows())
                out << row.at(0).toString() + QLatin1Char('|') + row.at(1).toString();
        return out;
    }

    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    static QString userWheel(const QString &name) { return GlobalModule::UserWheelPath(name); }
};
