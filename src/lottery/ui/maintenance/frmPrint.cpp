/*
 * Prints one lottery's drawings between two dates. Choosing a lottery loads its definition, keeps
 * name, table and count of numbers drawn in GameName, Table and NumDwn, and sets the dates to the
 * range of its drawings; the other controls are enabled once this has succeeded. The Print button
 * then builds a request from these members and the controls, reads the lines and lays them out on
 * a page. Printing relies on the members of the last selection and does not load the definition
 * again.
 */
#include "lottery/ui/maintenance/frmPrint.h"

#include "core/ErrorReporting.h"
#include "core/LotteryLists.h"
#include "core/ui/DateControl.h"
#include "core/ui/LotteryPickers.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/WindowRegistry.h"
#include "lottery/HistoryPrintout.h"
#include "lottery/LotteryMaintenance.h"
#include "lottery/LotterySettings.h"
#include "platform/Clock.h"
#include "platform/PageLayer.h"
#include "platform/Prompt.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Maps a row of popDateFormat to its date form. The cases follow the order in which the
// constructor adds the entries, so the two have to change together.
HistoryPrintout::DateForm formOf(int row)
{
    switch (row) {
    case 0:
        return HistoryPrintout::DateForm::Long;
    case 1:
        return HistoryPrintout::DateForm::Short;
    case 3:
        return HistoryPrintout::DateForm::Sql;
    // Row 2, the one preselected, and also -1, which Qt gives when no row is selected.
    default:
        return HistoryPrintout::DateForm::Abbreviated;
    }
}

} // namespace

frmPrint::frmPrint(QWidget *parent)
    : MaintenanceWindow(QStringLiteral("frmPrint"), QStringLiteral("Print Lottery Drawing History"), QSize(408, 276),
                        QStringLiteral("04-Lottery Data/06-Print Lottery Drawing History.html"), parent)
{
    StaticText1 = label("StaticText1", QStringLiteral("Select Lottery:"), QRect(14, 14, 130, 24));
    popSelectLottery = new popSelAllLottery(this);
    popSelectLottery->setObjectName(QStringLiteral("popSelectLottery"));
    popSelectLottery->setToolTip(QStringLiteral("Select lottery"));
    popSelectLottery->setGeometry(150, 14, 244, 24);

    const auto dateField = [this](const char *name, const QDate &date, const QString &tip, int y) {
        auto *field = new DateControl(date, this);
        field->setObjectName(QString::fromLatin1(name));
        field->setToolTip(tip);
        field->setCalendarPopup(true);
        field->setGeometry(150, y, 130, 24);
        return field;
    };
    labStartCaption = label("labStartCaption", QStringLiteral("Print Records From:"), QRect(14, 48, 130, 24));
    // Both starting dates are replaced by popSelectLottery_Change before the fields are first
    // enabled, so neither reaches a printout.
    dateStart = dateField("dateStart", QDate(2000, 10, 2), QStringLiteral("Select starting date"), 48);
    labEndCaption = label("labEndCaption", QStringLiteral("To:"), QRect(14, 80, 130, 24));
    dateEnd = dateField("dateEnd", QDate(2005, 8, 10), QStringLiteral("Select ending date"), 80);

    labDateFormatCaption = label("labDateFormatCaption", QStringLiteral("Date Format:"), QRect(14, 112, 130, 24));
    popDateFormat = new QComboBox(this);
    popDateFormat->setObjectName(QStringLiteral("popDateFormat"));
    popDateFormat->setToolTip(QStringLiteral("Select date format"));
    popDateFormat->addItems({QStringLiteral("Long Date"), QStringLiteral("Short Date"),
                             QStringLiteral("Abbreviated Date"), QStringLiteral("SQL Date")});
    popDateFormat->setCurrentIndex(2);
    popDateFormat->setGeometry(150, 112, 180, 24);

    labExample = label("labExample", QString(), QRect(14, 142, 380, 22));
    labExample->setAlignment(Qt::AlignCenter);
    QFont italic = labExample->font();
    italic.setItalic(true);
    labExample->setFont(italic);

    groupOrder = new QGroupBox(QStringLiteral("Order"), this);
    groupOrder->setObjectName(QStringLiteral("groupOrder"));
    groupOrder->setGeometry(14, 168, 380, 54);
    // Radio buttons with the same parent exclude each other in Qt, so checking one clears the
    // other. btnPrint_Action can therefore read radAscending[1] alone to learn the order.
    radAscending[0] = new QRadioButton(QStringLiteral("Ascending"), groupOrder);
    radAscending[0]->setToolTip(QStringLiteral("Low to high"));
    radAscending[0]->setGeometry(20, 22, 160, 24);
    radAscending[0]->setChecked(true);
    radAscending[1] = new QRadioButton(QStringLiteral("Descending"), groupOrder);
    radAscending[1]->setToolTip(QStringLiteral("High to low"));
    radAscending[1]->setGeometry(200, 22, 160, 24);
    for (int i = 0; i < 2; ++i)
        radAscending[i]->setObjectName(QStringLiteral("radAscending%1").arg(i));

    btnPrint = button("btnPrint", QStringLiteral("Print"), QStringLiteral("Print History"), QRect(150, 236, 90, 26));
    placeBottomRow(236, 250);

    connect(popSelectLottery, &QComboBox::currentIndexChanged, this, &frmPrint::popSelectLottery_Change);
    connect(popDateFormat, &QComboBox::currentIndexChanged, this, &frmPrint::popDateFormat_Change);
    connect(btnPrint, &QPushButton::clicked, this, &frmPrint::btnPrint_Action);
    AbleElements(false);
    // The preselected format was set before popDateFormat was connected, so its change handler has
    // not run and the example has to be filled in here.
    ShowDateFormatExample();
}

void frmPrint::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmPrint"), [] { return new frmPrint; });
}

void frmPrint::AbleElements(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{dateStart, dateEnd, labDateFormatCaption, popDateFormat,
                                                        labExample, btnPrint, labStartCaption, labEndCaption,
                                                        groupOrder, radAscending[0], radAscending[1]})
        w->setEnabled(enabled);
}

void frmPrint::ShowDateFormatExample()
{
    GlobalModule::Trap("106", [&] {
        // The date is fixed, so the example changes with the chosen form alone. It uses the same
        // formOf mapping as the printout.
        labExample->setText(QStringLiteral("Example: ") +
                            HistoryPrintout::FormatDate(QDate(1999, 8, 2), formOf(popDateFormat->currentIndex())));
    });
}

void frmPrint::popDateFormat_Change()
{
    ShowDateFormatExample();
}

void frmPrint::popSelectLottery_Change()
{
    GlobalModule::Trap(
        "2E0",
        [&] {
            if (popSelectLottery->currentText() == GlobalModule::LotteryPlaceholder()) {
                AbleElements(false);
                return;
            }
            GameName = popSelectLottery->currentText();
            const LotteryRow::Found stored = LotterySettings::Load(GameName);
            // A failed load clears both members, so nothing of the previously chosen lottery stays
            // behind in them.
            Table = stored ? stored.row.table : QString();
            NumDwn = stored ? stored.row.numbersDrawn : 0;
            QString error;
            const auto range = stored ? LotteryMaintenance::DrawingRange(Table, &error) : std::nullopt;
            // Checked before the empty case: a failed load or read also comes without a range and
            // would otherwise be reported as an empty lottery. The message comes from `stored`
            // when the definition failed to load, and from `error` when reading the range did.
            if (!stored || !error.isEmpty()) {
                AbleElements(false);
                Prompt::message(stored ? error : stored.message(GameName));
                return;
            }
            if (!range) {
                Prompt::beep();
                Prompt::message(QStringLiteral("This lottery is empty."));
                AbleElements(false);
                return;
            }
            // Starts with both ends of the lottery's range, so printing without touching the dates
            // covers its whole history.
            dateStart->setDate(range->first);
            dateEnd->setDate(range->second);
            AbleElements(true);
        },
        false);
}

void frmPrint::btnPrint_Action()
{
    GlobalModule::Trap("112", [&] {
        // Taken before the reading and the page setup dialog, so the time handed to the printout
        // is that of the click, however long the user spends in the dialog.
        const QDateTime stamp = Clock::now();
        HistoryPrintout::Request request;
        request.table = Table;
        request.numbersDrawn = NumDwn;
        request.start = dateStart->date();
        request.end = dateEnd->date();
        request.descending = radAscending[1]->isChecked();
        request.form = formOf(popDateFormat->currentIndex());
        QString error;
        std::optional<QList<HistoryPrintout::Line>> lines;
        {
            // The inner block ends the wait cursor's life right after reading, before a message or
            // the page setup dialog needs the user.
            const WaitCursor wait;
            lines = HistoryPrintout::Read(request, &error);
        }
        // Tests whether there is a result, not whether it holds lines: a date range without
        // drawings gives an empty list and still goes on to the printer.
        if (!lines) {
            Prompt::message(error);
            return;
        }
        PageLayer page;
        // A false result, as when the user backs out of the setup, ends the action with nothing
        // printed. copies() is asked for after this step, once the setup has been answered.
        if (!page.begin(PageLayer::PageSetup::Ask))
            return;
        HistoryPrintout::Print(page, GameName, *lines, HistoryPrintout::NumberColumn(request.form), stamp,
                               page.copies());
        page.end();
    });
}

void frmPrint::closeEvent(QCloseEvent *event)
{
    // Here rather than in btnCancel_Action, because Cancel, File > Close and the window frame's
    // own button all lead to closeEvent.
    PopulateMain();
    MaintenanceWindow::closeEvent(event);
}
