#include "info/ui/QtPrompter.h"

#include "core/ui/WindowPlacer.h"
#include "info/ui/FileIconsByName.h"
#include "info/ui/frmInputBox.h"
#include "info/ui/frmSelectDropDown.h"
#include "info/ui/frmSelectLottery.h"
#include "platform/Worker.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <functional>
#include <type_traits>

// Every message told, for a start that is followed on its error channel (off by default).
Q_LOGGING_CATEGORY(lcPrompt, "quorvane.prompt", QtWarningMsg)

namespace {

// Widgets live on the GUI thread only: a worker's request is handed over there and the
// worker blocks until the user has answered. A Worker's job hands it over through its Worker,
// whose window may be waiting for it to stop (a window closing mid-run): the wait serves the
// request, or, once the stop is asked, drops it, and the job goes on with the answer that
// changes nothing.
void handOver(const std::function<void()> &run)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        run();
    else if (StopToken::current())
        Worker::onGuiThread(run);
    else
        QMetaObject::invokeMethod(app, run, Qt::BlockingQueuedConnection);
}

// `show` on the GUI thread; its result, or `unanswered` when a stopped job's request was dropped.
template <typename F, typename R = std::invoke_result_t<F>> R onGuiThread(F &&show, R unanswered)
{
    handOver([&] { unanswered = show(); });
    return unanswered;
}

template <typename F> auto onGuiThread(F &&show)
{
    using R = std::invoke_result_t<F>;
    if constexpr (std::is_void_v<R>)
        handOver(show);
    else
        return onGuiThread(std::forward<F>(show), R{});
}

// Every dialog belongs to the window the user is looking at, so it opens over that window and
// the window manager keeps it there: also just after another dialog has closed, when no
// window is active yet.
QWidget *dialogParent()
{
    return WindowPlacer::frontWindow();
}

// The room a title bar takes beside its title, for the window's icon and its buttons, in
// lines of the title's font.
constexpr int kTitleBarControls = 10;

// A message box titled with the program's name where its question names no title, and as wide
// as its title bar needs to show that title whole: Qt sizes a box to its text, and the window
// manager then cuts a title that the icon and buttons beside it leave no room for.
class PromptBox final : public QMessageBox
{
public:
    PromptBox(Icon icon, const QString &title, const QString &text)
        : QMessageBox(icon, title.isEmpty() ? QGuiApplication::applicationDisplayName() : title, text, NoButton,
                      dialogParent())
    {
    }

protected:
    // The box sizes itself to its text whenever it lays itself out: it is widened after.
    bool event(QEvent *event) override
    {
        const bool handled = QMessageBox::event(event);
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::LayoutRequest:
        case QEvent::FontChange:
        case QEvent::StyleChange:
            if (isVisible())
                fitTitle();
            break;
        default:
            break;
        }
        return handled;
    }

private:
    void fitTitle()
    {
        QFont bold = font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        int wanted = metrics.horizontalAdvance(windowTitle()) + kTitleBarControls * metrics.height();
        if (const QScreen *shown = screen())
            wanted = std::min(wanted, shown->availableGeometry().width());
        if (width() >= wanted)
            return;
        const int tall = layout() && layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(wanted) : height();
        setFixedSize(wanted, std::max(tall, height()));
    }
};

QMessageBox::Icon messageIcon(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::None:
        return QMessageBox::NoIcon;
    case PromptIcon::Note:
        return QMessageBox::Information;
    case PromptIcon::Caution:
        return QMessageBox::Warning;
    case PromptIcon::Stop:
        return QMessageBox::Critical;
    case PromptIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// A button's role follows what its caption means, whichever place of the question it takes:
// "Yes", "No" and "Cancel" get their own roles, so every question lays them out in one order
// and Escape finds the answer that changes nothing. Any other caption takes its place's role.
QMessageBox::ButtonRole buttonRole(const QString &caption, QMessageBox::ButtonRole place)
{
    if (caption == QLatin1String("Yes"))
        return QMessageBox::YesRole;
    if (caption == QLatin1String("No"))
        return QMessageBox::NoRole;
    if (caption == QLatin1String("Cancel"))
        return QMessageBox::RejectRole;
    return place;
}

// Without a cancel button, Escape and the close box answer with the button that says no.
QPushButton *buttonMeaningNo(const QMessageBox &box, std::initializer_list<QPushButton *> buttons)
{
    for (QPushButton *button : buttons) {
        const QMessageBox::ButtonRole role = button ? box.buttonRole(button) : QMessageBox::InvalidRole;
        if (role == QMessageBox::NoRole || role == QMessageBox::RejectRole)
            return button;
    }
    return nullptr;
}

// The list's columns after the name (size, type, date) take what their headers and entries
// need, each time a folder has been read: Qt gives them the widths of an English size, type and
// date of its own, which cut longer ones ("Plain text document", a German date).
void fitColumns(QFileDialog &dialog)
{
    auto *list = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    auto *model = dialog.findChild<QFileSystemModel *>();
    if (!list || !model)
        return;
    const auto fit = [list] {
        for (int column = 1; column < list->header()->count(); ++column)
            list->resizeColumnToContents(column);
    };
    QObject::connect(model, &QFileSystemModel::directoryLoaded, list, fit);
    fit();
}

std::optional<QString> runFileDialog(const FileRequest &request, QFileDialog::AcceptMode mode,
                                     QFileDialog::FileMode fileMode)
{
    // Before the dialog, so that it outlives the dialog's list, which asks it until the end;
    // the folder is opened once the list asks it.
    FileIconsByName icons;
    QFileDialog dialog(dialogParent(), request.title.isEmpty() ? request.prompt : request.title);
    dialog.setIconProvider(&icons);
    if (!request.initialFolder.isEmpty())
        dialog.setDirectory(request.initialFolder);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(fileMode);
    if (fileMode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    if (!request.filters.isEmpty())
        dialog.setNameFilters(request.filters);
    // A save whose filter names one extension gives a name typed without one that extension.
    static const QRegularExpression oneExtension(QStringLiteral("\\(\\*\\.(\\w+)\\)$"));
    if (const QRegularExpressionMatch match = oneExtension.match(request.filters.value(0));
        mode == QFileDialog::AcceptSave && match.hasMatch())
        dialog.setDefaultSuffix(match.captured(1));
    if (!request.suggestedName.isEmpty())
        dialog.selectFile(request.suggestedName);
    if (!request.actionCaption.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, request.actionCaption);
    // Its list is made as it shows.
    QTimer::singleShot(0, &dialog, [&dialog] { fitColumns(dialog); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

void QtPrompter::message(const QString &text)
{
    qCInfo(lcPrompt, "message: %s", qUtf8Printable(text));
    onGuiThread([&] {
        PromptBox box(QMessageBox::NoIcon, QString(), text);
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
    });
}

Answer QtPrompter::ask(const Question &question)
{
    return onGuiThread([&] {
        PromptBox box(messageIcon(question.icon), question.title, question.message);
        box.setInformativeText(question.explanation);
        const auto add = [&](const QString &caption, QMessageBox::ButtonRole place) {
            return caption.isEmpty() ? nullptr : box.addButton(caption, buttonRole(caption, place));
        };
        QPushButton *const action = add(question.actionCaption, QMessageBox::AcceptRole);
        QPushButton *const alternate = add(question.alternateCaption, QMessageBox::ActionRole);
        QPushButton *const cancel = add(question.cancelCaption, QMessageBox::RejectRole);
        if (QPushButton *unchanged = cancel ? cancel : buttonMeaningNo(box, {action, alternate}))
            box.setEscapeButton(unchanged);
        QPushButton *const chosenDefault = question.defaultAnswer == Answer::Cancel      ? cancel
                                           : question.defaultAnswer == Answer::Alternate ? alternate
                                                                                         : action;
        if (QPushButton *defaultButton = chosenDefault ? chosenDefault : action)
            box.setDefaultButton(defaultButton);
        box.exec();
        const auto *clicked = box.clickedButton();
        if (clicked && clicked == action)
            return Answer::Action;
        if (clicked && clicked == alternate)
            return Answer::Alternate;
        return Answer::Cancel;
    }, Answer::Cancel);
}

std::optional<QString> QtPrompter::inputText(const TextInput &input)
{
    return onGuiThread([&]() -> std::optional<QString> {
        frmInputBox dialog(dialogParent());
        dialog.Prompt = input.prompt;
        dialog.DefaultValue = input.defaultValue;
        dialog.LimitText = input.maxLength;
        dialog.Mask = input.mask;
        dialog.DialogTitle = input.title;
        const QString answer = dialog.GetInput();
        if (dialog.result() != QDialog::Accepted)
            return std::nullopt;
        return answer;
    });
}

std::optional<int> QtPrompter::choose(const ChoiceInput &input)
{
    return onGuiThread([&]() -> std::optional<int> {
        int position = 0;
        if (input.placeholder.isEmpty()) {
            frmSelectDropDown dialog(dialogParent());
            dialog.setWindowTitle(input.title);
            dialog.Prompt = input.prompt;
            dialog.ButtonCaption = input.buttonCaption;
            dialog.Values = input.choices;
            position = dialog.GetInput();
        } else {
            frmSelectLottery dialog(dialogParent());
            dialog.setWindowTitle(input.title);
            dialog.Prompt = input.prompt;
            dialog.ButtonCaption = input.buttonCaption;
            dialog.Placeholder = input.placeholder;
            dialog.Lotteries = input.choices;
            dialog.NullMessage = input.emptyMessage;
            position = dialog.GetInput();
        }
        if (position < 1)
            return std::nullopt;
        return position - 1;
    });
}

std::optional<QString> QtPrompter::openFile(const FileRequest &request)
{
    return onGuiThread(
        [&] { return runFileDialog(request, QFileDialog::AcceptOpen, QFileDialog::ExistingFile); });
}

std::optional<QString> QtPrompter::saveFile(const FileRequest &request)
{
    return onGuiThread([&] { return runFileDialog(request, QFileDialog::AcceptSave, QFileDialog::AnyFile); });
}

std::optional<QString> QtPrompter::chooseFolder(const FileRequest &request)
{
    return onGuiThread(
        [&] { return runFileDialog(request, QFileDialog::AcceptOpen, QFileDialog::Directory); });
}

bool QtPrompter::pageSetup(QPrinter &printer)
{
    return onGuiThread([&] {
        QPageSetupDialog dialog(&printer, dialogParent());
        return dialog.exec() == QDialog::Accepted;
    });
}

bool QtPrompter::printDialog(QPrinter &printer)
{
    return onGuiThread([&] {
        QPrintDialog dialog(&printer, dialogParent());
        return dialog.exec() == QDialog::Accepted;
    });
}

void QtPrompter::beep()
{
    onGuiThread([] { QApplication::beep(); });
}
