/*
 * Lets the user pick a wheel, a number separator and a line end, and writes that wheel to a file
 * of their choice. Event_Open fills the wheel list from the database, popWheel_Change keeps Export
 * disabled while the placeholder is selected, and btnExport_Action turns the three choices into a
 * source path, a separator and a line end for WheelExport::Export. The separator and line end
 * lists are read by index, so the order of their rows matters.
 */
#include "wheels/ui/frmWheelExporter.h"

#include "core/ErrorReporting.h"
#include "core/FileTypes.h"
#include "core/Folders.h"
#include "core/NumberLists.h"
#include "core/ui/CloseItem.h"
#include "core/ui/LotteryPickers.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Prompt.h"
#include "wheels/WheelChoices.h"
#include "wheels/WheelExport.h"
#include "wheels/WheelLibrary.h"
#include "wheels/ui/WheelWindowParts.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace WheelWindowParts;

void frmWheelExporter::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmWheelExporter"), [] { return new frmWheelExporter; });
}

frmWheelExporter::frmWheelExporter(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(QStringLiteral("frmWheelExporter"));
    setWindowTitle(QStringLiteral("Wheel Exporter"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setFixedSize(480, 200);

    StaticText1 = label(this, "StaticText1", QStringLiteral("Select Wheel to Export:"));
    StaticText1->setGeometry(20, 14, 440, 20);
    popWheel = popup(this, "popWheel", {}, QStringLiteral("Select wheel to export"));
    popWheel->setGeometry(20, 36, 440, 24);
    StaticText2 = label(this, "StaticText2", QStringLiteral("Number Separator:"));
    StaticText2->setGeometry(20, 76, 170, 22);
    // btnExport_Action passes the index of the row to GetSeparator, so these labels and that
    // function must keep the same order.
    popNumSep = popup(this, "popNumSep", WheelExport::SeparatorLabels(),
                      QStringLiteral("Choose separator between numbers"));
    popNumSep->setGeometry(200, 76, 260, 24);
    StaticText3 = label(this, "StaticText3", QStringLiteral("End-of-Line Terminator:"));
    StaticText3->setGeometry(20, 108, 170, 22);
    // The member is a plain QComboBox pointer, so a local of the derived type is kept long enough
    // to call fill().
    auto *eol = new popSelEOL(this);
    eol->setObjectName(QStringLiteral("popEOL"));
    eol->setToolTip(QStringLiteral("Choose end-of-line (EOL) terminator"));
    eol->setGeometry(200, 108, 260, 24);
    eol->fill();
    popEOL = eol;
    btnExport = button(this, "btnExport", QStringLiteral("Export"), QStringLiteral("Export wheel"));
    btnExport->setGeometry(20, 154, 90, 26);
    // Nothing can be exported until popWheel_Change finds a real wheel selected.
    btnExport->setEnabled(false);
    bevHelp = helpButton(this, QStringLiteral("06-Utilities/09-Wheels/08-Wheel Exporter.html"));
    bevHelp->move(432, 152);

    connect(popWheel, &QComboBox::currentIndexChanged, this, &frmWheelExporter::popWheel_Change);
    connect(btnExport, &QPushButton::clicked, this, &frmWheelExporter::btnExport_Action);
    BindCloseItem(this);
    // Comes last, as it needs the lists and the button to exist.
    Event_Open();
}

void frmWheelExporter::Event_Open()
{
    GlobalModule::Trap("275", [&] {
        popEOL->setCurrentIndex(0);
        const WaitCursor wait;
        // The placeholder stays alone when the table cannot be read.
        fillWheels(popWheel, {});
        fillWheels(popWheel, WheelChoices::WheelsByTickets(connection()));
        // currentIndexChanged is emitted just when the index changes, so the button is set here
        // directly instead of relying on the signal.
        popWheel_Change();
    });
}

// Tells a wheel from the placeholder by text, so a placeholder worded differently in the list
// would enable Export.
void frmWheelExporter::popWheel_Change()
{
    btnExport->setEnabled(popWheel->currentText() != WheelChoices::Placeholder());
}

void frmWheelExporter::btnExport_Action()
{
    GlobalModule::Trap("274", [&] {
        // Everything is read from the lists before the dialog opens, and the name serves both to
        // find the source file and to suggest the target.
        const QString name = chosenWheel(popWheel);
        const QString location = GlobalModule::WHEELS_GetLocation(connection(), name);
        const QString separator = GlobalModule::GetSeparator(popNumSep->currentIndex());
        const QString lineEnd = WheelExport::LineEnd(popEOL->currentIndex());
        FileRequest request;
        request.title = QStringLiteral("Export Wheel");
        request.prompt = QStringLiteral("Export Wheel As");
        request.initialFolder = GlobalModule::GetDefFileLoc(QStringLiteral("Export Files"));
        request.suggestedName = name;
        request.filters = {FileTypes::saveFilter(QStringLiteral("Wheels"), request.suggestedName)};
        // No target means the user cancelled, and nothing has been written by then.
        const std::optional<QString> target = Prompt::get().saveFile(request);
        if (!target)
            return;
        QString error;
        bool exported = false;
        {
            // The inner block limits the wait cursor to the export, so it is gone before either
            // message below appears.
            const WaitCursor wait;
            // Every location but the user's is read as a program wheel.
            exported = WheelExport::Export(GlobalModule::WheelFilePath(name, location), *target, separator,
                                           lineEnd, &error);
        }
        if (exported)
            GlobalModule::DisplayMinorMsg(QStringLiteral("Wheel has been successfully exported."));
        else
            Prompt::message(error);
    });
}
