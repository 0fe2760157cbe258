/*
 * Installs the desktop component into a temporary folder and checks the result as a desktop would
 * use it. The single test goes from the install to the files, the outside validator, the entry's
 * keys and finally the icon, each step relying on the one before. The build supplies the QV_
 * macros for the cmake program, the build folder and the program's name.
 */
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// What `cmake --install` puts in the freedesktop places so that a desktop's menu offers the
// program: its entry, which the desktop's own checker accepts and which starts the installed
// program, and the icon the entry names.
class TestDesktopEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void installedEntryStartsTheProgram();
};

void TestDesktopEntry::installedEntryStartsTheProgram()
{
    // The folder and what was installed in it are removed when this goes out of scope.
    QTemporaryDir prefix;
    QVERIFY(prefix.isValid());
    QProcess install;
    install.start(QStringLiteral(QV_CMAKE), {QStringLiteral("--install"), QStringLiteral(QV_BUILD_DIR),
                                            QStringLiteral("--component"), QStringLiteral("desktop"),
                                            QStringLiteral("--prefix"), prefix.path()});
    // False on a timeout or a failed start too, so the exit code below is read only after a
    // finished run.
    QVERIFY(install.waitForFinished(60000));
    QVERIFY2(install.exitCode() == 0, install.readAllStandardError().constData());

    const QString entry = prefix.filePath(QStringLiteral("share/applications/quorvane.desktop"));
    const QString icon = prefix.filePath(QStringLiteral("share/icons/hicolor/scalable/apps/quorvane.svg"));
    QVERIFY(QFile::exists(entry));
    QVERIFY(QFile::exists(icon));

    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // Skipping ends the test here, so the install and file checks come first and run without the
    // validator.
    if (validator.isEmpty())
        QSKIP("desktop-file-validate is not installed (tools/setup.sh installs desktop-file-utils)");
    QProcess validate;
    validate.start(validator, {entry});
    QVERIFY(validate.waitForFinished(30000));
    // Anything the validator prints, even with exit code 0, fails the test and becomes its
    // message.
    const QByteArray said = validate.readAllStandardOutput() + validate.readAllStandardError();
    QVERIFY2(validate.exitCode() == 0 && said.isEmpty(), said.constData());

    QSettings desktop(entry, QSettings::IniFormat);
    desktop.beginGroup(QStringLiteral("Desktop Entry"));
    QCOMPARE(desktop.value(QStringLiteral("Type")).toString(), QStringLiteral("Application"));
    QCOMPARE(desktop.value(QStringLiteral("Name")).toString(), QStringLiteral("Quorvane"));
    QCOMPARE(desktop.value(QStringLiteral("Exec")).toString(), QStringLiteral(QV_PROGRAM_NAME));
    // The entry names the icon without folder or extension: quorvane for quorvane.svg.
    QCOMPARE(desktop.value(QStringLiteral("Icon")).toString(), QFileInfo(icon).completeBaseName());

    // Decoding the icon proves more than its existence: it must give a square picture at least 48
    // pixels wide.
    QImageReader picture(icon);
    const QImage drawn = picture.read();
    QVERIFY2(!drawn.isNull(), qPrintable(picture.errorString()));
    QVERIFY(drawn.width() >= 48 && drawn.width() == drawn.height());
}

QTEST_GUILESS_MAIN(TestDesktopEntry)
#include "tst_desktopentry.moc"
