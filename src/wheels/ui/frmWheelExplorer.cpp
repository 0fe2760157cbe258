/*
 * Builds a window that shows one wheel file and fills it by three routes. The Select button of the
 * Location tab asks for a file, the one of the Description tab works out a file name from five
 * lists, and a drop on the text hands over a path; the three meet in ReadFile, which checks the
 * file before it touches a label. The two radio buttons hold the folder choice that both Select
 * buttons read through documentsChosen. The constructor makes the widgets first and calls
 * Event_Open last, because that step fills in folder tips and the ticket counts.
 */
#include "wheels/ui/frmWheelExplorer.h"

#include "core/ErrorReporting.h"
#include "core/FileTypes.h"
#include "core/LongLines.h"
#include "core/WheelNames.h"
#include "core/ui/CloseItem.h"
#include "core/ui/TypedListEntry.h"
#include "core/ui/WindowRegistry.h"
#include "info/ui/TextFileDrop.h"
#include "platform/NumberFormat.h"
#include "platform/Prompt.h"
#include "wheels/ExploredWheel.h"
#include "wheels/WheelLibrary.h"
#include "wheels/ui/WheelWindowParts.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace WheelWindowParts;

void frmWheelExplorer::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmWheelExplorer"), [] { return new frmWheelExplorer; });
}

frmWheelExplorer::frmWheelExplorer(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(QStringLiteral("frmWheelExplorer"));
    setWindowTitle(QStringLiteral("Wheel Explorer"));
    // CustomizeWindowHint drops the default title bar set, so the window has just the parts named
    // here: a title, close and minimize, but no maximize.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setMinimumSize(377, 480);
    resize(460, 480);

    TabPanel1 = new QTabWidget(this);
    TabPanel1->setObjectName(QStringLiteral("TabPanel1"));
    auto *location = new QWidget;
    radLoc[0] = new QRadioButton(QStringLiteral("Documents"), location);
    radLoc[1] = new QRadioButton(QStringLiteral("Program"), location);
    for (QRadioButton *r : radLoc)
        r->setObjectName(QStringLiteral("radLoc"));
    // Radio buttons with the same parent exclude each other, so checking one here means exactly
    // one is checked from the start, and documentsChosen needs to look at radLoc[0] alone.
    radLoc[1]->setChecked(true);
    btnSelect = button(location, "btnSelect", QStringLiteral("Select"), QString());
    auto *locationLayout = new QHBoxLayout(location);
    locationLayout->addWidget(radLoc[0]);
    locationLayout->addWidget(radLoc[1]);
    locationLayout->addStretch();
    locationLayout->addWidget(btnSelect);
    TabPanel1->addTab(location, QStringLiteral("Location"));

    auto *description = new QWidget;
    // The list starts empty; Event_Open puts the counts in at the end of the constructor.
    comN = popup(description, "comN", {});
    TypedListEntry::makeEditable(comN);
    const QStringList guarantees = numberRows(2, 8);
    popT1 = popup(description, "popT1", guarantees);
    popT2 = popup(description, "popT2", guarantees);
    popV = popup(description, "popV", numberRows(3, 25));
    // setCurrentText on a list that cannot be typed into selects the matching row and does nothing
    // when there is none, so "4" has to stay among the rows given above.
    popV->setCurrentText(QStringLiteral("4"));
    // Mind the letters: popK holds the numbers played and popV the numbers drawn, while below labV
    // shows the pool size and labK the numbers drawn.
    popK = popup(description, "popK", numberRows(3, 25));
    btnSel = button(description, "btnSel", QStringLiteral("Select"), QString());
    auto *sentence = new QGridLayout(description);
    // Each line of the sentence is a box of its own in one grid column, with a stretch at its end,
    // so the widgets keep to the left and the lines do not force their widths on each other.
    auto row = [&](int r, std::initializer_list<QWidget *> widgets) {
        auto *line = new QHBoxLayout;
        for (QWidget *w : widgets)
            line->addWidget(w);
        line->addStretch();
        sentence->addLayout(line, r, 0);
    };
    // The three rows read as one sentence, for example "20 wheeled suggestions (3 numbers / match
    // if 4 / 5 numbers drawn) for / 10 numbers played", where 20 is comN, 3 is popT1, 4 is popT2,
    // 5 is popV and 10 is popK.
    row(0, {comN, label(description, "", QStringLiteral("wheeled suggestions (")), popT1,
            label(description, "", QStringLiteral("numbers"))});
    row(1, {label(description, "", QStringLiteral("match if")), popT2,
            label(description, "", QStringLiteral("/")), popV,
            label(description, "", QStringLiteral("numbers drawn) for"))});
    row(2, {popK, label(description, "", QStringLiteral("numbers played")), btnSel});
    comN->setMinimumWidth(70);
    TabPanel1->addTab(description, QStringLiteral("Description"));

    txtData = new QTextEdit(this);
    txtData->setObjectName(QStringLiteral("txtData"));
    txtData->setToolTip(QStringLiteral("Drag and drop wheel here"));
    txtData->setAcceptRichText(false);
    // Tab moves on to the next widget instead of typing a tab character into the ticket text.
    txtData->setTabChangesFocus(true);
    txtData->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtData->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A ticket's numbers are TAB-separated: stops two digits and a gap apart keep a ticket on
    // one line (the default 80 pixels put the sixth number of a ticket on a line of its own).
    txtData->setTabStopDistance(txtData->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    // A dropped file takes the same way as a chosen one, so it meets the same checks in ReadFile.
    AcceptFileDrops(txtData, QStringLiteral("wheel"), [this](const QString &path) { ReadFile(path); });

    // Makes a label that reads "-" until ReadFile first succeeds.
    auto value = [this](const char *name, const QString &tip) {
        QLabel *l = label(this, name, QStringLiteral("-"));
        l->setToolTip(tip);
        return l;
    };
    labFilename = value("labFilename", QString());
    labDesc = value("labDesc", QString());
    labDesc->setWordWrap(true);
    labRows = value("labRows", QString());
    labCols = value("labCols", QString());
    labV = value("labV", QStringLiteral("Wheel pool size"));
    labK = value("labK", QStringLiteral("Numbers drawn"));
    labT = value("labT", QStringLiteral("Guarantee"));
    bevHelp = helpButton(this, QStringLiteral("06-Utilities/09-Wheels/11-Wheel Explorer.html"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TabPanel1);
    layout->addWidget(txtData, 1);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(label(this, "", QStringLiteral("Filename:")));
    fileRow->addWidget(labFilename, 1);
    layout->addLayout(fileRow);
    layout->addWidget(label(this, "", QStringLiteral("Description:")));
    layout->addWidget(labDesc);
    auto *numbersRow = new QHBoxLayout;
    // The pairs copy the label pointers, so the labels must be made before this loop. The captions
    // decay to const char *, which gives the pairs one type although the texts differ in length.
    for (auto [caption, shown] : {std::pair{"Rows:", labRows}, std::pair{"Columns:", labCols},
                                  std::pair{"v =", labV}, std::pair{"k =", labK}, std::pair{"t =", labT}}) {
        numbersRow->addWidget(label(this, "", QString::fromLatin1(caption)));
        numbersRow->addWidget(shown);
        numbersRow->addSpacing(10);
    }
    numbersRow->addStretch();
    numbersRow->addWidget(bevHelp);
    layout->addLayout(numbersRow);

    connect(btnSelect, &QPushButton::clicked, this, &frmWheelExplorer::btnSelect_Action);
    connect(btnSel, &QPushButton::clicked, this, &frmWheelExplorer::btnSel_Action);
    BindCloseItem(this);
    // Must come after the radio buttons and comN exist, since it works on them.
    Event_Open();
}

void frmWheelExplorer::Event_Open()
{
    GlobalModule::Trap(
        "1A4",
        [&] {
            radLoc[0]->setToolTip(QDir::toNativeSeparators(GlobalModule::UserWheelFolder()));
            radLoc[1]->setToolTip(QDir::toNativeSeparators(GlobalModule::ProgramWheelFolder()));
            // Clearing first keeps the rows from doubling should this run again.
            comN->clear();
            comN->addItems(numberRows(3, 100));
            comN->setCurrentIndex(0);
        },
        false);
}

bool frmWheelExplorer::documentsChosen() const
{
    return radLoc[0]->isChecked();
}

// The chosen folder is just where the dialog starts. A cancelled dialog yields no path, and the
// wheel on show stays.
void frmWheelExplorer::btnSelect_Action()
{
    GlobalModule::Trap("36B", [&] {
        FileRequest request;
        request.title = QStringLiteral("Choose Wheel");
        request.prompt = QStringLiteral("Choose Wheel to Explore");
        request.actionCaption = QStringLiteral("Explore");
        request.initialFolder =
            documentsChosen() ? GlobalModule::UserWheelFolder() : GlobalModule::ProgramWheelFolder();
        request.filters = {FileTypes::filter(QStringLiteral("wheel"))};
        if (const std::optional<QString> path = Prompt::get().openFile(request))
            ReadFile(*path);
    });
}

void frmWheelExplorer::btnSel_Action()
{
    GlobalModule::Trap("1A3", [&] {
        // The arguments go by meaning, not by the order on screen: numbers played, numbers drawn,
        // tickets, then the two guarantee numbers. Swapping any two would look for a different
        // wheel.
        const QString name = GlobalModule::WHEELS_GenFilename(
            wholeNumber(popK->currentText()), wholeNumber(popV->currentText()),
            wholeNumber(comN->currentText()), wholeNumber(popT1->currentText()),
            wholeNumber(popT2->currentText()));
        const QString path =
            documentsChosen() ? GlobalModule::UserWheelPath(name) : GlobalModule::WHEELS_GetPath(name);
        // An empty path and a path without a file get the same answer, and ReadFile is not
        // reached.
        if (path.isEmpty() || !QFileInfo::exists(path)) {
            Prompt::message(QStringLiteral("This wheel does not exist."));
            return;
        }
        ReadFile(path);
    });
}

// Runs its checks in order of cost: the file name, then reading the lines, then their length. Each
// failure shows a message and returns before the first label is set, so a refused file leaves the
// earlier wheel on show whole and never mixes two wheels.
void frmWheelExplorer::ReadFile(const QString &path)
{
    if (path.isEmpty())
        return;
    GlobalModule::Trap("1A5", [&] {
        const QFileInfo file(path);
        if (!ExploredWheel::IsWheelFile(file.fileName())) {
            Prompt::message(QStringLiteral("That does not appear to be a wheel file."));
            return;
        }
        // FromName is given the bare file name, so the text needs the second call, readLines, with
        // the full path.
        ExploredWheel wheel = ExploredWheel::FromName(file.fileName());
        // An empty string means the read went well; otherwise the string is the message to show.
        if (const QString error = wheel.readLines(path); !error.isEmpty()) {
            Prompt::message(error);
            return;
        }
        // A wheel has one short line a ticket: a line too long to lay out at once is no wheel's.
        if (const QString refusal = LongLines::Refusal(wheel.text); !refusal.isEmpty()) {
            Prompt::message(refusal);
            return;
        }
        labFilename->setText(wheel.name);
        // The label has room for the name alone, so the full path goes into its tip.
        labFilename->setToolTip(QDir::toNativeSeparators(file.absoluteFilePath()));
        labDesc->setText(QLatin1Char('"') + wheel.description + QLatin1Char('"'));
        labV->setText(wheel.v);
        labT->setText(wheel.t);
        labK->setText(wheel.k);
        txtData->setPlainText(wheel.text);
        labRows->setText(Format(wheel.rows, u"###,###0"));
        labCols->setText(QString::number(wheel.columns));
    });
}
