/*
 * Turns a text file into a stored wheel in two steps that share m_wheel. First btnSelect_Action
 * hands a path to GetWheel, which reads and checks the file, shows its facts and offers the
 * guarantees that fit its ticket size. Then btnImport_Action checks the guarantee the user picked
 * against the tickets, saves the lines under a name made from it, and closes the window. Able
 * switches the labels with the facts, while setImportable switches the guarantee sentence and the
 * Import button, which stay off until a read has fully succeeded.
 */
#include "wheels/ui/frmWheelImporter.h"

#include "core/ErrorReporting.h"
#include "core/FileTypes.h"
#include "core/Folders.h"
#include "core/RuntimeErrors.h"
#include "core/WheelNames.h"
#include "core/ui/CloseItem.h"
#include "core/ui/WindowRegistry.h"
#include "platform/NumberFormat.h"
#include "platform/Prompt.h"
#include "platform/UserFile.h"
#include "wheels/WheelLines.h"
#include "wheels/ui/GuaranteeRun.h"
#include "wheels/ui/WheelWindowParts.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>

using namespace WheelWindowParts;

void frmWheelImporter::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmWheelImporter"), [] { return new frmWheelImporter; });
}

frmWheelImporter::frmWheelImporter(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(QStringLiteral("frmWheelImporter"));
    setWindowTitle(QStringLiteral("Wheel Importer"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setFixedSize(420, 320);

    btnSelect = button(this, "btnSelect", QStringLiteral("Select"), QStringLiteral("Select wheel to import"));
    btnSelect->setGeometry(20, 16, 90, 26);
    labStatus = label(this, "labStatus", QStringLiteral("Status: waiting for user to select wheel file..."));
    labStatus->setGeometry(122, 18, 280, 22);
    QFont italic = labStatus->font();
    italic.setItalic(true);
    labStatus->setFont(italic);

    // Makes a caption and its value side by side and stores both through the reference parameters,
    // so the members are set by this call and must not be used before it.
    auto infoRow = [this](const char *captionName, const QString &caption, const char *valueName, int y,
                          QLabel *&captionLabel, QLabel *&valueLabel) {
        captionLabel = label(this, captionName, caption);
        captionLabel->setGeometry(20, y, 160, 20);
        captionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valueLabel = label(this, valueName, QString());
        valueLabel->setGeometry(190, y, 210, 20);
    };
    infoRow("labNumberSeparatorCaption", QStringLiteral("Number Separator:"), "labNumberSeparator", 58,
            labNumberSeparatorCaption, labNumberSeparator);
    infoRow("labNumbersDrawnCaption", QStringLiteral("Numbers Drawn (k):"), "labNumbersDrawn", 82,
            labNumbersDrawnCaption, labNumbersDrawn);
    infoRow("labWheelPoolSizeCaption", QStringLiteral("Wheel Pool Size:"), "labWheelPoolSize", 106,
            labWheelPoolSizeCaption, labWheelPoolSize);
    infoRow("labWheelSizeCaption", QStringLiteral("Wheel Size:"), "labWheelSize", 130, labWheelSizeCaption,
            labWheelSize);

    // The five pieces and the two lists form one sentence: "If 5 numbers drawn are from the wheel
    // pool, then at least one set of 4 numbers will match."
    const char *sentence[] = {"If", "numbers drawn are", "from the wheel pool, then at least one", "set of ",
                              "numbers will match."};
    for (int i = 0; i < 5; ++i)
        lab[size_t(i)] = label(this, "lab", QString::fromLatin1(sentence[i]));
    lab[0]->setGeometry(20, 172, 20, 22);
    popNumbersDrawn = popup(this, "popNumbersDrawn", {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")},
                            QStringLiteral("Numbers drawn from wheel pool"));
    // Index 2 is "5". These rows just fill the disabled list; GetWheel replaces them with ones
    // that suit the file.
    popNumbersDrawn->setCurrentIndex(2);
    popNumbersDrawn->setGeometry(44, 172, 60, 22);
    lab[1]->setGeometry(112, 172, 200, 22);
    lab[2]->setGeometry(20, 198, 380, 22);
    lab[3]->setGeometry(20, 224, 50, 22);
    popMatch = popup(this, "popMatch",
                     {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")},
                     QStringLiteral("\"Guarantee\" {t}"));
    popMatch->setCurrentIndex(3);
    popMatch->setGeometry(72, 224, 60, 22);
    lab[4]->setGeometry(140, 224, 200, 22);

    btnImport = button(this, "btnImport", QStringLiteral("Import"), QStringLiteral("Import wheel"));
    btnImport->setGeometry(20, 274, 90, 26);
    bevHelp = helpButton(this, QStringLiteral("06-Utilities/09-Wheels/09-Wheel Importer.html"));
    bevHelp->move(372, 272);

    // No file has been read yet, so both groups start disabled.
    Able(false);
    setImportable(false);

    connect(btnSelect, &QPushButton::clicked, this, &frmWheelImporter::btnSelect_Action);
    // Connected after the lists have got their first rows, so setting those up does not run
    // popNumbersDrawn_Change.
    connect(popNumbersDrawn, &QComboBox::currentIndexChanged, this, &frmWheelImporter::popNumbersDrawn_Change);
    connect(btnImport, &QPushButton::clicked, this, &frmWheelImporter::btnImport_Action);
    BindCloseItem(this);
}

// Covers the facts read from the file and nothing that starts an import; setImportable does that
// part.
void frmWheelImporter::Able(bool on)
{
    for (QLabel *l : {labNumberSeparatorCaption, labNumberSeparator, labNumbersDrawnCaption, labNumbersDrawn,
                      labWheelPoolSizeCaption, labWheelPoolSize, labWheelSizeCaption, labWheelSize})
        l->setEnabled(on);
}

// The guarantee sentence and Import: usable only while a valid read is at hand.
void frmWheelImporter::setImportable(bool on)
{
    for (QLabel *l : lab)
        l->setEnabled(on);
    popNumbersDrawn->setEnabled(on);
    popMatch->setEnabled(on);
    btnImport->setEnabled(on);
}

void frmWheelImporter::btnSelect_Action()
{
    GlobalModule::Trap("277", [&] {
        // The facts are greyed until GetWheel has a valid wheel and enables them again.
        Able(false);
        FileRequest request;
        request.title = QStringLiteral("Import Wheel");
        request.prompt = QStringLiteral("Select the wheel to import");
        request.actionCaption = QStringLiteral("Select");
        request.initialFolder = GlobalModule::GetDefFileLoc(QStringLiteral("Import Files"));
        request.filters = {FileTypes::filter(QStringLiteral("text/plain"))};
        if (const std::optional<QString> path = Prompt::get().openFile(request))
            GetWheel(*path);
    });
}

void frmWheelImporter::GetWheel(const QString &path)
{
    // Whatever ends this read short leaves nothing to import.
    setImportable(false);
    GlobalModule::Trap("27A", [&] {
        // The file is owned here and closes when the lambda ends, whichever way it ends. Without a
        // file there is nothing more to do.
        const std::unique_ptr<QFile> file = OpenUserFileOrTell(path);
        if (!file)
            return;
        labStatus->setText(QStringLiteral("Status: reading file..."));
        // Reading blocks the event loop, so without an immediate repaint the new status would not
        // be seen until the work was over.
        labStatus->repaint();
        ImportedWheel wheel;
        const bool read = wheel.read(*file);
        // Copied before the result is looked at, so a failed read replaces the earlier wheel too
        // and no old tickets stay behind it.
        m_wheel = wheel;
        if (!read)
            throw RuntimeException(wheel.errorString().toStdString());
        labStatus->setText(QStringLiteral("Status: analyzing file..."));
        labStatus->repaint();
        if (!m_wheel.isWheel()) {
            Prompt::beep();
            Prompt::message(QStringLiteral("This doesn't seem to be a valid wheel file."));
            return;
        }
        const QString separatorName = ImportedWheel::SeparatorName(m_wheel.separator());
        if (!separatorName.isEmpty())
            labNumberSeparator->setText(separatorName);
        labWheelSize->setText(Format(m_wheel.tickets(), u"###,###,##0"));
        labNumbersDrawn->setText(QString::number(m_wheel.numbersPerTicket()));
        Able(true);
        labWheelPoolSize->setText(QString::number(m_wheel.poolSize()));
        labStatus->setText(QStringLiteral("File: '") + QFileInfo(path).fileName() + QLatin1Char('\''));
        {
            // Clearing and refilling would run popNumbersDrawn_Change on a half-built list. The
            // signals are held back for this block, and the handler is called once by hand after
            // it.
            const QSignalBlocker quiet(popNumbersDrawn);
            popNumbersDrawn->clear();
            // A ticket of 6 numbers gives the rows 2, 3, 4, 5 and 6. A ticket of 1 gives none, and
            // the index below becomes -1.
            for (int m = 2; m <= m_wheel.numbersPerTicket(); ++m)
                popNumbersDrawn->addItem(QString::number(m));
            popNumbersDrawn->setCurrentIndex(popNumbersDrawn->count() > 0 ? 0 : -1);
        }
        popNumbersDrawn_Change();
        // Last on purpose: each early return or exception above leaves Import disabled.
        setImportable(true);
    });
}

// Refills popMatch so that the matched count cannot exceed the drawn count. With 4 drawn it offers
// 2, 3 and 4 and selects 4, the strongest claim; below 2 the list stays empty and the index is 0 -
// 1 = -1.
void frmWheelImporter::popNumbersDrawn_Change()
{
    GlobalModule::Trap("27B", [&] {
        popMatch->clear();
        const int m = wholeNumber(popNumbersDrawn->currentText());
        for (int t = 2; t <= m; ++t)
            popMatch->addItem(QString::number(t));
        popMatch->setCurrentIndex(popMatch->count() - 1);
    });
}

// Takes the matched count first and the drawn count second, the same pair that btnImport_Action
// checks. Trap gets an empty string as the value to fall back on.
QString frmWheelImporter::GenFileName() const
{
    return GlobalModule::Trap(
        "279", [&] {
            return m_wheel.fileName(wholeNumber(popMatch->currentText()),
                                    wholeNumber(popNumbersDrawn->currentText()));
        },
        QString());
}

void frmWheelImporter::btnImport_Action()
{
    GlobalModule::Trap(
        "104",
        [&] {
            // The name is made before the lists are disabled for the check, from the same
            // selections as t and m below, so the name and the checked guarantee agree.
            const QString name = GenFileName();
            const QStringList lines = m_wheel.wheelLines();
            // The name is the only record of the guarantee, so a wheel is stored only under one
            // it holds. Lines that are no tickets of the pool are refused by the save below.
            const int t = wholeNumber(popMatch->currentText());
            const int m = wholeNumber(popNumbersDrawn->currentText());
            // Import waits for the check it started: one check, one save.
            setImportable(false);
            // Enables the controls again on each way out of the lambda, be it a return, an
            // exception or the end.
            const auto importable = qScopeGuard([this] { setImportable(true); });
            const GuaranteeRun run = CheckGuaranteeWithProgress(this, lines, m_wheel.poolSize(), t, m);
            // A check that did not run to its end proves nothing, so nothing is saved and no
            // message is added here.
            if (run.end != GuaranteeRun::End::Checked)
                return;
            // Points into run, which lives until the lambda ends.
            const WheelGuarantee::Result *guarantee = &run.result;
            // Just a proven miss stops the import. An Unchecked outcome goes on to be saved, and
            // the user is told so in the note below.
            if (guarantee->outcome == WheelGuarantee::Result::Misses) {
                Prompt::message(QStringLiteral("The wheel was not saved.\n\n") +
                                WheelGuarantee::MissedMessage(*guarantee, t, m) +
                                QStringLiteral("\n\nChoose a guarantee the wheel holds."));
                return;
            }
            QString refusal;
            // A refused save shows its reason and leaves the window open, so the user can change
            // the guarantee and try again.
            if (!WheelLines::Save(connection(), name, lines, &refusal)) {
                Prompt::message(refusal);
                return;
            }
            const QString note = guarantee->outcome == WheelGuarantee::Result::Unchecked
                                     ? QStringLiteral("\n\n") + WheelGuarantee::UncheckedNote(*guarantee)
                                     : QString();
            Prompt::message(QStringLiteral("Wheel saved as '") + name +
                            QStringLiteral("', and will appear in the Suggestion popup menu as '") +
                            GlobalModule::WheelRowDescription(name) + QStringLiteral("'.") + note);
            // Reached after a successful save alone; the returns above keep the window and the
            // wheel it has read.
            close();
        },
        false);
}
