/*
 * Checks that the help page opened from each listed window or main tab contains the captions of
 * that widget's buttons. Each data row carries a function rather than a widget, so a window opens
 * only once the test has set up its temporary folders and scripted prompter. The widget it returns
 * is then used twice: helpText presses its help button and reads the page, while captions collects
 * the button texts. Captions that names cannot find in the page are reported together.
 */
#include "core/GlobalModule.h"
#include "main/Game.h"
#include "main/ui/frmEditSuggestions.h"
#include "main/ui/frmMain.h"
#include "main/ui/frmSetCalc.h"
#include "main/ui/frmSetRejectors.h"
#include "platform/Locations.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>

#include <functional>
#include <memory>

namespace {

// The text a reader sees of the page the window's help button opens, in one line.
QString helpText(QWidget *area)
{
    // Cleared first, so that a path left by an earlier row cannot pass for this widget's page;
    // with no help button found it stays empty and so does the result.
    GlobalModule::HelpFile.clear();
    const QList<QAbstractButton *> buttons = area->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons)
        if (button->objectName().startsWith(QLatin1String("bevHelp"))) {
            Q_EMIT button->clicked(false);
            break;
        }
    QFile file(GlobalModule::HelpFile);
    if (GlobalModule::HelpFile.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    // Rendering drops the tags, and simplified() joins wrapped lines, so a two-word caption broken
    // across lines in the HTML still matches.
    QTextDocument page;
    page.setHtml(QString::fromUtf8(file.readAll()));
    return page.toPlainText().simplified();
}

bool insideCalendar(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (qobject_cast<const QCalendarWidget *>(w))
            return true;
    return false;
}

// The caption as a whole, in its own case: "All" is not found in "all drawings".
bool names(const QString &text, const QString &caption)
{
    // Lookarounds instead of \b, because a caption may end in punctuation: after "Open..." a \b
    // would demand a letter right behind the last dot.
    const QRegularExpression whole(QStringLiteral("(?<!\\w)") + QRegularExpression::escape(caption) +
                                   QStringLiteral("(?!\\w)"));
    return text.contains(whole);
}

// The captions of every button of `area` (also those shown only at times), as the help names them; the
// calendar's own month and year buttons are the platform's.
QStringList captions(QWidget *area)
{
    QStringList texts;
    const QList<QAbstractButton *> buttons = area->findChildren<QAbstractButton *>();
    for (const QAbstractButton *button : buttons) {
        if (insideCalendar(button))
            continue;
        QString text = button->text();
        // Drops the mnemonic mark but keeps a literal ampersand: "&Open" gives "Open", and "Save
        // && Close" gives "Save & Close".
        text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        text = text.simplified();
        if (!text.isEmpty() && !texts.contains(text))
            texts << text;
    }
    return texts;
}

Game lotto()
{
    Game game;
    game.GameName = QStringLiteral("Lotto");
    game.GameNumbersDrawn = 6;
    game.GameNumbersPlayed = 6;
    game.GameMinNumber = 1;
    game.GameMaxNumber = 49;
    return game;
}

} // namespace

// Each window's help page names every button the window shows by the window's own caption.
class TestHelpPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pagesNameTheButtons_data()
    {
        QTest::addColumn<std::function<QWidget *()>>("open");
        const auto mainPage = [](int tab) {
            // The tab is captured by value, since the function runs after this loop has ended.
            return std::function<QWidget *()>([tab] { return frmMain::instance()->tabMain->widget(tab); });
        };
        for (int tab = 0; tab < 5; ++tab)
            QTest::newRow(qPrintable(frmMain::instance()->tabMain->tabText(tab))) << mainPage(tab);
        QTest::newRow("Edit Suggestions") << std::function<QWidget *()>(
            [] { return frmEditSuggestions::Open(nullptr, lotto(), {QStringLiteral("01-02-03-04-05-06")}); });
        QTest::newRow("Calculation Assertion Filters")
            << std::function<QWidget *()>([] { return frmSetCalc::Edit(nullptr, lotto()); });
        QTest::newRow("Set Rejectors")
            << std::function<QWidget *()>([] { return frmSetRejectors::Edit(nullptr, lotto()); });
    }
    void pagesNameTheButtons()
    {
        QFETCH(std::function<QWidget *()>, open);
        TempEnvironment env;
        ScopedPrompter prompter;
        Locations::setTestRoots(env.documents(), env.desktop(), TempEnvironment::shippedFolder());
        QWidget *area = open();
        const QString text = helpText(area);
        QVERIFY(!text.isEmpty());
        QStringList missing;
        for (const QString &caption : captions(area))
            if (!names(text, caption))
                missing << caption;
        // Closed before the check below, which leaves the function when it fails. Tab pages are
        // not windows and stay.
        if (area->isWindow() && area != frmMain::instance())
            area->close();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(" | "))));
    }
};

QTEST_MAIN(TestHelpPages)
#include "tst_helppages.moc"
