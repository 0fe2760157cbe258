#pragma once

#include "core/Features.h"
#include "core/WheelNames.h"
#include "platform/Database.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "wheels/WheelLibrary.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>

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

    // Presses Stop in the guarantee check's progress box once it shows, then runs `afterStop`
    // (still inside the check's call). The time from the press on is kept in `sinceStop`.
    struct StopWhenShown
    {
        QTimer poll;
        QElapsedTimer sinceStop;
        qint64 stopTook = -1; // ms from pressing Stop until the press came back: the check had ended
        std::function<void()> afterStop;

        explicit StopWhenShown(std::function<void()> after = {}) : afterStop(std::move(after))
        {
            poll.setInterval(20);
            QObject::connect(&poll, &QTimer::timeout, [this] {
                const auto *box = findBox();
                if (!box || !box->isVisible())
                    return;
                poll.stop();
                sinceStop.start();
                QTest::mouseClick(box->findChild<QPushButton *>(), Qt::LeftButton);
                stopTook = sinceStop.elapsed();
                if (afterStop)
                    afterStop();
            });
            poll.start();
        }
        static QProgressDialog *findBox()
        {
            for (QWidget *window : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QProgressDialog *>(window);
                    box && box->windowTitle() == QLatin1String("Check Guarantee"))
                    return box;
            return nullptr;
        }
    };

    // A wheel whose guarantee check takes about a minute: 300,000 copies of the ticket 1..6, then
    // every ticket of 6 from 22 (374,613 lines, TAB-separated). It holds 6 if 6, but every draw
    // after the first scans the copies before it meets its own ticket.
    static QByteArray slowToCheck()
    {
        QByteArray file = QByteArray("1\t2\t3\t4\t5\t6\n").repeated(300000);
        int at[6] = {1, 2, 3, 4, 5, 6};
        for (;;) {
            for (int i = 0; i < 6; ++i)
                file += QByteArray::number(at[i]) + (i < 5 ? '\t' : '\n');
            int i = 5;
            while (i >= 0 && at[i] == 22 - 5 + i)
                --i;
            if (i < 0)
                return file;
            ++at[i];
            for (int j = i + 1; j < 6; ++j)
                at[j] = at[j - 1] + 1;
        }
    }
};
