#pragma once

#include "core/DataService.h"
#include "core/GlobalModule.h"
#include "lottery/Catalogue.h"
#include "lottery/ServiceExchange.h"
#include "lottery/ui/frmSetupWizard.h"
#include "platform/Database.h"
#include "support/FakeMainWindow.h"
#include "support/FixedClock.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "support/TestHttpServer.h"

#include <QByteArray>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QStackedWidget>
#include <QWidget>

#include <algorithm>
#include <initializer_list>
#include <memory>

// Texts from literals, for comparing lists.
inline QStringList texts(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *text : list)
        result << QString::fromUtf8(text);
    return result;
}

// A catalogue line of 18 fields.
inline QByteArray catalogueLine(const QByteArray &id, const QByteArray &table, const QByteArray &name,
                                const QByteArray &state, int type = 0, const QByteArray &time = "2200",
                                const QByteArray &pools = "1,49,0,0,0,0", int drawn = 6, int played = 6)
{
    return id + ',' + table + ',' + name + ',' + QByteArray::number(type) + ",72," + time + ',' + pools + ',' +
           QByteArray::number(drawn) + ',' + QByteArray::number(played) + ",0," + state + ",https://x,2";
}

// A record scrambled the way the data service sends it: one character either side, Base64,
// then written backwards.
inline QByteArray scramble(const QByteArray &plain)
{
    QByteArray text = QByteArray('k' + plain + '7').toBase64();
    std::reverse(text.begin(), text.end());
    return text;
}

inline QByteArray successPage(const QByteArray &body, const QByteArray &title = "ok")
{
    return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

// Next from the name page to the summary (page 9); the pages visited, in order.
inline QList<int> walkToSummary(frmSetupWizard &w)
{
    // The Next member of each page.
    static const int member[9] = {-1, 0, 1, 2, 7, 3, 4, 5, 6};
    QList<int> pages{w.PagePanel1->currentIndex()};
    for (int guard = 0; guard < 10 && w.PagePanel1->currentIndex() != 9; ++guard) {
        w.btnNext.at(std::size_t(member[w.PagePanel1->currentIndex()]))->click();
        pages << w.PagePanel1->currentIndex();
    }
    return pages;
}

// One wizard over a fixture database, a private application folder with the catalogue file
// `lines` and a local data service.
struct WizardFixture
{
    TempEnvironment env;
    ScopedPrompter prompter;
    FixedClock clock{QDateTime(QDate(2024, 6, 3), QTime(15, 0))};
    FixtureDatabase fx;
    TestHttpServer server;
    FakeMainWindow main;
    std::unique_ptr<frmSetupWizard> wizard;

    // With `seeded`, LOTDEF holds the catalogue before the wizard opens, as start-up leaves it;
    // without, the wizard finds it empty and rebuilds it.
    explicit WizardFixture(const QList<QByteArray> &lines = {}, const QString &locale = QStringLiteral("Ontario"),
                           bool seeded = true)
    {
        QByteArray file = "2020-01-02\n" + QByteArray::number(lines.size()) + '\n';
        for (const QByteArray &line : lines)
            file += line + '\n';
        env.makeFile(QStringLiteral("App/Lottery Definition Files/LOTTERYDATA.CSV"), file);
        if (seeded)
            Catalogue::Rebuild(fx.db());
        GlobalModule::settings.Locale = locale;
        GlobalModule::settings.LastUpdate = QStringLiteral("2020-01-02");
        GlobalModule::DataMap.fill(false);
        GlobalModule::DataServicePrimaryHost = server.hostAndPort();
        GlobalModule::SetIPath();
        ServiceExchange::TimeoutMs = 5000;
    }

    ~WizardFixture()
    {
        wizard.reset();
        GlobalModule::DataServicePrimaryHost = QStringLiteral("data.quorvane.invalid");
        GlobalModule::SetIPath();
        ServiceExchange::TimeoutMs = 20000;
    }

    // Builds and shows the wizard, which opens on page 0.
    frmSetupWizard &open()
    {
        wizard = std::make_unique<frmSetupWizard>(&main);
        wizard->show();
        return *wizard;
    }

    int page() const { return wizard->PagePanel1->currentIndex(); }

    bool chooseText(QComboBox *list, const QString &text)
    {
        const int index = list->findText(text);
        if (index < 0)
            return false;
        list->setCurrentIndex(index);
        return true;
    }
};
