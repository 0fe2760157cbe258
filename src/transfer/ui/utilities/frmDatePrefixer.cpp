/*
 * Puts a drawing date in front of each line of a text file, for files that list numbers without
 * dates. The user gives the date of the last line and the weekdays on which drawings are held.
 * Because dates are known from the end but lines are written from the start, the file is read
 * twice: once to count its lines and work back to the first date, and once to write, stepping a
 * drawing day forward per line. Both passes must skip the same blank lines and use the same
 * weekdays, or the last line misses its date.
 */
#include "transfer/ui/utilities/frmDatePrefixer.h"

#include "core/ErrorReporting.h"
#include "core/Folders.h"
#include "core/NumberLists.h"
#include "core/RuntimeErrors.h"
#include "core/ui/DateControl.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Clock.h"
#include "platform/Prompt.h"
#include "platform/UserFile.h"
#include "transfer/LineReader.h"
#include "transfer/ui/WindowParts.h"
#include "transfer/ui/utilities/UtilityFiles.h"
#include "transfer/utilities/TextUtilities.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace WindowParts;

namespace {
// Lines that hold more than white space; nothing, with `error` set, when the file cannot be
// read or a line is too long to read.
std::optional<int> GetLineCount(const QString &path, QString &error)
{
    QString whyNot;
    const std::unique_ptr<QFile> file = OpenUserFile(path, &whyNot);
    if (!file) {
        error = UserFileRefusal(path, whyNot);
        return std::nullopt;
    }
    LineReader reader(*file);
    QString line;
    int count = 0;
    // This test for blank lines has to match the one in btnStart_Action: a line counted here but
    // left out there would shift every date.
    while (reader.readLine(line))
        if (!line.trimmed().isEmpty())
            ++count;
    // The loop ends in the same way at the end of the file and at a line too long to read, so only
    // this test tells a full count from a broken one.
    if (reader.lineTooLong()) {
        error = reader.errorString();
        return std::nullopt;
    }
    return count;
}
} // namespace

frmDatePrefixer::frmDatePrefixer(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(QStringLiteral("frmDatePrefixer"));
    setWindowTitle(QStringLiteral("Date Prefixer"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(475, 270);
    auto label = [this](const char *text, int x, int y, int w) {
        auto *l = new QLabel(QLatin1String(text), this);
        l->setGeometry(x, y, w, 20);
    };
    label("Date Format:", 20, 14, 88);
    // The index of the chosen entry is passed on as the date order to
    // TextUtilities::FormattedDate, so the labels must keep their order.
    popDateFormat = combo(this, QStringLiteral("popDateFormat"), ImportRules::DateOrderLabels(), 0,
                          QStringLiteral("Select date format"));
    popDateFormat->setGeometry(110, 12, 170, 24);
    label("Character Between Date Elements:", 20, 46, 250);
    popDateSeparator = combo(this, QStringLiteral("popDateSeparator"), separatorItems(false), 2,
                             QStringLiteral("Select separating character between date elements"));
    popDateSeparator->setGeometry(275, 44, 180, 24);
    label("Character Between Date and Numbers:", 20, 78, 250);
    popDateNumberSeparator = combo(this, QStringLiteral("popDateNumberSeparator"), separatorItems(false), 1,
                                   QStringLiteral("Select separating character between date and numbers"));
    popDateNumberSeparator->setGeometry(275, 76, 180, 24);
    label("Most Recent Date:", 20, 110, 140);
    dcEnd = new DateControl(Clock::today(), this);
    dcEnd->setObjectName(QStringLiteral("dcEnd"));
    dcEnd->setCalendarPopup(true);
    dcEnd->setGeometry(170, 108, 120, 24);
    label("Use Days:", 20, 142, 78);
    // Index 0 is Sunday, unlike QDate, whose weekdays run from 1 for Monday to 7 for Sunday. The
    // days array in btnStart_Action keeps this order.
    const char *days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    const int places[7][2] = {{110, 142}, {215, 142}, {320, 142}, {110, 170}, {215, 170}, {320, 170}, {110, 198}};
    for (int i = 0; i < 7; ++i) {
        chkDay[i] = new QCheckBox(QLatin1String(days[i]), this);
        chkDay[i]->setObjectName(QStringLiteral("chkDay%1").arg(i));
        // Checked before the signal is connected: chkDay_Action uses btnStart and all seven boxes,
        // which do not exist yet while this loop runs.
        chkDay[i]->setChecked(true);
        chkDay[i]->setGeometry(places[i][0], places[i][1], 100, 20);
        connect(chkDay[i], &QCheckBox::toggled, this, &frmDatePrefixer::chkDay_Action);
    }
    btnDaily = button(this, QStringLiteral("btnDaily"), QStringLiteral("Every Day"));
    btnDaily->setGeometry(222, 196, 100, 24);
    btnStart = button(this, QStringLiteral("btnStart"), QStringLiteral("Start"), QStringLiteral("Start process"));
    btnStart->setGeometry(185, 232, 80, 24);
    QToolButton *bevHelp = helpButton(this, QString());
    bevHelp->move(429, 230);
    connect(btnDaily, &QPushButton::clicked, this, &frmDatePrefixer::btnDaily_Action);
    connect(btnStart, &QPushButton::clicked, this, &frmDatePrefixer::btnStart_Action);
    connect(bevHelp, &QToolButton::clicked, this, [] {
        GlobalModule::InvokeHelp(
            QStringLiteral("04-Lottery Data/04-Import Lottery Data/05-Import File Utilities/03-Date Prefixer.html"));
    });
    wireClose(this, nullptr);
}

void frmDatePrefixer::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmDatePrefixer"), [] { return new frmDatePrefixer; });
}

// At least one weekday must be ticked for a start, since without one there is no drawing day to
// step to.
void frmDatePrefixer::chkDay_Action()
{
    bool any = false;
    for (QCheckBox *box : chkDay)
        any = any || box->isChecked();
    btnStart->setEnabled(any);
}

void frmDatePrefixer::btnDaily_Action()
{
    // Each box that really changes sends toggled, so chkDay_Action unlocks btnStart again without
    // a call from here.
    for (QCheckBox *box : chkDay)
        box->setChecked(true);
}

void frmDatePrefixer::btnStart_Action()
{
    GlobalModule::Trap("16C", [&] {
        const auto files = UtilityFiles::ask();
        if (!files)
            return;
        // One copy of the ticks serves both StartingDate and NextDrawingDay, so counting back and
        // stepping forward agree.
        std::array<bool, 7> days{};
        for (int i = 0; i < 7; ++i)
            days[std::size_t(i)] = chkDay[i]->isChecked();
        std::optional<int> lines;
        QString error;
        {
            // The inner block ends the wait cursor before a message can appear.
            const WaitCursor wait;
            lines = GetLineCount(files->input, error);
        }
        if (!lines) {
            Prompt::message(error);
            return;
        }
        // With Wednesday and Saturday ticked, a Wednesday as most recent date and three lines, the
        // start is the Wednesday a week earlier: the lines then get Wednesday, Saturday,
        // Wednesday.
        const std::optional<QDate> start = TextUtilities::StartingDate(dcEnd->date(), *lines, days);
        if (!start) {
            Prompt::message(QStringLiteral("The input file appears empty."));
            return;
        }
        const int order = popDateFormat->currentIndex();
        const QString dateSeparator = GlobalModule::GetSeparator(popDateSeparator->currentIndex());
        const QString dateNumberSeparator = GlobalModule::GetSeparator(popDateNumberSeparator->currentIndex());
        QDate date = *start;
        bool written = false;
        {
            const WaitCursor wait;
            // Lines without text get no date and are left out, so that the last line keeps
            // the most recent date (or the drawing day before it when that is none).
            written = UtilityFiles::rewrite(
                files->input, files->output, [&](const QString &line) -> std::optional<QString> {
                    if (line.trimmed().isEmpty())
                        return std::nullopt;
                    // The line goes in as it was read, with its outer spaces; trimming serves only
                    // the blank test.
                    const QString text =
                        TextUtilities::FormattedDate(date, order, dateSeparator) + dateNumberSeparator + line;
                    // Moves on only after the current date has been used, and only for lines that
                    // are written, so blank lines use up no drawing day.
                    date = TextUtilities::NextDrawingDay(date, days);
                    return text;
                });
        }
        if (!written)
            return;
        Prompt::message(QStringLiteral("Date prefixing operation was successful."));
    });
}
