/*
 * Turns the analysis window's lists and chart choices into output: pictures on the canvas, printed
 * pages, clipboard contents, picture files, text reports and spreadsheets. A draw reads the sorted
 * lists and the chart look, renders into Chart, shows it on the canvas and then enables Copy, Save
 * and Print. Copy and Save reuse that picture, while Print draws afresh from the lists. ChartYMin
 * and ChartYFactor hold the scale of the latest draw, whether on screen or on paper.
 * connectOutputs has to run before the buttons work, as it also creates the ExportRun that carries
 * spreadsheet jobs to a worker.
 */
#include "analysis/ui/frmVistrel.h"

#include "analysis/AnalysisOutput.h"
#include "analysis/ChartData.h"
#include "analysis/ui/AnalysisList.h"
#include "analysis/ui/ChartCanvas.h"
#include "core/ui/ExportRun.h"
#include "core/Colors.h"
#include "core/Dates.h"
#include "core/ErrorReporting.h"
#include "core/FileTypes.h"
#include "core/Folders.h"
#include "core/RuntimeErrors.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/popCol.h"
#include "platform/FileWrites.h"
#include "platform/PageLayer.h"
#include "platform/PictureFile.h"
#include "platform/Prompt.h"
#include "spreadsheet/ExcelExporterWorkbook.h"
#include "spreadsheet/ExportWorkbook.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

// The default chart colours by property, as "Default" sets them.
const std::array<QColor, 6> kDefaultColours{QColor(0, 0, 0),       QColor(255, 0, 0), QColor(0, 0, 0),
                                            QColor(255, 255, 240), QColor(0, 0, 0),   QColor(153, 153, 153)};

bool shiftHeld()
{
    return QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
}

// The help tag of the frequency page's Save and Copy, which name the list a click takes: the
// summary while Shift is held as the pointer enters, else the frequency distribution.
class ShiftTag : public QObject
{
public:
    // The button is the parent, so Qt deletes the tag with it and callers need not keep the
    // pointer. The plain text is set at once, before the pointer has ever entered.
    ShiftTag(QWidget *button, QString plain, QString shifted)
        : QObject(button), m_plain(std::move(plain)), m_shifted(std::move(shifted))
    {
        button->setToolTip(m_plain);
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Shift is sampled only as the pointer enters, so pressing it later leaves the tip as it
        // was. The click handlers sample Shift again for themselves, and that later reading
        // decides which list is taken.
        if (event->type() == QEvent::Enter)
            static_cast<QWidget *>(watched)->setToolTip(shiftHeld() ? m_shifted : m_plain);
        else if (event->type() == QEvent::Leave)
            static_cast<QWidget *>(watched)->setToolTip(m_plain);
        // Returning false passes the event on, so the button still gets its own enter and leave
        // handling.
        return false;
    }

private:
    QString m_plain;
    QString m_shifted;
};

// A text report of a list: asks for the file in the one "Save Chart" dialog every list's
// report shares, writes it whole or not at all, and confirms.
struct TextReport
{
    // Handed to GlobalModule::DefLoc to find the folder the dialog opens in, for example "Charts"
    // or "Suggestions".
    QString folderKind;
    QString suggestedName;
    QString saved;
    QString cancelled;
};

// Ends in one of three ways: a minor message when cancelled, a prompt giving the reason when
// writing fails, or a minor message when saved. The text arrives finished, so nothing is read from
// the lists while the dialog is open.
void saveTextReport(const TextReport &report, const QString &text)
{
    FileRequest request;
    request.title = QStringLiteral("Save Chart");
    request.prompt = QStringLiteral("Save Chart As");
    request.initialFolder = GlobalModule::DefLoc(report.folderKind);
    request.suggestedName = report.suggestedName;
    request.filters = {FileTypes::saveFilter(QStringLiteral("Chart Reports"), report.suggestedName)};
    const std::optional<QString> path = Prompt::get().saveFile(request);
    // No value and an empty path both count as a cancel, so an empty name never reaches SaveWhole.
    if (!path || path->isEmpty()) {
        GlobalModule::DisplayMinorMsg(report.cancelled);
        return;
    }
    // SaveWhole answers with the reason for a failure; an empty string means the file was written.
    // The text is encoded as UTF-8.
    if (const QString reason = SaveWhole(*path, text.toUtf8()); !reason.isEmpty()) {
        Prompt::message(QStringLiteral("The report could not be saved to \"%1\": %2")
                            .arg(QDir::toNativeSeparators(*path), reason));
        return;
    }
    GlobalModule::DisplayMinorMsg(report.saved);
}

void copyText(const QString &text, const QString &confirmation)
{
    {
        // The inner block destroys the wait cursor before the confirmation is shown.
        WaitCursor wait;
        QApplication::clipboard()->setText(text);
    }
    GlobalModule::DisplayMinorMsg(confirmation);
}

} // namespace

// Call this once the widgets exist and only once, since a second call would connect every slot
// again and make each click act twice.
void frmVistrel::connectOutputs()
{
    connect(popChart, &QComboBox::currentIndexChanged, this, &frmVistrel::popChart_Change);
    // The index is captured by value, so each combo box keeps its own number after the loop has
    // moved on.
    for (int i = 0; i < int(popColor.size()); ++i)
        connect(popColor[size_t(i)], &QComboBox::currentIndexChanged, this,
                [this, i] { popColor_Change(i); });
    connect(btnSave, &QPushButton::clicked, this, &frmVistrel::btnSave_Action);
    connect(btnDefault, &QPushButton::clicked, this, &frmVistrel::btnDefault_Action);
    connect(btnCopy4, &QPushButton::clicked, this, &frmVistrel::btnCopy4_Action);
    connect(btnSave4, &QPushButton::clicked, this, &frmVistrel::btnSave4_Action);
    connect(btnPrint4, &QPushButton::clicked, this, &frmVistrel::btnPrint4_Action);
    connect(btnSave1, &QPushButton::clicked, this, &frmVistrel::btnSave1_Action);
    connect(btnSave2, &QPushButton::clicked, this, &frmVistrel::btnSave2_Action);
    connect(btnCopy1, &QPushButton::clicked, this, &frmVistrel::btnCopy1_Action);
    connect(btnCopy2, &QPushButton::clicked, this, &frmVistrel::btnCopy2_Action);
    // exportDisplay uses m_export without a null check, so it is created before the export buttons
    // are connected.
    m_export = new ExportRun(this);
    connect(btnExport1, &QPushButton::clicked, this, &frmVistrel::btnExport1_Action);
    connect(btnExport2, &QPushButton::clicked, this, &frmVistrel::btnExport2_Action);
    connect(btnSave5, &QPushButton::clicked, this, &frmVistrel::btnSave5_Action);
    connect(btnCopy5, &QPushButton::clicked, this, &frmVistrel::btnCopy5_Action);
    new ShiftTag(btnSave5, QStringLiteral("Save frequency distribution to file"),
                 QStringLiteral("Save summary to file"));
    new ShiftTag(btnCopy5, QStringLiteral("Copy frequency distribution to system clipboard"),
                 QStringLiteral("Copy frequency distribution summary to system clipboard"));
    // There is no picture yet to copy, save or print; the first successful draw enables the three
    // buttons.
    setChartOutputsEnabled(false);
}

// ---- Chart settings ----

ChartSettings frmVistrel::chartSettings() const
{
    // Stores the combo boxes' positions, not the colours themselves, so a saved setting depends on
    // the order of the entries in each list.
    ChartSettings settings;
    settings.chart = popChart->currentIndex();
    for (size_t i = 0; i < popColor.size(); ++i)
        settings.colors[i] = popColor[i]->currentIndex();
    for (size_t i = 0; i < chkShow.size(); ++i)
        settings.show[i] = chkShow[i]->isChecked();
    return settings;
}

// The reverse of chartSettings. Setting an index emits currentIndexChanged only if it differs from
// the present one, so popColor_Change is also called directly; otherwise an unchanged index would
// leave the colour member and swatch unset. Where the index does change, the painting simply runs
// twice with the same result.
void frmVistrel::applyChartSettings(const ChartSettings &settings)
{
    popChart->setCurrentIndex(settings.chart);
    for (size_t i = 0; i < popColor.size(); ++i) {
        popColor[i]->setCurrentIndex(settings.colors[i]);
        popColor_Change(int(i)); // also when the index was chosen already
    }
    for (size_t i = 0; i < chkShow.size(); ++i)
        chkShow[i]->setChecked(settings.show[i]);
}

void frmVistrel::ReadVistrelPref()
{
    GlobalModule::Trap("23B", [&] {
        // A missing, short or damaged file gives the default of every value it does not hold.
        const ChartSettingsFile::ReadResult read = ChartSettingsFile::Read(ChartSettingsFile::Path());
        // Applied before the error is raised, so the window has a full set of values even when the
        // file could not be read.
        applyChartSettings(read.settings);
        // A file that cannot be read is reported, and left as it is: only Save replaces it.
        if (!read.error.isEmpty())
            throw IOException(read.error.toStdString());
    });
}

void frmVistrel::WriteVistrelPref()
{
    GlobalModule::Trap("23F", [&] {
        const QString path = ChartSettingsFile::Path();
        // As with SaveWhole, an empty reason means success, and just one of the two prompts
        // appears.
        if (const QString reason = ChartSettingsFile::Write(path, chartSettings()); !reason.isEmpty()) {
            Prompt::message(QStringLiteral("The chart settings could not be saved to \"%1\": %2")
                                .arg(QDir::toNativeSeparators(path), reason));
            return;
        }
        Prompt::message(QStringLiteral("Settings saved."));
    });
}

void frmVistrel::btnSave_Action()
{
    WriteVistrelPref();
}

void frmVistrel::btnDefault_Action()
{
    GlobalModule::Trap(
        "295",
        [&] {
            // This repaints the swatches and sets the six colour members from the combo boxes. The
            // assignments below must come after it, or those combo colours would replace the
            // defaults. Nothing reaches the settings file until Save is clicked.
            applyChartSettings(ChartSettings());
            ChartBorder = kDefaultColours[0];
            ChartBars = kDefaultColours[1];
            ChartDatum = kDefaultColours[2];
            ChartBackground = kDefaultColours[3];
            ChartText = kDefaultColours[4];
            ChartOther = kDefaultColours[5];
            Prompt::message(
                QStringLiteral("Default settings have been restored.\n\nClick 'Save' to save the defaults."));
        },
        false);
}

void frmVistrel::popChart_Change()
{
    GlobalModule::Trap("0F4", [&] {
        // While bonus numbers are analysed, only index 0 may stay chosen. Choosing index 2, say,
        // shows the message and sets 0, which emits the signal and enters this slot again; 0 fails
        // the test, so the message is not repeated.
        if (AnalyzeBonus && popChart->currentIndex() > 0) {
            Prompt::message(QStringLiteral(
                "For analyzing bonus numbers, only the Frequency Distribution chart can be shown."));
            popChart->setCurrentIndex(0);
        }
    });
}

void frmVistrel::popColor_Change(int index)
{
    canColor_Paint(index);
}

// Takes the colour named by the combo box's current text and puts it both in the matching chart
// member and on the swatch. The chart itself is not redrawn here. The index is not checked and
// must lie between 0 and 5.
void frmVistrel::canColor_Paint(int index)
{
    GlobalModule::Trap("29C", [&] {
        const QColor colour = GlobalModule::GetColor(popColor[size_t(index)]->currentText());
        // The position ties a combo box to its property, so index 3 sets ChartBackground.
        // kDefaultColours and chartLook use the same order, and all three have to change together.
        QColor *properties[6] = {&ChartBorder,     &ChartBars, &ChartDatum,
                                 &ChartBackground, &ChartText, &ChartOther};
        *properties[index] = colour;
        QLabel *swatch = canColor[size_t(index)];
        // palette() yields a copy to edit, which has no effect on the label until setPalette hands
        // it back.
        QPalette palette = swatch->palette();
        palette.setColor(QPalette::Window, colour);
        swatch->setPalette(palette);
        swatch->update();
    });
}

// ---- Charts on screen ----

ChartLook frmVistrel::chartLook() const
{
    // Collects the colours from the members rather than the combo boxes, so colours set by Default
    // count as they stand. The check boxes are read live.
    ChartLook look;
    look.colors = {ChartBorder, ChartBars, ChartDatum, ChartBackground, ChartText, ChartOther};
    for (size_t i = 0; i < chkShow.size(); ++i)
        look.show[i] = chkShow[i]->isChecked();
    return look;
}

// Gives the number of bars as the size of the number range under analysis, both ends included: a
// pool from 1 to 49 gives 49 - 1 + 1 = 49 bars.
int frmVistrel::BarCount() const
{
    // isVisibleTo asks whether the combo box would show if this window were shown, so the answer
    // does not depend on the window being on screen already.
    if (popAnalyze->isVisibleTo(this)) {
        const QString chosen = popAnalyze->currentText();
        const auto is = [&](const char *text) {
            return chosen.compare(QLatin1String(text), Qt::CaseInsensitive) == 0;
        };
        if (is("Bonus number only") || is("Bonus numbers only") || is("First bonus number only"))
            return MaxBonusPoolNumber1 - MinBonusPoolNumber1 + 1;
        if (is("Second bonus number only"))
            return MaxBonusPoolNumber2 - MinBonusPoolNumber2 + 1;
    }
    // Reached when the combo box is hidden or holds any other text, so an unrecognised choice
    // counts the main pool.
    return MaxPoolNumber - MinPoolNumber + 1;
}

// Sorts the visible lottery list by its first column, ascending, before reading its table, so
// drawing or printing a line chart also changes the row order the user sees. k picks the chart's
// title and is added to NumbersDrawn: with 6 drawn and k at 2, the value passed is 8.
LineChartData frmVistrel::lineChartData(int k)
{
    GlobalModule::Trap("23D", [&] { listLottery->sortBy(0, Qt::AscendingOrder); });
    return ChartData::LineChart(LotteryName, popChart->itemText(k), NumbersDrawn + k, listLottery->table(),
                                listSummary->table(), [this](const QString &date) { return FixDate(date); });
}

BarChartData frmVistrel::barChartData()
{
    // Has to come before the table is read, as the chart takes the rows in the order this leaves
    // them.
    SortByNumber();
    return ChartData::BarChart(LotteryName, popChart->itemText(0), BarCount(), listFreqDist->table());
}

void frmVistrel::setChartOutputsEnabled(bool enabled)
{
    for (QPushButton *button : {btnCopy4, btnSave4, btnPrint4})
        button->setEnabled(enabled);
}

void frmVistrel::DrawChart()
{
    GlobalModule::Trap("232", [&] {
        // Zero means the bar chart, and so does -1, which a combo box returns when nothing is
        // selected. Higher indexes are passed on as k.
        const int chosen = popChart->currentIndex();
        if (chosen <= 0)
            DrawBarChart();
        else
            DrawLineChart(chosen);
    });
}

void frmVistrel::DrawLineChart(int k)
{
    // Leaves before the outputs are disabled, so an earlier picture stays on the canvas and can
    // still be copied or saved.
    if (!listLottery->isEnabled())
        return;
    WaitCursor wait;
    // Off until the new picture is complete. They are enabled again as the last step inside the
    // Trap, so an exception on the way leaves them disabled.
    setChartOutputsEnabled(false);
    GlobalModule::Trap("233", [&] {
        // Filled through the pointer while the picture is rendered, then kept in ChartYMin and
        // ChartYFactor so they match the picture shown.
        ChartScale scale;
        Chart = LineChartPicture(canChart->size(), lineChartData(k), chartLook(), &scale,
                                 canChart->devicePixelRatioF());
        ChartYMin = scale.yMin;
        ChartYFactor = scale.yFactor;
        canChart->setPicture(Chart);
        setChartOutputsEnabled(true);
    });
}

void frmVistrel::DrawBarChart()
{
    // Unlike the line chart, this one is also drawn with the lottery list disabled, provided bonus
    // numbers are being analysed.
    if (!listLottery->isEnabled() && !AnalyzeBonus)
        return;
    WaitCursor wait;
    setChartOutputsEnabled(false);
    GlobalModule::Trap("231", [&] {
        ChartScale scale;
        Chart = BarChartPicture(canChart->size(), barChartData(), chartLook(), &scale,
                                canChart->devicePixelRatioF());
        ChartYMin = scale.yMin;
        ChartYFactor = scale.yFactor;
        canChart->setPicture(Chart);
        setChartOutputsEnabled(true);
    });
}

// ---- Chart output ----

void frmVistrel::btnCopy4_Action()
{
    GlobalModule::Trap(
        "293",
        [&] {
            // Takes the last rendered picture, so settings changed since that draw do not appear
            // in it.
            QApplication::clipboard()->setImage(Chart);
            GlobalModule::DisplayMinorMsg(QStringLiteral("Graph has been copied to the system clipboard."));
        },
        false);
}

void frmVistrel::btnSave4_Action()
{
    GlobalModule::Trap(
        "29A",
        [&] {
            FileRequest request;
            request.title = QStringLiteral("Save Graph");
            request.prompt = QStringLiteral("Save Graph As");
            request.initialFolder = GlobalModule::DefLoc(QStringLiteral("Graphs"));
            request.suggestedName = AnalysisOutput::GraphFileName(LotteryName, popChart->currentText());
            request.filters = PictureFileFilters();
            const std::optional<QString> chosen = Prompt::get().saveFile(request);
            // A cancel here ends without a message, whereas the text reports announce theirs.
            if (!chosen || chosen->isEmpty())
                return;
            QString path = *chosen;
            if (const QString reason = SavePictureFile(Chart, path); !reason.isEmpty()) {
                Prompt::message(QStringLiteral("The graph could not be saved to \"%1\": %2")
                                    .arg(QDir::toNativeSeparators(path), reason));
                return;
            }
            GlobalModule::DisplayMinorMsg(QStringLiteral("The graph was saved."));
        },
        false);
}

void frmVistrel::btnPrint4_Action()
{
    // Uses the same rule as DrawChart, but the current selection decides what is printed, not the
    // picture on the canvas.
    const int chosen = popChart->currentIndex();
    if (chosen <= 0)
        PrintBarChart();
    else
        PrintLineChart(chosen);
}

// Runs the shared page handling around a draw callback, which gets the painter and canvas size and
// returns the scale it used. If begin returns false, the callback is not run and the stored scale
// stays as it was.
void frmVistrel::printChart(const std::function<ChartScale(QPainter &, QSize)> &draw)
{
    PageLayer page;
    if (!page.begin(PageLayer::PageSetup::Ask))
        return;
    // The factor never exceeds 1, so small charts are not enlarged. A canvas of 800 by 600 on a
    // printable area of 600 by 700 gives the least of 1, 0.75 and about 1.17, so 0.75 for both
    // directions. The lower bound of 1 avoids dividing by zero for an empty canvas.
    const QSize canvas = canChart->size();
    QPainter &painter = page.painter();
    // One unit a point, as the screen's pixels; a chart larger than the printable area is
    // reduced to fit it.
    const double fit = std::min(
        {1.0, page.width() / std::max(1, canvas.width()), page.height() / std::max(1, canvas.height())});
    // Saved and restored so that the reduction applies to the chart alone.
    painter.save();
    painter.scale(fit, fit);
    const ChartScale scale = draw(painter, canvas);
    painter.restore();
    ChartYMin = scale.yMin;
    ChartYFactor = scale.yFactor;
    page.end();
}

void frmVistrel::PrintLineChart(int k)
{
    // The chart data is built inside the callback, so the list is not sorted if the page is never
    // begun. The leading :: selects the free drawing function instead of the member of the same
    // name.
    GlobalModule::Trap("23A", [&] {
        printChart([&](QPainter &painter, QSize canvas) {
            return ::DrawLineChart(painter, canvas, lineChartData(k), chartLook(), ChartMedium::Paper);
        });
    });
}

void frmVistrel::PrintBarChart()
{
    GlobalModule::Trap("239", [&] {
        printChart([&](QPainter &painter, QSize canvas) {
            return ::DrawBarChart(painter, canvas, barChartData(), chartLook());
        });
    });
}

// ---- Text reports, copies and spreadsheet exports of the lists ----

void frmVistrel::btnSave1_Action()
{
    GlobalModule::Trap(
        "298",
        [&] {
            // The report text is an argument, so it is built before the dialog opens, even if the
            // user then cancels.
            saveTextReport({QStringLiteral("Charts"),
                            AnalysisOutput::ReportFileName(LotteryName, popChart->currentText()),
                            QStringLiteral("Data Report saved."),
                            QStringLiteral("Save Data Report cancelled.")},
                           AnalysisOutput::ListText(listLottery->table(), NumberOfFields));
        },
        false);
}

void frmVistrel::btnSave2_Action()
{
    GlobalModule::Trap(
        "299",
        [&] {
            saveTextReport({QStringLiteral("Charts"),
                            AnalysisOutput::ReportFileName(LotteryName, popChart->currentText()),
                            QStringLiteral("Summary Report saved."),
                            QStringLiteral("Save Summary Report cancelled.")},
                           AnalysisOutput::ListText(listSummary->table(), 15));
        },
        false);
}

void frmVistrel::btnCopy1_Action()
{
    GlobalModule::Trap(
        "291",
        [&] {
            copyText(AnalysisOutput::ListText(listLottery->table(), NumberOfFields),
                     QStringLiteral("Chart has been copied to the system clipboard."));
        },
        false);
}

void frmVistrel::btnCopy2_Action()
{
    GlobalModule::Trap(
        "292",
        [&] {
            copyText(AnalysisOutput::ListText(listSummary->table(), 15),
                     QStringLiteral("Chart has been copied to the system clipboard."));
        },
        false);
}

// Asks for a file, then starts a job and returns while it may still be running; the outcome is
// reported by the done callback. Both displays share the one ExportRun, so only one export runs at
// a time.
void frmVistrel::exportDisplay(const DisplayExport &what, const AnalysisList &list, QLabel *status)
{
    GlobalModule::Trap(
        what.code,
        [&] {
            // A request made during a running export is dropped without a message.
            if (m_export->isRunning())
                return;
            // Taken before the dialog opens, so time spent choosing a file does not shift the
            // moment given to the export options.
            const QDateTime moment = QDateTime::currentDateTime();
            const QString name = what.suggestedName(LotteryName, GlobalModule::GenDateStamp());
            // Two exports within one minute would be offered the same name: the second is
            // offered the next free one.
            const std::optional<QString> path = AskExportFile(AnalysisOutput::FreeFileName(
                GlobalModule::GetDefFileLoc(QStringLiteral("Spreadsheets")), name));
            if (!path || path->isEmpty())
                return;
            // The file is written on a worker; the exports wait until it is done.
            const bool enabled[] = {btnExport1->isEnabled(), btnExport2->isEnabled()};
            // The earlier states were noted just above, so a button that was already disabled is
            // not switched on when the export ends.
            btnExport1->setEnabled(false);
            btnExport2->setEnabled(false);
            // Shared because both callbacks outlive this call; each holds a copy of the pointer,
            // which keeps the count alive until the last is gone.
            const auto worksheets = std::make_shared<int>(0); // written by the job, read once it has ended
            // Everything but the window is captured by value: what refers to a temporary of the
            // click handler, which is gone by the time this runs. The buttons are restored first,
            // whatever the outcome.
            const auto done = [this, what, path = *path, enabled,
                               worksheets](bool stopped, const QString &failure, std::exception_ptr error) {
                btnExport1->setEnabled(enabled[0]);
                btnExport2->setEnabled(enabled[1]);
                if (stopped)
                    return;
                // An exception takes precedence over a failure text, and the worksheet count is
                // read only when neither is present.
                if (error)
                    GlobalModule::ErrHandler(QString::fromLatin1(what.code), error);
                else if (!failure.isEmpty())
                    Prompt::message(ExportSaveFailure(path, failure));
                else
                    Prompt::message(WithWorksheetCount(what.done, *worksheets));
            };
            // The table and options are captured here, before the worker starts, so the job works
            // from its own values and does not touch the list widget.
            const ExportRun::Job job =
                [table = list.table(), options = ExportOptionsFromSettings(LotteryName, moment), path = *path,
                 worksheets](StopToken &, const std::function<void(int)> &progress) {
                    return AnalysisOutput::SaveWorkbook(table, options, path, progress, worksheets.get());
                };
            m_export->start(job, status, done);
        },
        false);
}

void frmVistrel::btnExport1_Action()
{
    // Progress appears in labRecordCount, while the summary export uses labStatus.
    exportDisplay({"3CF", AnalysisOutput::DataExportName,
                   QStringLiteral("The Data Display has been saved as a Microsoft Excel spreadsheet.")},
                  *listLottery, labRecordCount);
}

void frmVistrel::btnExport2_Action()
{
    exportDisplay({"3D0", AnalysisOutput::SummaryExportName,
                   QStringLiteral("The Summary Display has been saved as a Microsoft Excel spreadsheet.")},
                  *listSummary, labStatus);
}

void frmVistrel::btnSave5_Action()
{
    GlobalModule::Trap(
        "29B",
        [&] {
            // Read once and kept, so the file name, folder, messages and list all agree even if
            // Shift is released while the dialog is open.
            const bool summary = shiftHeld();
            const TextReport report =
                summary ? TextReport{QStringLiteral("Charts"),
                                     AnalysisOutput::FrequencyFileName(LotteryName, true),
                                     QStringLiteral("Frequency Distribution Summary saved."),
                                     QStringLiteral("Save Frequency Distribution Summary cancelled.")}
                        // The distribution itself is kept with the suggestions it helps to make.
                        : TextReport{QStringLiteral("Suggestions"),
                                     AnalysisOutput::FrequencyFileName(LotteryName, false),
                                     QStringLiteral("Frequency Distribution saved."),
                                     QStringLiteral("Save Frequency Distribution cancelled.")};
            saveTextReport(report, summary ? AnalysisOutput::ListText(listFDSummary->table(), 2)
                                           : AnalysisOutput::ListText(listFreqDist->table(), 3));
        },
        false);
}

void frmVistrel::btnCopy5_Action()
{
    GlobalModule::Trap(
        "294",
        [&] {
            // Sampled at the click, as in btnSave5_Action, so the text copied and the confirmation
            // name the same list.
            const bool summary = shiftHeld();
            copyText(summary ? AnalysisOutput::ListText(listFDSummary->table(), 2)
                             : AnalysisOutput::ListText(listFreqDist->table(), 3),
                     summary
                         ? QStringLiteral(
                               "Frequency Distribution Summary has been copied to the system clipboard.")
                         : QStringLiteral("Frequency distribution has been copied to the system clipboard."));
        },
        false);
}
