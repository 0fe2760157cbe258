/*
 * Builds the Boolean calculator window and connects its buttons. The two operand boxes, the range
 * lists and the operation list are read only when Calculate is pressed, and the window keeps no
 * copy of them. BooleanCalc does the computing and returns either an error to show or a text for
 * the results box, which Copy then puts on the clipboard.
 */
#include "tools/ui/calculators/frmBooleanCalc.h"

#include "core/ErrorReporting.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Prompt.h"
#include "tools/calculators/BooleanCalc.h"
#include "tools/ui/calculators/CalculatorWindowParts.h"
#include "tools/ui/random/RandomWindowParts.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

QPlainTextEdit *numberArea(QWidget *parent, const char *name)
{
    auto *area = new QPlainTextEdit(parent);
    area->setObjectName(QLatin1String(name));
    // Lets Tab move on to the next control instead of typing a tab character into the list.
    area->setTabChangesFocus(true);
    // Long lists wrap at the width of the box, so only vertical scrolling is needed; a bar that is
    // always present keeps the wrapping width constant.
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFixedSize(560, 100);
    return area;
}

} // namespace

frmBooleanCalc::frmBooleanCalc(QWidget *parent) : ToolWindow(parent)
{
    // Qt's default Tab order follows the order in which widgets are created, so creating them in
    // another order changes how the keyboard moves through the window.
    popLowest = RandomWindowParts::numberList(this, "popLowest", 0, 1, 0);
    popLowest->setToolTip(QStringLiteral("Select lowest value"));
    popHighest = RandomWindowParts::numberList(this, "popHighest", 1, 99, 51);
    popHighest->setToolTip(QStringLiteral("Select highest operator"));
    btnPaste1 = RandomWindowParts::button(this, QStringLiteral("btnPaste1"), QStringLiteral("Paste"),
                                          QStringLiteral("Paste from clipboard to Operator 1"));
    txtOp1 = numberArea(this, "txtOp1");
    btnPaste2 = RandomWindowParts::button(this, QStringLiteral("btnPaste2"), QStringLiteral("Paste"),
                                          QStringLiteral("Paste from clipboard to Operator 2"));
    txtOp2 = numberArea(this, "txtOp2");
    popOperation = new QComboBox(this);
    popOperation->setObjectName(QStringLiteral("popOperation"));
    // The same strings come back to BooleanCalc::Calculate as the chosen operation, so the list is
    // filled from BooleanCalc and not spelled out here.
    popOperation->addItems(BooleanCalc::Operations());
    btnCalculate =
        RandomWindowParts::button(this, QStringLiteral("btnCalculate"), QStringLiteral("Calculate"),
                                  QStringLiteral("Perform boolean operation"));
    txtResults = numberArea(this, "txtResults");
    btnCopy = RandomWindowParts::button(this, QStringLiteral("btnCopy"), QStringLiteral("Copy"),
                                        QStringLiteral("Copy results to clipboard"));
    auto *help = RandomWindowParts::helpButton(
        this, QStringLiteral("06-Utilities/01-Calculators/01-Boolean Calculator.html"));

    // The rows are created without a parent; adding them to the window's main layout below is what
    // gives them an owner.
    auto *range = new QHBoxLayout;
    range->addWidget(CalculatorWindowParts::label(this, "Label5", QStringLiteral("Lowest Number:")));
    range->addWidget(popLowest);
    range->addStretch(1);
    range->addWidget(CalculatorWindowParts::label(this, "Label6", QStringLiteral("Highest Number:")));
    range->addWidget(popHighest);
    range->addStretch(1);
    // Makes the row above an operand box: caption on the left, its Paste button pushed to the
    // right edge by the stretch. The caller must add the returned row to a layout.
    auto heading = [this](const char *name, const QString &text, QPushButton *paste) {
        auto *row = new QHBoxLayout;
        row->addWidget(CalculatorWindowParts::label(this, name, text));
        row->addStretch(1);
        row->addWidget(paste);
        return row;
    };
    auto *results = new QHBoxLayout;
    results->addWidget(CalculatorWindowParts::label(this, "Label4", QStringLiteral("Results:")));
    results->addStretch(1);
    results->addWidget(CalculatorWindowParts::label(this, "Label3", QStringLiteral("Boolean Operation:")));
    results->addWidget(popOperation);
    results->addStretch(1);
    results->addWidget(btnCalculate);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btnCopy);
    bottom->addStretch(1);
    bottom->addWidget(help);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(range);
    layout->addLayout(heading("Label1", QStringLiteral("Operator 1:"), btnPaste1));
    layout->addWidget(txtOp1);
    layout->addLayout(heading("Label2", QStringLiteral("Operator 2:"), btnPaste2));
    layout->addWidget(txtOp2);
    layout->addLayout(results);
    layout->addWidget(txtResults);
    layout->addLayout(bottom);
    // Called once the main layout exists, because the fixed size is set on that layout. The last
    // argument leaves out the minimise button.
    CalculatorWindowParts::setUpWindow(this, QStringLiteral("frmBooleanCalc"),
                                       QStringLiteral("Boolean Calculator"), false);

    connect(btnCalculate, &QPushButton::clicked, this, &frmBooleanCalc::btnCalculate_Action);
    connect(btnCopy, &QPushButton::clicked, this, &frmBooleanCalc::btnCopy_Action);
    // Replaces the whole operand and does not insert at the cursor; a clipboard without text
    // therefore empties the box.
    connect(btnPaste1, &QPushButton::clicked, this, [this] {
        GlobalModule::Trap("179", [&] { txtOp1->setPlainText(QGuiApplication::clipboard()->text()); });
    });
    connect(btnPaste2, &QPushButton::clicked, this, [this] {
        GlobalModule::Trap("17A", [&] { txtOp2->setPlainText(QGuiApplication::clipboard()->text()); });
    });
}

void frmBooleanCalc::Register()
{
    // Only the factory is stored here; a window is created when the factory is called.
    WindowRegistry::registerWindow(QStringLiteral("frmBooleanCalc"), [] { return new frmBooleanCalc; });
}

void frmBooleanCalc::btnCalculate_Action()
{
    GlobalModule::Trap("08A", [&] {
        // Cleared first, so that after an error no result of an earlier calculation remains beside
        // the new operands.
        txtResults->clear();
        const BooleanCalc::Result result = BooleanCalc::Calculate(
            txtOp1->toPlainText(), txtOp2->toPlainText(), RandomWindowParts::chosenNumber(popLowest),
            RandomWindowParts::chosenNumber(popHighest), popOperation->currentText());
        // The return leaves only the lambda, with the results box still empty.
        if (!result.error.isEmpty()) {
            Prompt::message(result.error);
            return;
        }
        txtResults->setPlainText(result.text);
    });
}

void frmBooleanCalc::btnCopy_Action()
{
    GlobalModule::Trap("08B", [&] {
        // Takes the full contents of the box, whatever part is selected, and replaces what the
        // clipboard held.
        QGuiApplication::clipboard()->setText(txtResults->toPlainText());
        GlobalModule::DisplayMinorMsg(
            QStringLiteral("The results have been copied to the system clipboard."));
    });
}
