/*
 * Runs a folder permission test when Start is pressed and tells the user how it went. FolderCheck
 * does the testing through the probe that the window owns; the window turns the result into a
 * message and decides whether to stay open. Only an I/O failure keeps it open; a pass or a list of
 * errors ends with the window closing.
 */
#include "info/ui/frmCheckIO.h"

#include "core/Dates.h"
#include "core/ErrorReporting.h"
#include "core/Folders.h"
#include "core/ui/CloseItem.h"
#include "core/ui/EscapeKey.h"
#include "core/ui/Picture.h"
#include "core/ui/WindowRegistry.h"
#include "info/FolderCheck.h"
#include "platform/Prompt.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QKeyEvent>
#include <QToolButton>

frmCheckIO::frmCheckIO(QWidget *parent) : ToolWindow(parent), m_probe(std::make_unique<FolderProbe>())
{
    setObjectName(QStringLiteral("frmCheckIO"));
    setWindowTitle(QStringLiteral("Check IO Permissions"));
    // These flags replace the earlier ones. No maximize button is asked for, as the size is fixed.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setFixedSize(360, 130);

    Label1 = new QLabel(QStringLiteral("This utility will test if Quorvane has permission to access the folders it "
                                       "requires to operate properly. "),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setGeometry(20, 14, 320, 54);

    btnStart = new QPushButton(QStringLiteral("Start"), this);
    btnStart->setObjectName(QStringLiteral("btnStart"));
    btnStart->setGeometry(20, 86, 90, 26);

    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(200, 86, 90, 26);
    btnCancel->setAutoDefault(false);

    bevHelp = new QToolButton(this);
    bevHelp->setObjectName(QStringLiteral("bevHelp"));
    bevHelp->setIcon(HelpPicture());
    // The button shows only a picture, so screen readers need this name to announce it.
    bevHelp->setAccessibleName(QStringLiteral("Invoke help system"));
    bevHelp->setGeometry(312, 84, 28, 28);

    connect(btnStart, &QPushButton::clicked, this, &frmCheckIO::btnStart_Action);
    connect(btnCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(bevHelp, &QToolButton::clicked, this, &frmCheckIO::bevHelp_Action);
    BindCloseItem(this);
    AnswerEscape(this, btnCancel);
}

// Gets the keys that the focused child leaves unhandled. click() takes the same path as the mouse,
// so a disabled Start would ignore Return as well. Other keys must go on to the base class.
void frmCheckIO::keyPressEvent(QKeyEvent *event)
{
    // Return presses Start, as in a dialog (and Escape Cancel).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        btnStart->click();
    else
        ToolWindow::keyPressEvent(event);
}

// Defined here and not in the header, where FolderProbe is only declared: the unique_ptr needs the
// complete type to delete it.
frmCheckIO::~frmCheckIO() = default;

void frmCheckIO::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmCheckIO"), [] { return new frmCheckIO; });
}

// Takes ownership and destroys the former probe. The new one must not be null, because
// btnStart_Action dereferences it without a test. Call it before Start is pressed, since each run
// uses the probe held at that moment.
void frmCheckIO::setProbe(std::unique_ptr<FolderProbe> probe)
{
    m_probe = std::move(probe);
}

void frmCheckIO::btnStart_Action()
{
    GlobalModule::Trap("215", [&] {
        // Each press generates its own stamp, so a second try does not reuse that of the first.
        const QString stamp = GlobalModule::GenSerialNumber();
        const FolderCheckResult result = FolderCheck::Run(FolderCheck::Folders(), stamp, *m_probe);
        // This is tested before allPassed(), so a run that broke off with an I/O failure is
        // reported as such whatever its checks say. The return leaves only the lambda.
        if (result.ioFailure) {
            // The window stays open for another try.
            Prompt::message(FolderCheck::IoErrorMessage(result.checks));
            return;
        }
        if (result.allPassed()) {
            Prompt::message(QStringLiteral("All permissions seem to be set properly."));
            close();
            return;
        }
        // Kept apart from the question's text, so that the clipboard receives the error message
        // without the sentence about copying.
        const QString message = FolderCheck::ErrorMessage(result.checks);
        Question question;
        question.title = QStringLiteral("Errors Found");
        question.message = message + QStringLiteral("\n\nCopy error message to System Clipboard?");
        question.icon = PromptIcon::Caution;
        // "No" is the default button.
        question.actionCaption = QStringLiteral("No");
        // The captions are the reverse of what the answer names suggest: Action means No, and
        // Alternate means Yes. Whoever changes a caption must change the comparison below with it.
        question.alternateCaption = QStringLiteral("Yes");
        if (Prompt::ask(question) == Answer::Alternate)
            QGuiApplication::clipboard()->setText(message);
        // Reached after either answer: the window closes whether or not the message was copied.
        close();
    });
}

void frmCheckIO::bevHelp_Action()
{
    GlobalModule::InvokeHelp(QStringLiteral("06-Utilities/12-Check IO Permissions.html"));
}
