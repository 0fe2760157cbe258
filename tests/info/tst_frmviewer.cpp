/*
 * Tests the file viewer from opening and dropping files to saving, printing and showing a file at
 * another window's request. Most tests work through a fixture that queues the dialog's answer,
 * clicks the real button and then compares the text area, the file name label and the prompter's
 * record. The last test goes through the window registry instead and has to clean up the shared
 * state itself. Settings are global, so a test that saves sets the conflict rule first.
 */
#include "core/GlobalModule.h"
#include "core/LongLines.h"
#include "core/ui/FileViewing.h"
#include "core/ui/WindowRegistry.h"
#include "info/ui/frmViewer.h"
#include "platform/Locations.h"
#include "support/FixedClock.h"
#include "support/PdfText.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "support/TestLocale.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>

using Kind = ScriptedPrompter::Kind;

namespace {

// Creates a file of exactly the given size from lines of 99 letters and a line end, the last one
// cut to fit. For 8,000,001 bytes that is 80,000 full lines and a single letter. If the file
// cannot be created the path comes back empty, which Fixture::open takes as a cancelled dialog.
QString sizedFile(const TempEnvironment &env, const QString &name, qint64 size)
{
    const QString path = QDir(env.root()).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    const QByteArray line(99, 'x');
    for (qint64 written = 0; written < size; written += 100)
        file.write(line + '\n', std::min<qint64>(100, size - written));
    return path;
}

// The order of the members matters: the environment and the prompter exist before the window is
// built and are destroyed after it, so the window has both for its whole life.
struct Fixture
{
    TempEnvironment env;
    ScopedPrompter prompter;
    frmViewer window;

    Fixture() { window.show(); }
    // Gives null if no child has both this name and this type, and the callers use the result
    // unchecked.
    template <typename T> T *child(const char *name) { return window.findChild<T *>(QLatin1String(name)); }
    QPlainTextEdit *text() { return child<QPlainTextEdit>("txtText"); }
    // Answers for Save, Copy and Print together, as they must be enabled or disabled as one. If
    // they differ, the test program is aborted, since no single answer would be true.
    bool fileButtons()
    {
        const bool save = child<QPushButton>("btnSave")->isEnabled();
        if (save != child<QPushButton>("btnCopy")->isEnabled() || save != child<QPushButton>("btnPrint")->isEnabled())
            qFatal("the file buttons differ");
        return save;
    }
    // The answer is queued before the click because the click itself asks for the file. An empty
    // path stands for Cancel.
    void open(const QString &path)
    {
        if (path.isEmpty())
            prompter->queueFileCancel();
        else
            prompter->queueFile(path);
        QTest::mouseClick(child<QPushButton>("btnOpen"), Qt::LeftButton);
    }
    void drop(const QString &path)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        // A scroll area gets its drag and drop events on its viewport, so they are sent there and
        // not to the text widget.
        QWidget *target = text()->viewport();
        const QPointF at(10, 10);
        // The enter event comes first, as in a real drag. Both events are delivered before
        // sendEvent returns, so the data can live on the stack.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
    }
};

} // namespace

class TestFrmViewer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useEnglishLocale(); }
    void openSizeLimit_data();
    void openSizeLimit();
    void dropSizeLimit();
    void cancelAndCategory();
    void save_data();
    void save();
    void printCopies();
    void printPages();
    void longLineShownCut();
    void showsTheFileAnotherWindowAsksFor_data();
    void showsTheFileAnotherWindowAsksFor();
};

void TestFrmViewer::openSizeLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("shown");
    QTest::newRow("8,000,000 bytes open") << qint64(8000000) << true;
    QTest::newRow("8,000,001 bytes are refused") << qint64(8000001) << false;
}

void TestFrmViewer::openSizeLimit()
{
    QFETCH(qint64, size);
    QFETCH(bool, shown);
    Fixture f;
    const QString path = sizedFile(f.env, QStringLiteral("big.txt"), size);
    f.open(path);
    // The name is shown even for a file that is refused.
    QCOMPARE(f.child<QLabel>("labFilename")->text(), QStringLiteral("big.txt"));
    // The file holds only single-byte characters, so the length of the text equals the size in
    // bytes.
    QCOMPARE(f.text()->toPlainText().size(), shown ? size : 0);
    QCOMPARE(f.fileButtons(), shown);
    QCOMPARE(f.prompter->messages(),
             shown ? QStringList() : QStringList{QStringLiteral("This file is too large to display.")});
}

// A dropped file replaces the text and leaves the name and the buttons; one beyond the limit
// is refused as an opened one is.
void TestFrmViewer::dropSizeLimit()
{
    Fixture f;
    f.open(f.env.makeFile(QStringLiteral("first.txt"), "first\n"));
    f.drop(f.env.makeFile(QStringLiteral("second.txt"), "second\n"));
    QCOMPARE(f.text()->toPlainText(), QStringLiteral("second\n"));
    QCOMPARE(f.child<QLabel>("labFilename")->text(), QStringLiteral("first.txt"));
    QVERIFY(f.fileButtons());

    f.drop(sizedFile(f.env, QStringLiteral("big.log"), 8000001));
    QCOMPARE(f.prompter->messages(), QStringList{QStringLiteral("This file is too large to display.")});
    // The refused file must leave the text of the previous drop in place.
    QCOMPARE(f.text()->toPlainText(), QStringLiteral("second\n"));
}

void TestFrmViewer::cancelAndCategory()
{
    Fixture f;
    QCOMPARE(f.child<QComboBox>("popType")->currentText(), QStringLiteral("Suggestions"));
    f.open(f.env.makeFile(QStringLiteral("a.txt"), "alpha"));
    f.open(QString());
    // Cancel disables the buttons and keeps what is shown.
    QVERIFY(!f.fileButtons());
    QCOMPARE(f.text()->toPlainText(), QStringLiteral("alpha"));
    QCOMPARE(f.child<QLabel>("labFilename")->text(), QStringLiteral("a.txt"));

    // "Other" starts in the data folder itself, another category in its folder; a change of
    // category empties the text only.
    f.child<QComboBox>("popType")->setCurrentText(QStringLiteral("Other"));
    QVERIFY(f.text()->toPlainText().isEmpty());
    QCOMPARE(f.child<QLabel>("labFilename")->text(), QStringLiteral("a.txt"));
    f.open(QString());
    f.child<QComboBox>("popType")->setCurrentText(QStringLiteral("Logs"));
    f.open(QString());
    const auto asked = f.prompter->requestsOf(Kind::OpenFile);
    // One request for each open: a.txt and the first Cancel under "Suggestions", then one Cancel
    // under "Other" and one under "Logs". Hence index 2 belongs to "Other" and index 3 to "Logs".
    QCOMPARE(asked.size(), 4);
    QCOMPARE(asked[0].file.initialFolder, QDir(Locations::dataFolder()).filePath(QStringLiteral("Suggestions")));
    QCOMPARE(asked[2].file.initialFolder, Locations::dataFolder());
    QCOMPARE(asked[3].file.initialFolder, QDir(Locations::dataFolder()).filePath(QStringLiteral("Logs")));
    QCOMPARE(asked[0].file.title, QStringLiteral("View File"));
    QCOMPARE(asked[0].file.prompt, QStringLiteral("Select File to Open"));
}

void TestFrmViewer::save_data()
{
    QTest::addColumn<QString>("conflict");
    QTest::addColumn<QByteArray>("saved");
    // The file shown is "shown" without a line end, and saving adds one. Appending to "old\n"
    // therefore gives "old\nshown\n".
    QTest::newRow("append") << "APPEND" << QByteArray("old\nshown\n");
    QTest::newRow("overwrite") << "OVERWRITE" << QByteArray("shown\n");
}

void TestFrmViewer::save()
{
    QFETCH(QString, conflict);
    QFETCH(QByteArray, saved);
    Fixture f;
    GlobalModule::settings.Conflict = conflict;
    GlobalModule::settings.DefaultFileLoc = QStringLiteral("documents");
    GlobalModule::settings.HideAlerts = false;
    // The target already exists with contents, so the conflict setting decides what becomes of
    // them.
    const QString target = f.env.makeFile(QStringLiteral("out.txt"), "old\n");
    f.open(f.env.makeFile(QStringLiteral("in.txt"), "shown"));
    f.prompter->queueFile(target);
    QTest::mouseClick(f.child<QPushButton>("btnSave"), Qt::LeftButton);
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), saved);
    QCOMPARE(f.prompter->messages(), QStringList{QStringLiteral("File has been saved.")});
    // With the "documents" location the save dialog starts in the data folder.
    QCOMPARE(f.prompter->requestsOf(Kind::SaveFile).first().file.initialFolder, Locations::dataFolder());
}

// Each copy starts at page 1 with the title.
void TestFrmViewer::printCopies()
{
    Fixture f;
    FixedClock clock(QDateTime(QDate(2017, 5, 4), QTime(14, 32, 0)));
    f.open(f.env.makeFile(QStringLiteral("Picks 2017.txt"), "3 14 15\n92 65 35"));
    f.prompter->queuePrintDialog(true, {}, 2);
    QTest::mouseClick(f.child<QPushButton>("btnPrint"), Qt::LeftButton);
    const QString pdf = f.prompter->printedPdf();
    // The two lines fit on one page, so two copies make two pages, and each must be numbered "Page
    // 1".
    QCOMPARE(pdfPageCount(pdf), 2);
    // Form feeds separate the pages in the extracted text; empty parts, such as one after a final
    // form feed, are dropped.
    const QStringList pages = pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    for (const QString &page : pages) {
        QVERIFY2(page.contains(QStringLiteral("Picks 2017.txt")), qPrintable(page));
        QVERIFY(page.contains(QStringLiteral("92 65 35")));
        QVERIFY(page.contains(QStringLiteral("Page 1")));
        QVERIFY(page.contains(QStringLiteral("2017")));
    }
}

// A long text runs over several pages, numbered on, the title on the first only.
void TestFrmViewer::printPages()
{
    Fixture f;
    QByteArray body;
    for (int i = 1; i <= 150; ++i)
        body += "line " + QByteArray::number(i) + '\n';
    f.open(f.env.makeFile(QStringLiteral("long.txt"), body));
    f.prompter->queuePrintDialog(true);
    QTest::mouseClick(f.child<QPushButton>("btnPrint"), Qt::LeftButton);
    const QString pdf = f.prompter->printedPdf();
    const int count = pdfPageCount(pdf);
    // The exact number depends on the layout. Three or more means there is at least one page
    // between the first and the last.
    QVERIFY2(count >= 3, qPrintable(QString::number(count)));
    const QStringList pages = pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // Empty parts were dropped above, so equal counts also show that no page came out blank.
    QCOMPARE(pages.size(), count);
    QVERIFY(pages.first().contains(QStringLiteral("long.txt")));
    QVERIFY(!pages.last().contains(QStringLiteral("long.txt")));
    for (int p = 0; p < count; ++p)
        QVERIFY(pages[p].contains(QStringLiteral("Page %1").arg(p + 1)));
    QVERIFY(pages.last().contains(QStringLiteral("line 150")));
    // Every line printed once, in order.
    const QString all = pages.join(QLatin1Char('\n'));
    qsizetype at = 0;
    for (int i = 1; i <= 150; ++i) {
        at = all.indexOf(QStringLiteral("line %1\n").arg(i), at);
        QVERIFY2(at >= 0, qPrintable(QString::number(i)));
    }
}

// A line of a megabyte is shown cut, so the pane lays it out at once; the cut text is
// read-only, and Save writes the file's text whole. The next file is shown as it is.
void TestFrmViewer::longLineShownCut()
{
    Fixture f;
    // Overwriting makes the target hold this save alone, so it can be compared byte for byte.
    GlobalModule::settings.Conflict = QStringLiteral("OVERWRITE");
    const QByteArray bytes = "first\n" + QByteArray(1024 * 1024, 'x') + "\nlast\n";
    f.open(f.env.makeFile(QStringLiteral("long.log"), bytes));
    const QStringList shown = f.text()->toPlainText().split(u'\n');
    // The three lines and the empty piece after the last line end make four.
    QCOMPARE(shown.size(), 4);
    // The cut line keeps its first DisplayLimit characters, followed by a note with the full
    // length, 1024 × 1024 = 1,048,576, grouped by commas.
    QCOMPARE(shown.at(1), QString(LongLines::DisplayLimit, u'x') +
                              QStringLiteral(" \u2026 [line cut: 1,048,576 characters in all]"));
    QCOMPARE(shown.at(2), QStringLiteral("last"));
    QVERIFY(f.text()->isReadOnly());

    const QString target = f.env.makeFile(QStringLiteral("out.txt"));
    f.prompter->queueFile(target);
    QTest::mouseClick(f.child<QPushButton>("btnSave"), Qt::LeftButton);
    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Saving adds its line end even though the text already ends with one, so the result is one
    // byte longer than the source.
    QCOMPARE(saved.readAll(), bytes + '\n');

    f.open(f.env.makeFile(QStringLiteral("short.txt"), "short"));
    QCOMPARE(f.text()->toPlainText(), QStringLiteral("short"));
    // The read-only state belongs to the cut text and must be lifted when a file is shown whole.
    QVERIFY(!f.text()->isReadOnly());
}

// Another window (an import offering its log) asks for a file: the registered viewer opens
// with it, under its name, and View names the category it lies in.
void TestFrmViewer::showsTheFileAnotherWindowAsksFor_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("category");
    // The folder directly holding the file decides: Logs/import.txt gives "Logs", but
    // Logs/old/import.txt gives "Other", just as a file in the data folder itself does.
    QTest::newRow("the import log") << QStringLiteral("Documents/Quorvane v8 Files/Logs/import.txt")
                                    << QStringLiteral("Logs");
    QTest::newRow("a report") << QStringLiteral("Documents/Quorvane v8 Files/Reports/import.txt")
                              << QStringLiteral("Reports");
    QTest::newRow("the data folder itself") << QStringLiteral("Documents/Quorvane v8 Files/import.txt")
                                            << QStringLiteral("Other");
    QTest::newRow("a folder of a category's folder")
        << QStringLiteral("Documents/Quorvane v8 Files/Logs/old/import.txt") << QStringLiteral("Other");
}

void TestFrmViewer::showsTheFileAnotherWindowAsksFor()
{
    QFETCH(QString, file);
    QFETCH(QString, category);
    // The shared fixture is not used, because it would build a viewer of its own; here the request
    // must bring up the registered one.
    TempEnvironment env;
    ScopedPrompter prompter;
    const QString path = env.makeFile(file, "Input line #2\n");
    // Registration has to come before the request, which relies on it to reach a viewer.
    frmViewer::Register();
    QVERIFY(FileViewing::open(path));
    auto *viewer = qobject_cast<frmViewer *>(WindowRegistry::instance(QStringLiteral("frmViewer")));
    QVERIFY(viewer);
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->findChild<QPlainTextEdit *>(QStringLiteral("txtText"))->toPlainText(),
             QStringLiteral("Input line #2\n"));
    QCOMPARE(viewer->findChild<QLabel *>(QStringLiteral("labFilename"))->text(),
             QStringLiteral("import.txt"));
    QVERIFY(viewer->findChild<QPushButton *>(QStringLiteral("btnSave"))->isEnabled());
    QCOMPARE(viewer->findChild<QComboBox *>(QStringLiteral("popType"))->currentText(), category);
    // The registry's window is not a local object, so it is deleted by hand while the environment
    // and the prompter still exist.
    delete viewer;
    // The opener outlives this test, so it is cleared and the next row starts from a fresh
    // registration.
    FileViewing::setOpener({});
}

QTEST_MAIN(TestFrmViewer)
#include "tst_frmviewer.moc"
