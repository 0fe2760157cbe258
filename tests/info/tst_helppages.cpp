#include "core/Features.h"
#include "core/Folders.h"
#include "core/GlobalModule.h"
#include "info/ui/frmHelp.h"
#include "platform/Locations.h"
#include "support/ScriptedPrompter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QUrl>

namespace {

QString helpFolder()
{
    return QDir(Locations::applicationFolder()).filePath(QStringLiteral("Help"));
}

QString sourceFolder()
{
    return QDir::cleanPath(QStringLiteral(TEST_DATA_DIR "/../../../src"));
}

// Every help page path that the program's code (not its comments) names. A path is written whole
// ("02-Main Window/06-Edit Suggestions.html") or as a page name that a window joins to a
// section written elsewhere in the same file ("02-Main Window/" + "05-Notes.html"); the
// second kind is tried with each section named in its file.
QStringList helpPathsInCode()
{
    static const QRegularExpression page(QStringLiteral("\"((?:\\d\\d-[^\"/\\n]+/){0,4}\\d\\d-[^\"/\\n]+\\.html)\""),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression section(QStringLiteral("\"((?:\\d\\d-[^\"/\\n]+/){1,4})\""));
    QStringList paths;
    QDirIterator it(sourceFolder(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Comments name pages as examples; only code counts.
        QString text;
        for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n'))
            if (!line.trimmed().startsWith(QLatin1String("//")))
                text += line + u'\n';
        QStringList sections;
        for (auto match = section.globalMatch(text); match.hasNext();)
            sections << match.next().captured(1);
        for (auto match = page.globalMatch(text); match.hasNext();) {
            const QString path = match.next().captured(1);
            QString found = path;
            if (!path.contains(u'/') && !QFileInfo::exists(QDir(helpFolder()).filePath(path)))
                for (const QString &prefix : sections)
                    if (QFileInfo::exists(QDir(helpFolder()).filePath(prefix + path)))
                        found = prefix + path;
            paths << found;
        }
    }
    paths.removeDuplicates();
    paths.sort();
    return paths;
}

} // namespace

class TestHelpPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void topLevelEntries()
    {
        for (const char *entry : {"00-Program Overview.html", "01-Quick Tutorial.html", "02-Main Window",
                                  "03-Lottery Structure", "04-Lottery Data", "05-Tools", "06-Utilities",
                                  "07-Preferences", "08-Appendices", "10-Upgrading from Quorvane v7.html"})
            QVERIFY2(QFileInfo::exists(QDir(helpFolder()).filePath(QLatin1String(entry))), entry);
    }

    // The topic tree shows names without their numbers: two folders of one name in one place
    // would be two entries the reader cannot tell apart.
    void noTwoFoldersShowTheSameName()
    {
        QStringList twice;
        QDirIterator it(helpFolder(), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        QStringList folders{helpFolder()};
        while (it.hasNext())
            folders << it.next();
        for (const QString &folder : folders) {
            QSet<QString> shown;
            for (const QString &name : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                if (const QString topic = frmHelp::Strip(name); shown.contains(topic))
                    twice << QDir(helpFolder()).relativeFilePath(folder) + u'/' + topic;
                else
                    shown.insert(topic);
        }
        QVERIFY2(twice.isEmpty(), qPrintable(twice.join(u'\n')));
    }

    // Every help button and help command of the program finds its page: the help routine
    // opens the viewer for it and tells of no missing file.
    void everyHelpPathInTheCodeHasItsPage()
    {
        const QStringList paths = helpPathsInCode();
        QVERIFY2(paths.size() >= 20, qPrintable(sourceFolder() + QStringLiteral(": ") + paths.join(u'\n')));
        ScopedPrompter prompter;
        QStringList shown;
        Features::registerOpener(QStringLiteral("frmHelp"), [&] { shown << GlobalModule::HelpFile; });
        QStringList missing;
        for (const QString &path : paths) {
            const qsizetype before = shown.size();
            GlobalModule::InvokeHelp(path);
            if (shown.size() == before)
                missing << path;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("No page for:\n") + missing.join(u'\n')));
        QVERIFY(prompter->messages().isEmpty());
    }

    // Links between the pages lead to pages that are there.
    void linksBetweenPagesArrive()
    {
        static const QRegularExpression link(QStringLiteral("href=\"([^\"#]*)(#[^\"]*)?\""));
        QStringList broken;
        int pages = 0;
        QDirIterator it(helpFolder(), {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString page = it.next();
            ++pages;
            QFile file(page);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            QVERIFY2(text.contains(QLatin1String("<title>")), qPrintable(page));
            for (auto match = link.globalMatch(text); match.hasNext();) {
                const QString target = match.next().captured(1);
                if (target.isEmpty() || target.contains(u':'))
                    continue; // the page itself, or a web address
                const QUrl resolved = QUrl::fromLocalFile(page).resolved(QUrl(target));
                if (!QFileInfo(resolved.toLocalFile()).isFile())
                    broken << QDir(helpFolder()).relativeFilePath(page) + QStringLiteral(" -> ") + target;
            }
        }
        QVERIFY(pages > 0);
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(u'\n')));
    }
};

QTEST_MAIN(TestHelpPages)
#include "tst_helppages.moc"
