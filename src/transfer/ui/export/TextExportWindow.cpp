/*
 * Runs four export windows from one class; a Config record per kind supplies the texts, the codes
 * and the differences in controls. Choosing a lottery loads it into m_lottery and enables the
 * options. Each change of an option then runs GeneratePreview, which rebuilds m_layout from the
 * controls and shows a sample line. The export starts from that stored m_layout, so a new option
 * must also be connected to GeneratePreview, or the file would not follow it. The work itself is a
 * job handed to m_export, which the Cancel button can stop.
 */
#include "transfer/ui/export/TextExportWindow.h"

#include "core/Dates.h"
#include "core/ErrorReporting.h"
#include "core/Folders.h"
#include "core/LotteryLists.h"
#include "core/NumberLists.h"
#include "core/RuntimeErrors.h"
#include "core/ui/LotteryPickers.h"
#include "core/ui/MainLottery.h"
#include "core/ui/WindowExport.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Database.h"
#include "platform/Prompt.h"
#include "transfer/ui/WindowParts.h"
#include "transfer/ui/export/ExportWindowParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace ExportWindowParts;

// The fixed differences between the kinds. The constructor reads it to decide which controls
// exist, and the slots read it again, so both must test the same fields.
struct TextExportWindow::Config
{
    const char *name;
    const char *title;
    int height;
    bool allLotteries;          // virtual lotteries offered too
    const char *fixedSeparator; // between date and numbers and between numbers; null: chosen
    bool numbersAsIntegers;     // numbers read as whole numbers rather than as stored
    bool weekdays;              // the weekday filter
    const char *fileEnding;
    const char *success;
    const char *exportCaption;
    const char *choiceCode;
    bool storeChoiceCode;
    const char *exportCode;
    const char *previewCode;
    const char *helpPage;
    const char *twoDigitDateTip;
};

const TextExportWindow::Config &TextExportWindow::config(Kind kind)
{
    // The base record. The others start as copies, so a value changed here also reaches each kind
    // that does not set it again, and the order of these definitions matters.
    static const Config delimited{
        .name = "frmExport",
        .title = "Export as Delimited Text File",
        .height = 334,
        .allLotteries = false,
        .fixedSeparator = nullptr,
        .numbersAsIntegers = false,
        .weekdays = false,
        .fileEnding = " data.txt",
        .success = "Lottery successfully exported.",
        .exportCaption = "Export",
        .choiceCode = "1E7",
        .storeChoiceCode = true,
        .exportCode = "1E5",
        .previewCode = "1E6",
        .helpPage = "04-Lottery Data/03-Export Lottery Data/02-Export as Delimited Text.html",
        .twoDigitDateTip = "Select month and day format"};
    static const Config csv = [] {
        Config c = delimited;
        c.name = "frmExportCSV";
        c.title = "Export as Comma Separated Value (CSV) File";
        c.height = 274;
        c.allLotteries = true;
        c.fixedSeparator = ",";
        c.numbersAsIntegers = true;
        c.fileEnding = " data.csv";
        c.choiceCode = "1EA";
        c.storeChoiceCode = false;
        c.exportCode = "1E8";
        c.previewCode = "1E9";
        c.helpPage = "04-Lottery Data/03-Export Lottery Data/01-Export as CSV.html";
        c.twoDigitDateTip = "Select day and month format";
        return c;
    }();
    // Copied from the CSV record, so it keeps that one's height, its whole-number reading and its
    // date tip.
    static const Config tab = [] {
        Config c = csv;
        c.name = "frmExportTabDelimited";
        c.title = "Export as Tab Delimited File";
        c.allLotteries = false;
        c.fixedSeparator = "\t";
        c.fileEnding = " data.tab";
        c.choiceCode = "1F6";
        c.storeChoiceCode = true;
        c.exportCode = "1F4";
        c.previewCode = "1F5";
        c.helpPage = "04-Lottery Data/03-Export Lottery Data/04-Export as Tab Delimited.html";
        return c;
    }();
    // Copied from the delimited record, so this window too lets the user choose the separators.
    static const Config extractor = [] {
        Config c = delimited;
        c.name = "frmExtractLottery";
        c.title = "Lottery Extractor";
        c.height = 440;
        c.weekdays = true;
        c.success = "Lottery successfully extracted.";
        c.exportCaption = "Extract";
        c.choiceCode = "3D8";
        c.exportCode = "3D7";
        c.previewCode = "3D9";
        c.helpPage = "06-Utilities/05-Database Utilities/16-Lottery Extractor.html";
        return c;
    }();
    switch (kind) {
    case Kind::Csv:
        return csv;
    case Kind::Tab:
        return tab;
    case Kind::Extractor:
        return extractor;
    case Kind::Delimited:
        break;
    }
    // Returned after the switch, so that every path yields a record. The records are static, so a
    // reference to one stays valid as long as any window needs it.
    return delimited;
}

void TextExportWindow::Register()
{
    for (const Kind kind : {Kind::Delimited, Kind::Csv, Kind::Tab, Kind::Extractor})
        WindowRegistry::registerWindow(QString::fromLatin1(config(kind).name),
                                       [kind] { return new TextExportWindow(kind); });
}

// Builds the controls from top to bottom, then disables the options, and connects the signals last
// so that setting start values does not run slots on a window still half built.
TextExportWindow::TextExportWindow(Kind kind, QWidget *parent) : ToolWindow(parent), m_config(config(kind))
{
    setObjectName(QString::fromLatin1(m_config.name));
    setWindowTitle(QString::fromLatin1(m_config.title));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setFixedSize(475, m_config.height);

    auto check = [this](const char *name, const QString &text, const QString &tip, int x, int y, int width) {
        auto *box = new QCheckBox(text, this);
        box->setObjectName(QString::fromLatin1(name));
        box->setGeometry(x, y, width, 22);
        box->setToolTip(tip);
        // Set before any signal is connected, so ticking the box causes no preview yet.
        box->setChecked(true);
        return box;
    };

    StaticText1 = label(this, "StaticText1", QStringLiteral("Lottery:"), 20, 14, 80);
    if (m_config.allLotteries)
        popSelectLottery = new popSelAllLottery(this);
    else
        popSelectLottery = new popSelLottery(this);
    popSelectLottery->setObjectName(QStringLiteral("popSelectLottery"));
    popSelectLottery->setGeometry(110, 14, 269, 22);
    popSelectLottery->setToolTip(QStringLiteral("Select lottery"));

    labDateFormat = label(this, "labDateFormat", QStringLiteral("Date Format:"), 20, 46, 90);
    popDateFormat = popup(this, "popDateFormat", ExportLine::DateOrderLabels(), 0, 110, 46, 170,
                          QStringLiteral("Select date format"));
    chkYearFormat = check("chkYearFormat", QStringLiteral("Four Digit Years"),
                          QStringLiteral("Select year format"), 110, 73, 140);
    chkTwoDigitDate = check("chkTwoDigitDate", QStringLiteral("Two Digit Month, Day"),
                            QString::fromLatin1(m_config.twoDigitDateTip), 262, 73, 190);
    labDateSep = label(this, "labDateSep", QStringLiteral("Character Between Date Elements:"), 20, 103, 250);
    popDateSep = popup(this, "popDateSep", GlobalModule::SeparatorLabels(17), 2, 275, 103, 180,
                       QStringLiteral("Select separating character in date"));
    // From here on `y` runs down the window, because the rows below depend on the kind: the number
    // format box stands at 130 with a fixed separator and at 184 when the two separator rows are
    // present.
    int y = 130;
    // With a fixed separator these two labels and pop-ups are not made, which is why later code
    // tests them for null or looks at fixedSeparator first.
    if (!m_config.fixedSeparator) {
        labDateNumSep =
            label(this, "labDateNumSep", QStringLiteral("Character Between Date and Numbers:"), 20, y, 250);
        popDateNumSep = popup(this, "popDateNumSep", GlobalModule::SeparatorLabels(16), 1, 275, y, 180,
                              QStringLiteral("Select separating character between date and numbers"));
        y += 27;
        labNumSep = label(this, "labNumSep", QStringLiteral("Character Between Numbers:"), 20, y, 250);
        popNumSep = popup(this, "popNumSep", GlobalModule::SeparatorLabels(16), 4, 275, y, 180,
                          QStringLiteral("Select separating character between numbers"));
        y += 27;
    }
    chkTwoDigitNumbers = check("chkTwoDigitNumbers", QStringLiteral("Two Digit Numbers"),
                               QStringLiteral("Select number format"), 275, y, 180);
    y += 25;
    labEOL = label(this, "labEOL", QStringLiteral("End-of-Line Terminator:"), 20, y, 164);
    auto *eol = new popSelEOL(this);
    eol->setObjectName(QStringLiteral("popEOL"));
    eol->setGeometry(185, y, 270, 22);
    eol->setToolTip(QStringLiteral("Select terminating characters"));
    eol->fill();
    popEOL = eol;
    y += 25;
    if (m_config.weekdays) {
        groupDays = new QGroupBox(QStringLiteral("Extract Only These Days"), this);
        groupDays->setObjectName(QStringLiteral("groupDays"));
        groupDays->setGeometry(20, y + 4, 435, 76);
        const char *names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
        for (int i = 0; i < 7; ++i) {
            auto *day = new QCheckBox(QString::fromLatin1(names[i]), groupDays);
            day->setObjectName(QStringLiteral("chkDay%1").arg(i));
            // Four days to a row: Friday, i = 5, falls in column 1 of row 1, at x 117 and y 46.
            day->setGeometry(12 + (i % 4) * 105, 22 + (i / 4) * 24, 100, 22);
            // Only Saturday is ticked at the start.
            day->setChecked(i == 6);
            chkDay[size_t(i)] = day;
        }
        // The group ends 80 pixels below the old `y`, which leaves a gap of 8.
        y += 88;
    }
    labPreview = label(this, "labPreview", QStringLiteral("Preview:"), 20, y, 100);
    txtPreview = new QLineEdit(this);
    txtPreview->setObjectName(QStringLiteral("txtPreview"));
    txtPreview->setGeometry(20, y + 24, 435, 22);
    txtPreview->setReadOnly(true);
    txtPreview->setAlignment(Qt::AlignCenter);
    txtPreview->setToolTip(QStringLiteral("Preview of output"));

    btnExport = pushButton(this, "btnExport", QString::fromLatin1(m_config.exportCaption),
                           QStringLiteral("Export data"), 104, y + 54, 69);
    btnCancel = pushButton(this, "btnCancel", QStringLiteral("Cancel"), QStringLiteral("Close window"), 290,
                           y + 54, 69);
    bevHelp = helpButton(this, 429, y + 50);
    labStatus = label(this, "labStatus", QString(), 180, y + 54, 105);
    m_export = new WindowExport(btnCancel, labStatus, QString::fromLatin1(m_config.exportCode), this);

    setOptionsEnabled(false);
    // The preview field is among the option controls just disabled, so it has to be enabled again
    // after that call.
    txtPreview->setEnabled(true);

    connect(popSelectLottery, &QComboBox::currentIndexChanged, this,
            &TextExportWindow::popSelectLottery_Change);
    // Has its own slot because one choice also changes the check boxes; that slot ends in
    // GeneratePreview like the others.
    connect(popDateSep, &QComboBox::currentIndexChanged, this, &TextExportWindow::popDateSep_Change);
    for (QComboBox *box : {popDateFormat, popDateNumSep, popNumSep, popEOL})
        if (box)
            connect(box, &QComboBox::currentIndexChanged, this, &TextExportWindow::GeneratePreview);
    for (QCheckBox *box : {chkYearFormat, chkTwoDigitDate, chkTwoDigitNumbers})
        connect(box, &QCheckBox::toggled, this, &TextExportWindow::GeneratePreview);
    connect(btnExport, &QPushButton::clicked, this, &TextExportWindow::btnExport_Action);
    connect(btnCancel, &QPushButton::clicked, this, &TextExportWindow::btnCancel_Action);
    connect(bevHelp, &QToolButton::clicked, this, &TextExportWindow::bevHelp_Action);
    WindowParts::wireClose(this, btnCancel);
    // Comes after the connections, so that a change of the chosen lottery made here reaches
    // popSelectLottery_Change and loads its data.
    MainLottery::choose(popSelectLottery);
}

QList<QWidget *> TextExportWindow::optionControls() const
{
    QList<QWidget *> controls;
    // Cancel, help and the lottery pop-up are left out, so they stay usable while no lottery is
    // chosen. The day boxes need no entry, since they are children of groupDays and are disabled
    // with it. Controls this kind does not have are null and skipped.
    for (QWidget *w : std::initializer_list<QWidget *>{
             btnExport, labDateFormat, chkYearFormat, popDateFormat, labDateNumSep, popDateNumSep, labDateSep,
             popDateSep, labNumSep, popNumSep, chkTwoDigitDate, chkTwoDigitNumbers, labPreview, labEOL,
             popEOL, txtPreview, groupDays})
        if (w)
            controls.append(w);
    return controls;
}

void TextExportWindow::setOptionsEnabled(bool enabled)
{
    for (QWidget *w : optionControls())
        w->setEnabled(enabled);
}

void TextExportWindow::popSelectLottery_Change()
{
    GlobalModule::Trap(
        m_config.choiceCode,
        [&] {
            // The placeholder entry is no lottery, so it is caught before the look-up, which would
            // otherwise report it as not found.
            if (popSelectLottery->currentText() == GlobalModule::LotteryPlaceholder()) {
                setOptionsEnabled(false);
                txtPreview->clear();
                return;
            }
            // Comes before the look-up, so a lottery that fails to load leaves the options enabled
            // and takes away the export button alone.
            setOptionsEnabled(true);
            const std::optional<DrawingExport::Lottery> lottery =
                lookUpLottery(popSelectLottery->currentText());
            if (!lottery) {
                btnExport->setEnabled(false);
                return;
            }
            // Reached only after a successful look-up; otherwise m_lottery keeps the lottery
            // loaded before.
            m_lottery = *lottery;
            chkTwoDigitNumbers->setChecked(m_lottery.FieldSize == 2);
            // Called directly because setChecked sends no signal when the box already has that
            // state, and the preview would then still show the previous lottery.
            GeneratePreview();
        },
        m_config.storeChoiceCode);
}

void TextExportWindow::popDateSep_Change()
{
    // Index 16 is the last of the 17 labels and means no separator. Without padding, January 11
    // and November 1 would both be written as 111.
    if (popDateSep->currentIndex() == 16) {
        // With nothing between them, the date parts must keep their full width to be read back.
        chkYearFormat->setChecked(true);
        chkTwoDigitDate->setChecked(true);
    }
    GeneratePreview();
}

void TextExportWindow::GeneratePreview()
{
    GlobalModule::Trap(m_config.previewCode, [&] {
        // Cleared first, so that an error further down leaves an empty field and not the sample of
        // earlier settings.
        txtPreview->clear();
        ExportLine::Layout layout;
        layout.dateOrder = popDateFormat->currentIndex();
        layout.fourDigitYears = chkYearFormat->isChecked();
        layout.twoDigitDate = chkTwoDigitDate->isChecked();
        layout.dateSeparator = GlobalModule::GetSeparator(popDateSep->currentIndex());
        if (m_config.fixedSeparator) {
            // One character serves both places, and the two pop-ups must not be touched here, as
            // this kind has none.
            layout.dateNumberSeparator = layout.numberSeparator =
                QString::fromLatin1(m_config.fixedSeparator);
        } else {
            layout.dateNumberSeparator = GlobalModule::GetSeparator(popDateNumSep->currentIndex());
            layout.numberSeparator = GlobalModule::GetSeparator(popNumSep->currentIndex());
        }
        layout.twoDigitNumbers = chkTwoDigitNumbers->isChecked();
        layout.lineEnd = popEOL->currentIndex();
        // Kept for btnExport_Action, which starts from this copy, so the file follows the layout
        // last previewed.
        m_layout = layout;
        txtPreview->setText(ExportLine::PreviewLine(layout, m_lottery.PoolSize));
    });
}

void TextExportWindow::btnExport_Action()
{
    GlobalModule::Trap(m_config.exportCode, [&] {
        const QString name = popSelectLottery->currentText();
        const std::optional<QString> path = askExportFile(DrawingExport::SuggestedFileName(
            name, GlobalModule::GenDateStamp(), QString::fromLatin1(m_config.fileEnding)));
        // Cancelling the save dialog ends the action before anything is started.
        if (!path)
            return;
        DrawingExport::TextOptions options;
        options.layout = m_layout;
        // The date order and line end are read from their pop-ups as the export starts.
        options.layout.dateOrder = popDateFormat->currentIndex();
        options.layout.lineEnd = popEOL->currentIndex();
        options.numbersAsIntegers = m_config.numbersAsIntegers;
        // For the other kinds options.weekdays is left as it was constructed, and the day boxes do
        // not exist.
        if (m_config.weekdays) {
            ExportLine::Weekdays days{};
            // The index matches the names in the constructor: 0 is Sunday and 6 is Saturday.
            for (size_t i = 0; i < days.size(); ++i)
                days[i] = chkDay[i]->isChecked();
            options.weekdays = days;
        }
        const ExportRun::Job job = WindowExport::OnOwnConnection(
            [lottery = m_lottery, options, path = *path](Database &db, const DrawingExport::Progress &progress) {
                const DrawingExport::Result result = DrawingExport::ExportText(db, lottery, options, path, progress);
                // An empty text stands for success; anything else is the error.
                return result.ok ? QString() : result.error;
            });
        m_export->start(job, *path, QString::fromLatin1(m_config.success),
                        optionControls() << popSelectLottery);
    });
}

bool TextExportWindow::isExporting() const
{
    // m_export is the one record of a running export; the window keeps no flag of its own that
    // could disagree with it.
    return m_export->isRunning();
}

void TextExportWindow::btnCancel_Action()
{
    // The button has two uses: during an export it asks for a stop and the window stays open,
    // otherwise it closes the window. Escape takes the same path, as wireClose ties it to this
    // button.
    if (!m_export->stopIfRunning())
        close();
}

void TextExportWindow::bevHelp_Action()
{
    GlobalModule::InvokeHelp(QString::fromLatin1(m_config.helpPage));
}
