/*
 * Drives the calculator window frmPSTools with simulated key presses and mouse clicks, first
 * standing alone and then as the drawer that frmPlaySlipWizard opens. Controls are found by object
 * name, so the strings here must match the names set on the widgets. The standalone tests build
 * their own window and rely on a default locale fixed once at the start. The drawer test is one
 * long sequence of opening, moving, hiding, closing and reopening, where the later steps start
 * from the state the earlier ones left.
 */
#include "core/GlobalModule.h"
#include "core/ui/WindowRegistry.h"
#include "playslips/ui/frmPSTools.h"
#include "playslips/ui/frmPlaySlipWizard.h"
#include "support/FindControl.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;

class TestFrmPSTools : public QObject
{
    Q_OBJECT

private:
    static QString text(QWidget &w, const QString &field) { return child<QLineEdit>(w, field)->text(); }
    // Selecting everything first makes the typed keys replace the old entry. With an empty string
    // no key is sent, so the old text stays and a caller that wants an empty field must clear it
    // itself.
    static void type(QWidget &w, const QString &field, const QString &typed)
    {
        auto *edit = child<QLineEdit>(w, field);
        edit->selectAll();
        QTest::keyClicks(edit, typed);
    }
    // Looks the control up as QAbstractButton, so the same helper serves the push buttons and the
    // tool buttons.
    static void click(QWidget &w, const QString &button)
    {
        QTest::mouseClick(child<QAbstractButton>(w, button), Qt::LeftButton);
    }

private Q_SLOTS:
    // Fixes the decimal point for entries such as "2.5" and results such as "25.400", whatever the
    // machine's own locale is.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Each calculator shows its result only when its button is pressed.
    void calculatorsShowResults()
    {
        frmPSTools w;
        // The window lives on the stack, so Qt must not delete it when it closes.
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.show();
        QCOMPARE(w.windowTitle(), u"Tools"_s);
        QCOMPARE(w.minimumSize(), QSize(770, 171));
        QCOMPARE(w.maximumSize(), QSize(770, 171));

        type(w, u"txtDC1"_s, u"2.5"_s);
        type(w, u"txtDC2"_s, u"4.125"_s);
        QCOMPARE(text(w, u"txtDC3"_s), QString());
        // The result is the second measure minus the first: 4.125 - 2.5 = 1.625.
        click(w, u"btnCalcDelta"_s);
        QCOMPARE(text(w, u"txtDC3"_s), u"1.625"_s);
        // The new entry would give 0.5, but the old result must stand until the button is pressed
        // again.
        type(w, u"txtDC2"_s, u"3"_s);
        QCOMPARE(text(w, u"txtDC3"_s), u"1.625"_s);

        // The sign covers the whole number and the fraction together: -(4 + 3/4) = -4.750, not -4
        // + 3/4 = -3.250.
        type(w, u"txtFtDC1"_s, u"-4 3/4"_s);
        click(w, u"btnConvert"_s);
        QCOMPARE(text(w, u"txtFtDC2"_s), u"-4.750"_s);

        auto *from = child<QComboBox>(w, u"popUnit1"_s);
        auto *to = child<QComboBox>(w, u"popUnit2"_s);
        const QStringList units{u"Inches"_s, u"Picas"_s, u"Points"_s, u"Millimeters"_s};
        for (QComboBox *list : {from, to}) {
            QStringList shown;
            for (int i = 0; i < list->count(); ++i)
                shown << list->itemText(i);
            QCOMPARE(shown, units);
        }
        QCOMPARE(from->currentText(), u"Inches"_s);
        QCOMPARE(to->currentText(), u"Millimeters"_s);
        // One inch is 25.4 mm, shown with three decimals.
        type(w, u"txtUC1"_s, u"1"_s);
        click(w, u"btnConvertUnit"_s);
        QCOMPARE(text(w, u"txtUC2"_s), u"25.400"_s);
        // A change of units alone must not recalculate either; 12 points make 1 pica once the
        // button is pressed.
        from->setCurrentText(u"Points"_s);
        to->setCurrentText(u"Picas"_s);
        QCOMPARE(text(w, u"txtUC2"_s), u"25.400"_s);
        type(w, u"txtUC1"_s, u"12"_s);
        click(w, u"btnConvertUnit"_s);
        QCOMPARE(text(w, u"txtUC2"_s), u"1.000"_s);

        // Three of the entries take at most eight typed characters; the first measure any number.
        type(w, u"txtDC1"_s, u"123456789012"_s);
        QCOMPARE(text(w, u"txtDC1"_s), u"123456789012"_s);
        for (const QString &field : {u"txtDC2"_s, u"txtFtDC1"_s, u"txtUC1"_s}) {
            type(w, field, u"1234567890"_s);
            QCOMPARE(text(w, field), u"12345678"_s);
        }
    }

    // An entry that is not a fraction is refused with the message and leaves the last decimal.
    void refusedFractionKeepsTheDecimal_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("whole number") << u"5"_s;
        QTest::newRow("zero denominator") << u"3/0"_s;
        QTest::newRow("empty") << QString();
    }
    void refusedFractionKeepsTheDecimal()
    {
        QFETCH(QString, entry);
        ScopedPrompter prompter;
        frmPSTools w;
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.show();
        // A good conversion comes first, so that there is a decimal (7/8 = 0.875) whose survival
        // can be checked after the refusal.
        type(w, u"txtFtDC1"_s, u"7/8"_s);
        click(w, u"btnConvert"_s);
        QCOMPARE(text(w, u"txtFtDC2"_s), u"0.875"_s);
        // Needed for the empty row: type() would send no keys, "7/8" would stay in the field and
        // the second conversion would succeed.
        child<QLineEdit>(w, u"txtFtDC1"_s)->clear();
        type(w, u"txtFtDC1"_s, entry);
        click(w, u"btnConvert"_s);
        // Comparing the whole list also proves that the accepted 7/8 raised no message.
        QCOMPARE(prompter->messages(),
                 QStringList{u"The number you entered does not appear to be a valid fraction.\n\n"
                             "Enter fractions as '8-1/3' or '4 3/4' or '7/8'"_s});
        QCOMPARE(text(w, u"txtFtDC2"_s), u"0.875"_s);
    }

    // Paste fills only its own field, Copy takes the result as shown (empty too), and Clear
    // empties its own section only.
    void clipboardAndClear()
    {
        frmPSTools w;
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.show();
        QClipboard *clipboard = QGuiApplication::clipboard();
        // The order matters: the position in this list is the number at the end of the paste
        // button's name, so bevPaste2 belongs to txtFtDC1.
        const QStringList pasteFields{u"txtDC1"_s, u"txtDC2"_s, u"txtFtDC1"_s, u"txtUC1"_s};
        for (int i = 0; i < pasteFields.size(); ++i) {
            auto *button = child<QToolButton>(w, u"bevPaste%1"_s.arg(i));
            QCOMPARE(button->toolTip(), u"Paste from clipboard"_s);
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
            QVERIFY(!button->icon().isNull());
            // The text differs on each pass, from "2 1/4" to "5 1/4", so a paste that lands in the
            // wrong field shows up.
            clipboard->setText(u"%1 1/4"_s.arg(i + 2));
            click(w, button->objectName());
            QCOMPARE(text(w, pasteFields.at(i)), u"%1 1/4"_s.arg(i + 2));
        }
        // Pasting does not calculate. The fraction field received "4 1/4" on the third pass, which
        // the button then turns into 4.250.
        QCOMPARE(text(w, u"txtFtDC2"_s), QString());
        click(w, u"btnConvert"_s);
        QCOMPARE(text(w, u"txtFtDC2"_s), u"4.250"_s);

        auto *copyDelta = child<QToolButton>(w, u"bevCopy0"_s);
        QCOMPARE(copyDelta->toolTip(), u"Copy to clipboard"_s);
        QVERIFY(!copyDelta->icon().isNull());
        click(w, u"bevCopy1"_s);
        QCOMPARE(clipboard->text(), u"4.250"_s);
        // No difference has been calculated yet, so the copied text is empty and must replace the
        // 4.250 still on the clipboard.
        click(w, u"bevCopy0"_s);
        QCOMPARE(clipboard->text(), QString());
        click(w, u"btnConvertUnit"_s); // "5 1/4" inches read as a number: not one, so 0
        click(w, u"bevCopy2"_s);
        QCOMPARE(clipboard->text(), u"0.000"_s);

        // Moves the unit away from its initial Inches, so that the checks after btnClearUC can
        // tell a kept choice from a reset one.
        child<QComboBox>(w, u"popUnit1"_s)->setCurrentText(u"Picas"_s);
        QCOMPARE(child<QPushButton>(w, u"btnClearFDC"_s)->toolTip(), u"Clear entries"_s);
        click(w, u"btnClearFDC"_s);
        QCOMPARE(text(w, u"txtFtDC1"_s), QString());
        QCOMPARE(text(w, u"txtFtDC2"_s), QString());
        QCOMPARE(text(w, u"txtDC1"_s), u"2 1/4"_s);
        QCOMPARE(text(w, u"txtUC2"_s), u"0.000"_s);
        click(w, u"btnClearUC"_s);
        QCOMPARE(text(w, u"txtUC1"_s), QString());
        QCOMPARE(text(w, u"txtUC2"_s), QString());
        QCOMPARE(child<QComboBox>(w, u"popUnit1"_s)->currentText(), u"Picas"_s);
        QCOMPARE(child<QComboBox>(w, u"popUnit2"_s)->currentText(), u"Millimeters"_s);
        click(w, u"btnClearDC"_s);
        for (const QString &field : {u"txtDC1"_s, u"txtDC2"_s, u"txtDC3"_s})
            QCOMPARE(text(w, field), QString());
    }

    // The wizard's tools button opens the drawer against the wizard's bottom edge, out of the
    // Window menu's way; it follows the wizard, keeps its texts while hidden, and closes with
    // the wizard, so the next wizard's tools start empty.
    void drawerOfTheWizard()
    {
        // These are declared before the wizard so that they outlive it, locals being destroyed in
        // reverse order.
        TempEnvironment env;
        FixtureDatabase fixture;
        ScopedPrompter prompter;
        const bool calibrated = GlobalModule::settings.Calibrated;
        GlobalModule::settings.Calibrated = true;
        // The setting is shared by the whole program. The guard puts it back even when a failing
        // check returns early from the test.
        const auto restore = qScopeGuard([&] { GlobalModule::settings.Calibrated = calibrated; });
        frmPSTools::Register();

        auto wizard = std::make_unique<frmPlaySlipWizard>();
        // The unique_ptr owns the wizard, and the test closes it and shows it again, so closing
        // must not delete it.
        wizard->setAttribute(Qt::WA_DeleteOnClose, false);
        wizard->move(40, 30);
        wizard->show();
        QVERIFY(QTest::qWaitForWindowExposed(wizard.get()));
        click(*wizard, u"bevTools"_s);
        // The QPointer turns null when the drawer is deleted, which is what the later checks wait
        // for.
        QPointer<QWidget> tools = WindowRegistry::instance(u"frmPSTools"_s);
        QVERIFY(tools && tools->isVisible());
        // The drawer is a child of the wizard and still a top-level window of its own, of the tool
        // type.
        QCOMPARE(tools->parentWidget(), wizard.get());
        QVERIFY(tools->isWindow());
        QCOMPARE(tools->windowType(), Qt::Tool);
        const QRect screen = wizard->screen()->availableGeometry();
        // Reads both frames afresh on each call, so it can be used again after a move; the screen
        // area is taken once.
        const auto attached = [&] {
            return tools->frameGeometry().topLeft() ==
                   DrawerWindow::attachedPosition(wizard->frameGeometry(), tools->frameGeometry().size(),
                                                  screen);
        };
        // QRect::bottom() is the last row inside the rectangle. A frame with top 30 and height 400
        // has its bottom at 429, so the drawer starts at 430.
        QCOMPARE(tools->frameGeometry().top(), wizard->frameGeometry().bottom() + 1);
        QVERIFY(attached());
        wizard->move(60, 20);
        // Polls, because the window system may report the move later.
        QTRY_VERIFY(attached());

        // The tools button hides the drawer on its next press and shows it again, texts kept.
        type(*tools, u"txtDC1"_s, u"3"_s);
        click(*wizard, u"bevTools"_s);
        QVERIFY(!tools->isVisible());
        click(*wizard, u"bevTools"_s);
        QVERIFY(tools->isVisible());
        // The same object must come back, which shows that the drawer was hidden and not closed
        // and rebuilt.
        QCOMPARE(WindowRegistry::instance(u"frmPSTools"_s), tools.data());
        QCOMPARE(text(*tools, u"txtDC1"_s), u"3"_s);

        // Closed from its own title bar, one press brings a drawer back.
        tools->close();
        // The deletion may wait for the event loop, so the check polls instead of looking once.
        QTRY_VERIFY(tools.isNull());
        // The button has to notice that its drawer is gone: a press that merely switched from
        // shown to hidden would bring nothing back.
        click(*wizard, u"bevTools"_s);
        tools = WindowRegistry::instance(u"frmPSTools"_s);
        QVERIFY(tools && tools->isVisible());

        wizard->close();
        QTRY_VERIFY(tools.isNull());
        // The same wizard object is shown again, so an empty first measure proves that the texts
        // went with the old drawer.
        wizard->show();
        click(*wizard, u"bevTools"_s);
        QWidget *fresh = WindowRegistry::instance(u"frmPSTools"_s);
        QVERIFY(fresh && fresh->isVisible());
        QCOMPARE(text(*fresh, u"txtDC1"_s), QString());
        QCOMPARE(prompter->unanswered(), 0);
    }
};

// Widgets need a full application object, which this macro creates before running the tests.
QTEST_MAIN(TestFrmPSTools)
#include "tst_frmpstools.moc"
