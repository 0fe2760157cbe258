/*
 * Builds the window that turns the user's choice of range, subset and packets into a scrambled
 * list, and hands that list to the clipboard or the printer. Generate gathers the controls into
 * one Scrambler::Options, and Scrambler::Generate gives back either a text or a message. The text
 * area is the only store of a result: copying, clearing and printing work on what stands there,
 * not on a list kept aside. Two handlers keep controls in step with each other, one for the packet
 * settings and one for the subset sizes that follow the range.
 */
#include "tools/ui/random/frmScrambler.h"

#include "core/ErrorReporting.h"
#include "core/NumberLists.h"
#include "core/ui/WindowRegistry.h"
#include "info/FilePrintout.h"
#include "platform/Clock.h"
#include "platform/PageLayer.h"
#include "platform/Prompt.h"
#include "tools/Scrambler.h"
#include "tools/ui/random/RandomWindowParts.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using RandomWindowParts::chosenNumber;
using RandomWindowParts::numberList;

// The controls are made first, then laid out, and the signals are connected last. Filling the
// lists therefore runs no handler, and UpdateSubset first runs when the user or other code changes
// an end of the range.
frmScrambler::frmScrambler(QWidget *parent) : ToolWindow(parent)
{
    RandomWindowParts::setUpWindow(this, QStringLiteral("frmScrambler"), QStringLiteral("Scrambler"));
    auto *StaticText1 = new QLabel(QStringLiteral("Scramble Numbers from:"), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    popStart = numberList(this, "popStart", 0, 99, 1);
    auto *StaticText2 = new QLabel(QStringLiteral("to"), this);
    StaticText2->setObjectName(QStringLiteral("StaticText2"));
    popEnd = numberList(this, "popEnd", 1, 99, 48);
    chkSubset = new QCheckBox(QStringLiteral("Use Subset of Size:"), this);
    chkSubset->setObjectName(QStringLiteral("chkSubset"));
    popSubset = numberList(this, "popSubset", 1, 48, 1);
    // Matches the check box, which starts unchecked; from here on its clicked handler below
    // decides.
    popSubset->setEnabled(false);
    chkZeroPad = new QCheckBox(QStringLiteral("Zero-Pad"), this);
    chkZeroPad->setObjectName(QStringLiteral("chkZeroPad"));
    chkZeroPad->setToolTip(QStringLiteral("Left pad with zeros"));

    GroupBox1 = new QGroupBox(QStringLiteral("Packets"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    chkPackets = new QCheckBox(QStringLiteral("Use Packets of Size:"), GroupBox1);
    chkPackets->setObjectName(QStringLiteral("chkPackets"));
    popPacketSize = numberList(GroupBox1, "popPacketSize", 2, 25, 6);
    labCBN = new QLabel(QStringLiteral("Character Between Numbers:"), GroupBox1);
    labCBN->setObjectName(QStringLiteral("labCBN"));
    popSeparator = new QComboBox(GroupBox1);
    popSeparator->setObjectName(QStringLiteral("popSeparator"));
    popSeparator->addItems(GlobalModule::SeparatorLabels(16));
    // The row's position, not its label, is what btnGenerate_Action passes to GetSeparator, so the
    // labels must stay in the order that function counts in.
    popSeparator->setCurrentIndex(4);
    chkSort = new QCheckBox(QStringLiteral("Sort"), GroupBox1);
    chkSort->setObjectName(QStringLiteral("chkSort"));
    chkSort->setToolTip(QStringLiteral("Sort packets"));
    auto *packets = new QGridLayout(GroupBox1);
    packets->addWidget(chkPackets, 0, 0);
    packets->addWidget(popPacketSize, 0, 1);
    packets->addWidget(labCBN, 1, 0);
    packets->addWidget(popSeparator, 1, 1);
    packets->addWidget(chkSort, 2, 0);
    // Called by hand once to bring the packet controls in line with the unchecked box. It touches
    // popPacketSize, labCBN, popSeparator and chkSort, so it has to come after all four are made.
    chkPackets_Action();

    btnGenerate = RandomWindowParts::button(this, QStringLiteral("btnGenerate"), QStringLiteral("Generate"),
                                            QStringLiteral("Start scrambling"));
    txtResults = new QPlainTextEdit(this);
    txtResults->setObjectName(QStringLiteral("txtResults"));
    txtResults->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtResults->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    btnCopy = RandomWindowParts::button(this, QStringLiteral("btnCopy"), QStringLiteral("Copy"),
                                        QStringLiteral("Copy results to clipboard"));
    btnClear = RandomWindowParts::button(this, QStringLiteral("btnClear"), QStringLiteral("Clear"),
                                         QStringLiteral("Clear results"));
    btnPrint = RandomWindowParts::button(this, QStringLiteral("btnPrint"), QStringLiteral("Print"),
                                         QStringLiteral("Print results"));
    bevHelp = RandomWindowParts::helpButton(
        this, QStringLiteral("06-Utilities/08-Random Utilities/03-Scrambler.html"));

    auto *range = new QHBoxLayout;
    range->addWidget(StaticText1);
    range->addWidget(popStart);
    range->addWidget(StaticText2);
    range->addWidget(popEnd);
    range->addStretch(1);
    auto *subset = new QHBoxLayout;
    subset->addWidget(chkSubset);
    subset->addWidget(popSubset);
    subset->addSpacing(16);
    subset->addWidget(chkZeroPad);
    subset->addStretch(1);
    auto *generate = new QHBoxLayout;
    generate->addWidget(btnGenerate);
    generate->addStretch(1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {btnCopy, btnClear, btnPrint})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(bevHelp);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(range);
    layout->addLayout(subset);
    layout->addWidget(GroupBox1);
    layout->addLayout(generate);
    // The only stretch in this column, so added window height goes to the results.
    layout->addWidget(txtResults, 1);
    layout->addLayout(buttons);
    resize(400, 500);
    setMinimumSize(400, 500);

    connect(btnGenerate, &QPushButton::clicked, this, &frmScrambler::btnGenerate_Action);
    connect(btnCopy, &QPushButton::clicked, this, &frmScrambler::btnCopy_Action);
    connect(btnClear, &QPushButton::clicked, txtResults, &QPlainTextEdit::clear);
    connect(btnPrint, &QPushButton::clicked, this, &frmScrambler::btnPrint_Action);
    connect(chkPackets, &QCheckBox::clicked, this, &frmScrambler::chkPackets_Action);
    // The clicked signal comes from the user's clicks, not from setChecked(), so code that sets
    // chkSubset or chkPackets must also update the controls that depend on it.
    connect(chkSubset, &QCheckBox::clicked, this, [this] { popSubset->setEnabled(chkSubset->isChecked()); });
    // Unlike clicked, currentIndexChanged also fires when code changes the row, so the subset
    // sizes follow the range either way.
    connect(popStart, &QComboBox::currentIndexChanged, this, &frmScrambler::UpdateSubset);
    connect(popEnd, &QComboBox::currentIndexChanged, this, &frmScrambler::UpdateSubset);
}

void frmScrambler::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmScrambler"), [] { return new frmScrambler; });
}

// Every setting is read at the moment of the click, those of disabled controls too. The subset and
// packets flags travel with their sizes, so Scrambler::Generate is told which of them the user
// switched on. The same m_shuffler serves each run of this window.
void frmScrambler::btnGenerate_Action()
{
    GlobalModule::Trap("2F6", [&] {
        Scrambler::Options options;
        options.start = chosenNumber(popStart);
        options.end = chosenNumber(popEnd);
        options.subset = chkSubset->isChecked();
        options.subsetSize = chosenNumber(popSubset);
        options.zeroPad = chkZeroPad->isChecked();
        options.packets = chkPackets->isChecked();
        options.packetSize = chosenNumber(popPacketSize);
        options.separator = GlobalModule::GetSeparator(popSeparator->currentIndex());
        options.sort = chkSort->isChecked();
        QString message;
        const QString results = Scrambler::Generate(options, m_shuffler, &message);
        // A message means there is no result to show. The return leaves only the lambda, and the
        // text area keeps what it held before.
        if (!message.isEmpty()) {
            Prompt::message(message);
            return;
        }
        txtResults->setPlainText(results);
    });
}

// The text area is not read-only, so the clipboard gets the text as it stands, with whatever the
// user has typed into it since the last run.
void frmScrambler::btnCopy_Action()
{
    GlobalModule::Trap("340", [&] {
        QGuiApplication::clipboard()->setText(txtResults->toPlainText());
        GlobalModule::DisplayMinorMsg(
            QStringLiteral("The scrambled numbers have been copied to the system clipboard."));
    });
}

// Prints the text area as it stands, edits included, just as copying does.
void frmScrambler::btnPrint_Action()
{
    GlobalModule::Trap("2F7", [&] {
        PageLayer page;
        FilePrintout::Print(page, QString(), txtResults->toPlainText(), Clock::now(),
                            PageLayer::PageSetup::Ask);
    });
}

// The check box itself is left out of the list, since disabling it would leave no way to switch
// packets on again. Disabling the others keeps their choices for the next time.
void frmScrambler::chkPackets_Action()
{
    GlobalModule::Trap("341", [&] {
        const bool on = chkPackets->isChecked();
        // The type is spelled out because the four pointers are of different classes, from which
        // no common element type could be deduced.
        for (QWidget *w : std::initializer_list<QWidget *>{popPacketSize, labCBN, popSeparator, chkSort})
            w->setEnabled(on);
    });
}

// Rebuilds the subset sizes for the new range. A size chosen earlier is not kept: the last row is
// selected after each change of either end. The list is refilled even while chkSubset is off, so
// it already fits when the box is checked.
void frmScrambler::UpdateSubset()
{
    GlobalModule::Trap("342", [&] {
        // addItems() appends, so the rows of the former range have to go first.
        popSubset->clear();
        popSubset->addItems(Scrambler::SubsetRows(chosenNumber(popStart), chosenNumber(popEnd)));
        // With no rows this is -1, which Qt takes as no selection.
        popSubset->setCurrentIndex(popSubset->count() - 1);
    });
}
