/*
 * Runs the import of a version 6 or 7 database from one window class, with the differences between
 * the versions held in a Texts record and a Version value. Select checks the current database,
 * asks for the old file, and starts a Worker that opens its own connection and calls Run. Events
 * from Run come back to the GUI thread as lines in the results, and the final Outcome is shared
 * between the worker and the window. finished() reads that Outcome once the worker has ended and
 * adds the totals and messages. Closing the window first stops the worker and waits for it.
 */
#include "database/ui/OldImportWindows.h"

#include "core/Connection.h"
#include "core/ErrorReporting.h"
#include "core/FileTypes.h"
#include "core/ui/CloseItem.h"
#include "core/ui/Picture.h"
#include "core/ui/WindowRegistry.h"
#include "lottery/ui/maintenance/MaintenanceWindow.h"
#include "platform/Database.h"
#include "platform/Locations.h"
#include "platform/Prompt.h"
#include "platform/Worker.h"
#include "transfer/import/ImportReport.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace OldDatabaseImport;

// What the two windows say and where they look, by version.
struct OldImportWindow::Texts
{
    // Passed to Trap and ErrHandler as the code of this window, so an error raised in the worker
    // is reported under the same code as one raised by Select.
    const char *code;
    QString name;
    QString title;
    // Just the digit, built into captions, the folder and the file name: "6" gives "Quorvane v6
    // Files/Database" and "QV6_DATABASE.rsd".
    QString versionWord;
    QString explanation;
    QString bothCaption;
    QString selectTip;
    QString helpPage;
};

namespace {

// At most this many refused lotteries are named in the closing message; the results list all.
constexpr int kNamedRefusals = 12;

} // namespace

// m_texts is a reference, so it has to be bound in the initializer list, and it stays valid
// because textsOf() returns static objects.
OldImportWindow::OldImportWindow(Version version, QWidget *parent)
    : ToolWindow(parent), m_texts(textsOf(version)), m_version(version)
{
    setObjectName(m_texts.name);
    setWindowTitle(m_texts.title);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    Label2 = new QLabel(m_texts.explanation, this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    layout->addWidget(Label2);

    GroupBox1 = new QGroupBox(QStringLiteral("Select Type for Import"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *choices = new QVBoxLayout(GroupBox1);
    // The order is a contract with btnSelect_Action, which reads index 0 as built-in, 1 as custom
    // and anything else as both.
    const std::array<QString, 3> captions = {QStringLiteral("Built-In Lotteries"),
                                             QStringLiteral("Custom Lotteries"), m_texts.bothCaption};
    for (std::size_t i = 0; i < rad1.size(); ++i) {
        rad1[i] = new QRadioButton(captions[i], GroupBox1);
        rad1[i]->setObjectName(QStringLiteral("rad1_%1").arg(i));
        choices->addWidget(rad1[i]);
    }
    // Radio buttons with the same parent exclude each other, so with one checked from the start
    // there is always a kind to import.
    rad1[2]->setChecked(true);
    // For version 6 the box is never made and chkVirtual stays null, so code that reads it must
    // test the pointer first.
    if (version == Version::V7) {
        chkVirtual = new QCheckBox(QStringLiteral("Virtual Lotteries"), GroupBox1);
        chkVirtual->setObjectName(QStringLiteral("chkVirtual"));
        chkVirtual->setChecked(true);
        choices->addWidget(chkVirtual);
    }
    layout->addWidget(GroupBox1);

    auto *actions = new QHBoxLayout;
    btnSelect = new QPushButton(QStringLiteral("Select"), this);
    btnSelect->setObjectName(QStringLiteral("btnSelect"));
    btnSelect->setToolTip(m_texts.selectTip);
    btnStop = new QPushButton(QStringLiteral("Stop"), this);
    btnStop->setObjectName(QStringLiteral("btnStop"));
    btnStop->setToolTip(QStringLiteral("Stop the import; the lotteries already imported stay"));
    // Enabled by btnSelect_Action just before the worker starts and disabled again in finished().
    btnStop->setEnabled(false);
    actions->addWidget(btnSelect);
    actions->addWidget(btnStop);
    actions->addStretch();
    layout->addLayout(actions);

    Label1 = new QLabel(QStringLiteral("Results"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(Label1);
    txtResults = new QTextEdit(this);
    txtResults->setObjectName(QStringLiteral("txtResults"));
    txtResults->setAcceptRichText(false);
    txtResults->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(txtResults, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setToolTip(QStringLiteral("Close window"));
    bevHelp = new QToolButton(this);
    bevHelp->setObjectName(QStringLiteral("bevHelp"));
    bevHelp->setIcon(HelpPicture());
    bevHelp->setIconSize(QSize(20, 20));
    bevHelp->setToolTip(QStringLiteral("Invoke help system"));
    bevHelp->setFocusPolicy(Qt::NoFocus);
    bottom->addWidget(btnClose);
    bottom->addWidget(bevHelp);
    layout->addLayout(bottom);
    resize(500, 480);

    connect(btnSelect, &QPushButton::clicked, this, &OldImportWindow::btnSelect_Action);
    connect(btnStop, &QPushButton::clicked, this, &OldImportWindow::btnStop_Action);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    connect(bevHelp, &QToolButton::clicked, this, [this] { GlobalModule::InvokeHelp(m_texts.helpPage); });
    BindCloseItem(this);
}

// Defined here, where Worker is a complete type; the header merely declares it, and unique_ptr
// needs the full type to delete it.
OldImportWindow::~OldImportWindow() = default;

// False both before the first import, when there is no worker, and after the worker is done,
// though m_worker still points to it.
bool OldImportWindow::isRunning() const
{
    return m_worker && !m_worker->isDone();
}

// Settles everything that needs the user or a widget first, then hands the work to the worker. A
// return from the lambda before the button is disabled leaves Select usable for another try.
void OldImportWindow::btnSelect_Action()
{
    GlobalModule::Trap(m_texts.code, [&] {
        if (isRunning())
            return;
        // The global count is tested first; the connection is asked only if that count is below 1.
        // Either sign of existing lotteries leads to the question.
        if (GlobalModule::NumberOfLotteries >= 1 || !TargetIsEmpty(GlobalModule::Connection())) {
            // An import cut short (a kill, a crash, Stop) leaves lotteries behind; choosing
            // the same file again finishes it, so that way stays open beside the rebuild.
            Prompt::beep();
            Question offer;
            offer.title = QStringLiteral("Rebuild Database");
            offer.icon = PromptIcon::Note;
            offer.message =
                QStringLiteral("This function will only work on an empty database (with no lotteries "
                               "setup).\n\nWould you like to launch the Force Database Rebuild "
                               "function?");
            offer.explanation =
                QStringLiteral("If an import of a version %1 database was cut short, choose Finish Import "
                               "and select the same file: the lotteries it brought over stay as they are "
                               "and the others are imported.")
                    .arg(m_texts.versionWord);
            offer.actionCaption = QStringLiteral("Yes");
            offer.alternateCaption = QStringLiteral("Finish Import");
            offer.cancelCaption = QStringLiteral("No");
            const Answer answer = Prompt::ask(offer);
            // Finish Import is the alternate answer and goes on to the file choice just as an
            // empty database does. Whether the file fits the lotteries already there is left to
            // Run, whose End::NotEmpty is reported in finished(). Yes opens the rebuild window and
            // No does nothing more than refresh the main window.
            if (answer != Answer::Alternate) {
                if (answer == Answer::Action)
                    WindowRegistry::show(QStringLiteral("frmDelDatabase"));
                MaintenanceWindow::PopulateMain();
                return;
            }
        }
        FileRequest request;
        request.title = QStringLiteral("Select Quorvane v%1 Database").arg(m_texts.versionWord);
        request.prompt = QStringLiteral("Select the v%1 database to import").arg(m_texts.versionWord);
        request.actionCaption = QStringLiteral("Select");
        request.filters = {FileTypes::filter(QStringLiteral("SQLIteDB"))};
        request.suggestedName = QStringLiteral("QV%1_DATABASE.rsd").arg(m_texts.versionWord);
        request.initialFolder =
            QDir(Locations::documents())
                .filePath(QStringLiteral("Quorvane v%1 Files/Database").arg(m_texts.versionWord));
        const std::optional<QString> file = Prompt::get().openFile(request);
        // No value and an empty name are both treated as a cancelled choice.
        if (!file || file->isEmpty()) {
            MaintenanceWindow::PopulateMain();
            return;
        }
        // finished() does not enable it again, so the worker and outcome made below are not
        // replaced while the window lives.
        btnSelect->setEnabled(false);

        // Path, file and options are read here on the GUI thread and copied into the worker's
        // lambda, so the import itself never has to read a widget or use the program's own
        // connection.
        const QString target = GlobalModule::Connection().path();
        const QString oldPath = *file;
        // With the third radio button checked both tests fail and the kind is BuiltInAndCustom.
        // For version 6 the null chkVirtual makes the last option false.
        const Options options{m_version,
                              rad1[0]->isChecked()   ? Kind::BuiltIn
                              : rad1[1]->isChecked() ? Kind::Custom
                                                     : Kind::BuiltInAndCustom,
                              chkVirtual && chkVirtual->isChecked()};
        // Window and worker each hold a share, so the result exists for as long as either needs
        // it. The worker writes it and finished() reads it after the worker has ended, which is
        // why no lock is used.
        auto outcome = std::make_shared<Outcome>();
        m_outcome = outcome;
        m_worker = std::make_unique<Worker>([this, target, oldPath, options, outcome](StopToken &stop) {
            Database db;
            // A failed connection is stored as an ordinary End::Failed, so finished() reports it
            // in the same way as an import that broke off.
            if (!db.Connect(target, false)) {
                outcome->end = End::Failed;
                outcome->error = QStringLiteral("The database cannot be opened: ") + db.ErrorMessage();
                return;
            }
            Events events;
            // Run calls these events on the worker's thread, and widgets may be touched on the GUI
            // thread alone, so each goes through onGuiThread. The inner lambdas capture by
            // reference and therefore rely on being run before the callback returns.
            events.imported = [this](const Arrival &arrival) {
                Worker::onGuiThread([&] {
                    appendLine(arrivalLine(arrival));
                    // The second line is added just when there are such drawings to count; an
                    // empty text means there is nothing to say.
                    if (const QString counts =
                            ImportReport::outsideAndRepeated(arrival.outsidePools, arrival.repeatedNumber);
                        !counts.isEmpty())
                        appendLine(arrival.name + QStringLiteral(": of its drawings, ") + counts +
                                   QStringLiteral(". They came over as stored."));
                });
            };
            events.present = [this](const QString &name) {
                Worker::onGuiThread(
                    [&] { appendLine(name + QStringLiteral(" was imported before and is kept as it is.")); });
            };
            events.refused = [this](const Refusal &refusal) {
                Worker::onGuiThread([&] { appendLine(refusalLine(refusal)); });
            };
            events.membershipDropped = [this](const DroppedMembership &dropped) {
                Worker::onGuiThread([&] {
                    // The two-argument arg() replaces both placeholders in one pass, so a lottery
                    // name that contains "%2" is kept as it is. Two chained calls would replace
                    // it.
                    appendLine(QStringLiteral("%1 came over as a lottery of its own: the virtual lottery %2 "
                                              "it is a member of was not imported.")
                                   .arg(dropped.lottery, dropped.virtualLottery));
                });
            };
            *outcome = Run(db, oldPath, options, stop, events);
        });
        // Connected before start(), so that even an import that ends at once is not missed.
        connect(m_worker.get(), &Worker::finished, this, &OldImportWindow::finished);
        btnStop->setEnabled(true);
        m_worker->start();
    });
}

// This is a request and returns at once. The worker ends later, and finished() then disables the
// button and writes the totals. Pressing Stop again merely repeats the request.
void OldImportWindow::btnStop_Action()
{
    if (m_worker)
        m_worker->requestStop();
}

void OldImportWindow::appendLine(const QString &line)
{
    // A separate cursor writes at the end of the text, so a selection or a cursor the user has
    // placed in the results is left alone. ensureCursorVisible() follows the widget's own cursor,
    // so the view scrolls along while that one stands at the end.
    QTextCursor end(txtResults->document());
    end.movePosition(QTextCursor::End);
    end.insertText(line + u'\n');
    txtResults->ensureCursorVisible();
    // Paints the line at once instead of waiting for the next paint event.
    txtResults->repaint();
}

// An unchanged name gives the short form. Otherwise the line names both and the reason: oldName
// "Lotto #1" and name "Lotto 1" with Rename::Fitted read "Lotto #1 successfully imported as Lotto
// 1 (a lottery name holds only …)."
QString OldImportWindow::arrivalLine(const Arrival &arrival)
{
    const QString rule = QStringLiteral("a lottery name holds only letters A to Z, digits, spaces, dashes, "
                                        "apostrophes and brackets");
    const QString repeated = QStringLiteral("a lottery before it has that name, letter case aside");
    QString why;
    switch (arrival.rename) {
    case OldDatabaseImport::Rename::None:
        return arrival.name + QStringLiteral(" successfully imported.");
    case OldDatabaseImport::Rename::Fitted:
        why = rule;
        break;
    case OldDatabaseImport::Rename::Repeated:
        why = repeated;
        break;
    case OldDatabaseImport::Rename::FittedAndRepeated:
        why = rule + QStringLiteral(", and ") + repeated;
        break;
    // Covers two cases: an old name that is empty or just spaces, and one in which no character
    // could be kept. The rule on allowed characters is added for the second alone, where it
    // explains something.
    case OldDatabaseImport::Rename::Unnamed:
        why = arrival.oldName.trimmed().isEmpty()
                  ? QStringLiteral("it had no name")
                  : QStringLiteral("its name holds nothing a lottery name can keep; ") + rule;
        break;
    }
    // Trimming decides whether there was a name at all; a name that is shown keeps its own spaces.
    const QString from =
        arrival.oldName.trimmed().isEmpty() ? QStringLiteral("A lottery without a name") : arrival.oldName;
    return from + QStringLiteral(" successfully imported as ") + arrival.name + QStringLiteral(" (") + why +
           QStringLiteral(").");
}

// Picks one of three forms: a refused lottery, a refused drawing with its date, or a refused
// drawing whose date is empty. Testing ofDrawing first matters, since the drawing text has a
// meaning for drawings alone.
QString OldImportWindow::refusalLine(const Refusal &refusal)
{
    if (!refusal.ofDrawing)
        return refusal.lottery + QStringLiteral(" was not imported: ") + refusal.reason;
    if (refusal.drawing.isEmpty())
        return refusal.lottery + QStringLiteral(": a drawing without a date was not imported: ") +
               refusal.reason;
    return refusal.lottery + QStringLiteral(": the drawing of ") + refusal.drawing +
           QStringLiteral(" was not imported: ") + refusal.reason;
}

// Runs when the worker signals its end. A thrown exception is dealt with first; after that the
// text depends on how Run says it ended.
void OldImportWindow::finished()
{
    btnStop->setEnabled(false);
    // An exception that left the worker's function means the result of Run was never stored, so
    // the outcome must not be read on this path.
    if (const std::exception_ptr failure = m_worker->failure()) {
        GlobalModule::ErrHandler(QString::fromLatin1(m_texts.code), failure);
        return;
    }
    const Outcome &outcome = *m_outcome;
    switch (outcome.end) {
    // Reached for instance when Finish Import was chosen with a file other than the one the
    // existing lotteries came from.
    case End::NotEmpty:
        Prompt::message(QStringLiteral("The database holds lotteries that did not come from this file, so "
                                       "nothing was imported. Only an empty database, or one that an "
                                       "import of this file left unfinished, takes an import.") +
                        (outcome.error.isEmpty() ? QString() : QStringLiteral("\n\n") + outcome.error));
        break;
    case End::Unreadable:
        appendLine(QStringLiteral("The file cannot be read as a Quorvane version %1 database. ")
                       .arg(m_texts.versionWord) +
                   outcome.error);
        break;
    case End::NoLotteries:
        Prompt::message(QStringLiteral("This database does not contain any lotteries."));
        appendLine(QStringLiteral("\n0 lotteries added."));
        break;
    // These three share the totals, because a stopped or failed import can also have brought
    // lotteries over before it ended.
    case End::Done:
    case End::Stopped:
    case End::Failed: {
        // The leading line break sets the totals apart from the list above with an empty line.
        appendLine(outcome.added == 1 ? QStringLiteral("\n1 lottery added.")
                                      : QStringLiteral("\n%1 lotteries added.").arg(outcome.added));
        if (outcome.present > 0)
            appendLine(outcome.present == 1
                           ? QStringLiteral("1 lottery imported before was kept.")
                           : QStringLiteral("%1 lotteries imported before were kept.").arg(outcome.present));
        // Refusals of drawings are just counted here; refusals of whole lotteries are in the same
        // list and are gathered into refused below.
        if (const qsizetype rows = std::count_if(outcome.refusals.cbegin(), outcome.refusals.cend(),
                                                 [](const Refusal &r) { return r.ofDrawing; });
            rows > 0)
            appendLine(rows == 1 ? QStringLiteral("1 drawing was refused (listed above).")
                                 : QStringLiteral("%1 drawings were refused (listed above).").arg(rows));
        if (const qsizetype parted = outcome.droppedMemberships.size(); parted > 0)
            appendLine(parted == 1 ? QStringLiteral("1 lottery came over without its membership of a virtual "
                                                    "lottery that was not imported (listed above).")
                                   : QStringLiteral("%1 lotteries came over without their membership of a "
                                                    "virtual lottery that was not imported (listed above).")
                                         .arg(parted));
        if (outcome.end == End::Stopped)
            appendLine(QStringLiteral("The import was stopped. The lotteries listed as imported came over "
                                      "whole; the one under way was left out."));
        QStringList refused;
        for (const Refusal &refusal : outcome.refusals) {
            if (!refusal.ofDrawing)
                refused << refusal.lottery + QStringLiteral(": ") + refusal.reason;
        }
        if (outcome.end == End::Failed) {
            Prompt::beep();
            Prompt::message(
                QStringLiteral("The import could not go on: %1\n\nThe lotteries listed as imported "
                               "came over whole.")
                    .arg(outcome.error));
        }
        // Fourteen refused lotteries give a heading of "14 lotteries", twelve named lines and "…
        // and 2 more, listed in the results."
        if (!refused.isEmpty()) {
            QStringList named = refused.mid(0, kNamedRefusals);
            if (refused.size() > kNamedRefusals)
                named << QStringLiteral("… and %1 more, listed in the results.")
                             .arg(refused.size() - kNamedRefusals);
            // The names are joined on after arg() has run, so a percent sign in a name or reason
            // cannot be mistaken for a placeholder.
            Prompt::message(QStringLiteral("%1 could not be imported:\n\n")
                                .arg(refused.size() == 1
                                         ? QStringLiteral("1 lottery")
                                         : QStringLiteral("%1 lotteries").arg(refused.size())) +
                            named.join(u'\n'));
        }
        break;
    }
    }
    // Done for each kind of ending, as even a stopped or failed import may have added lotteries.
    MaintenanceWindow::PopulateMain();
}

// The worker's callbacks hold a pointer to this window, so its thread has to end before the window
// may go. The main window is refreshed here for the lotteries that did arrive, without relying on
// finished() still being called. The base class gets the event last.
void OldImportWindow::closeEvent(QCloseEvent *event)
{
    if (isRunning()) {
        m_worker->requestStop();
        m_worker->wait();
        MaintenanceWindow::PopulateMain();
    }
    ToolWindow::closeEvent(event);
}

// The records are built on the first call and live until the program ends, which the m_texts
// reference depends on. Any version other than V6 gets the second one.
const OldImportWindow::Texts &OldImportWindow::textsOf(Version version)
{
    static const Texts six{
        "1AF",
        QStringLiteral("frmImpV6DB"),
        QStringLiteral("Import v6 Database"),
        QStringLiteral("6"),
        QStringLiteral(
            "This function will import your Quorvane version 6 database into Quorvane version 8. The "
            "original database (for version 6) will not be affected."),
        QStringLiteral("All Lotteries"),
        QStringLiteral("Select v6 Database"),
        QStringLiteral("06-Utilities/05-Database Utilities/09-Import v6 Database.html")};
    // The third choice is not called "All Lotteries" here, because virtual lotteries are chosen by
    // their own check box. The empty text leaves Select without a tool tip.
    static const Texts seven{
        "39C",
        QStringLiteral("frmImpV7DB"),
        QStringLiteral("Import v7 Database"),
        QStringLiteral("7"),
        QStringLiteral(
            "This function will import your Quorvane version 7 database into Quorvane version 8. The "
            "original database (for version 7) will not be affected."),
        QStringLiteral("Built-in and Custom Lotteries"),
        QString(),
        QStringLiteral("06-Utilities/05-Database Utilities/10-Import v7 Database.html")};
    return version == Version::V6 ? six : seven;
}

frmImpV6DB::frmImpV6DB(QWidget *parent) : OldImportWindow(Version::V6, parent) {}

void frmImpV6DB::Register()
{
    // The key is the same text as the object name in textsOf(), and the two should change
    // together. The factory makes a new window without a parent on each call.
    WindowRegistry::registerWindow(QStringLiteral("frmImpV6DB"), [] { return new frmImpV6DB; });
}

frmImpV7DB::frmImpV7DB(QWidget *parent) : OldImportWindow(Version::V7, parent) {}

void frmImpV7DB::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmImpV7DB"), [] { return new frmImpV7DB; });
}
