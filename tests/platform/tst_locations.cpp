/*
 * Checks where the program finds its folders: an environment variable goes before the source
 * tree's resources, and a temporary environment redirects the folders for as long as it lives. The
 * second test notes the real folders first, to compare them once that environment is gone.
 */
#include "core/GlobalModule.h"
#include "platform/Locations.h"
#include "support/TempEnvironment.h"

#include <QDir>
#include <QTest>

class tst_Locations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void applicationFolderOrder();
    void testRootsRedirectAndRestore();
};

void tst_Locations::applicationFolderOrder()
{
    const QByteArray saved = qgetenv("QV_RESOURCES_DIR");
    // The value ends in a slash; the folder comes back without it.
    qputenv("QV_RESOURCES_DIR", "/some/where/resources/");
    QCOMPARE(Locations::applicationFolder(), QStringLiteral("/some/where/resources"));
    qunsetenv("QV_RESOURCES_DIR");
    // Not installed: the source tree's resources.
    QCOMPARE(Locations::applicationFolder(), QStringLiteral(QV_SOURCE_RESOURCES));
    // qgetenv gives a null array only for an unset variable, so a set but empty one is put back
    // too.
    if (!saved.isNull())
        qputenv("QV_RESOURCES_DIR", saved);
}

void tst_Locations::testRootsRedirectAndRestore()
{
    const QString realDocuments = Locations::documents();
    const QString realApp = Locations::applicationFolder();
    GlobalModule::settings.DefaultFileLoc = QStringLiteral("desktop");
    {
        TempEnvironment env;
        QVERIFY(env.isValid());
        QCOMPARE(Locations::documents(), env.documents());
        QCOMPARE(Locations::desktop(), env.desktop());
        QCOMPARE(Locations::applicationFolder(), env.appFolder());
        QCOMPARE(Locations::dataFolder(), env.documents() + QStringLiteral("/Quorvane v8 Files"));
        QVERIFY(QDir(env.documents()).exists() && QDir(env.desktop()).exists());
        QVERIFY(GlobalModule::settings.DefaultFileLoc.isEmpty());
        // This change must not outlive the block: once env is destroyed, the setting is "desktop"
        // again.
        GlobalModule::settings.DefaultFileLoc = QStringLiteral("documents");
    }
    QCOMPARE(Locations::documents(), realDocuments);
    QCOMPARE(Locations::applicationFolder(), realApp);
    QCOMPARE(GlobalModule::settings.DefaultFileLoc, QStringLiteral("desktop"));
}

QTEST_GUILESS_MAIN(tst_Locations)
#include "tst_locations.moc"
