/*
 * Applies up to four space-cleaning options to each line of a text file and writes the result to a
 * second file. The ticks are the only state: a press of Start asks for both files, reads the ticks
 * into SpaceOptions and runs the lines through RemoveSpaces.
 */
#include "transfer/ui/utilities/frmSpaceRemover.h"

#include "core/ErrorReporting.h"
#include "core/Folders.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Prompt.h"
#include "transfer/ui/WindowParts.h"
#include "transfer/ui/utilities/UtilityFiles.h"
#include "transfer/utilities/TextUtilities.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QToolButton>

frmSpaceRemover::frmSpaceRemover(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(QStringLiteral("frmSpaceRemover"));
    setWindowTitle(QStringLiteral("Space Remover"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(220, 206);
    auto *GroupBox1 = new QGroupBox(QStringLiteral("Parameters"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(24, 14, 180, 140);
    const char *captions[] = {"Left Trim", "Right Trim", "Unitize Adjacents", "Remove All Spaces"};
    const char *tips[] = {"Remove leading spaces", "Remove trailing spaces", "Turn adjacents spaces into one space",
                          "Delete all spaces"};
    // The index ties caption, tip and position together, and btnStart_Action relies on it too: a
    // reordered caption would switch on another option. The boxes start at 29, 54, 79 and 104, and
    // the last ends at 124, inside the group's height of 140.
    for (int i = 0; i < 4; ++i) {
        chkOpt[i] = new QCheckBox(QLatin1String(captions[i]), GroupBox1);
        chkOpt[i]->setObjectName(QStringLiteral("chkOpt%1").arg(i));
        chkOpt[i]->setToolTip(QLatin1String(tips[i]));
        chkOpt[i]->setGeometry(17, 29 + 25 * i, 155, 20);
    }
    btnStart = WindowParts::button(this, QStringLiteral("btnStart"), QStringLiteral("Start"));
    btnStart->setGeometry(74, 164, 80, 24);
    QToolButton *bevHelp = WindowParts::helpButton(this, QString());
    bevHelp->move(178, 162);
    connect(btnStart, &QPushButton::clicked, this, &frmSpaceRemover::btnStart_Action);
    connect(bevHelp, &QToolButton::clicked, this, [] {
        GlobalModule::InvokeHelp(
            QStringLiteral("04-Lottery Data/04-Import Lottery Data/05-Import File Utilities/04-Space Remover.html"));
    });
    // This window has no Cancel button to pass.
    WindowParts::wireClose(this, nullptr);
}

void frmSpaceRemover::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmSpaceRemover"), [] { return new frmSpaceRemover; });
}

void frmSpaceRemover::btnStart_Action()
{
    GlobalModule::Trap("1B8", [&] {
        const auto files = UtilityFiles::ask();
        // Without a pair of files nothing is read or written, and no message is shown here.
        if (!files)
            return;
        // Filled by position: left trim, right trim, unitize, remove all. The ticks are read once,
        // so the same options apply to the whole file.
        const TextUtilities::SpaceOptions options{chkOpt[0]->isChecked(), chkOpt[1]->isChecked(),
                                                  chkOpt[2]->isChecked(), chkOpt[3]->isChecked()};
        // Every line is answered with text, even one that has become empty, and never with
        // nullopt.
        if (!UtilityFiles::rewrite(files->input, files->output, [&](const QString &line) {
                return std::optional<QString>(TextUtilities::RemoveSpaces(line, options));
            }))
            return;
        Prompt::message(QStringLiteral("Space Removing operation was successful."));
    });
}
