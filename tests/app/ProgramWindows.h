#pragma once

#include "app/RegisterWindows.h"
#include "core/ui/TabKey.h"
#include "core/ui/WindowPlacer.h"
#include "platform/Database.h"
#include "platform/Locations.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "wheels/WheelLibrary.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QLocale>

// The world every window of the program opens in for these tests: private folders holding
// the files the program ships, a database with one lottery of three drawings, the scripted
// prompter, the program's window placer and Tab key, and every window registered by its name.
struct ProgramWindows
{
    TempEnvironment env;
    FixtureDatabase database;
    ScopedPrompter prompter;
    WindowPlacer placer;

    ~ProgramWindows() { qApp->removeEventFilter(&placer); }

    bool setUp()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The help topics, wheels and other files the program ships fill the windows that list them.
        Locations::setTestRoots(env.documents(), env.desktop(), TempEnvironment::shippedFolder());
        if (!database.isValid() || !database.addLottery({QStringLiteral("Lotto 6/49"), QStringLiteral("L649")}))
            return false;
        const QList<QList<int>> drawings{
            {3, 11, 19, 27, 35, 43}, {5, 12, 20, 28, 36, 44}, {1, 9, 17, 25, 33, 49}};
        for (qsizetype day = 0; day < drawings.size(); ++day)
            if (!database.addDrawing(QStringLiteral("L649"), QStringLiteral("2026-03-0%1").arg(day + 1),
                                     QStringLiteral("2100"), drawings.at(day)))
                return false;
        qApp->installEventFilter(&placer);
        TabKey::watch(qApp);
        RegisterWindows();
        return true;
    }

    // A wheel of the user's own, in the folder the program keeps them and in its wheel table.
    bool addUsersWheel(const QString &name, const QByteArray &tickets)
    {
        const QString path = GlobalModule::WheelFilePath(name, QStringLiteral("DOCS"));
        QFile file(path);
        if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly) ||
            file.write(tickets) != tickets.size())
            return false;
        file.close();
        return GlobalModule::InsertWheel(database.db(), name, QStringLiteral("DOCS")) &&
               database.db().Commit();
    }
};
