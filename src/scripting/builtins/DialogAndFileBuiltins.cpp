#include "scripting/builtins/DialogAndFileParts.h"

#include "core/Dialogs.h"
#include "platform/Prompt.h"

#include <array>

namespace scripting::builtins {

using script::Type;
using script::Value;

namespace {

// IMessage's results.
enum MessageResult : int {
    ResultOk = 1,
    ResultCancel,
    ResultAbort,
    ResultRetry,
    ResultIgnore,
    ResultYes,
    ResultNo
};

struct MessageButton
{
    const char *caption;
    int result;
};

// The buttons of each button set of IMessage, in the order they stand.
std::vector<MessageButton> messageButtons(int set)
{
    switch (set) {
    case 1:
        return {{"OK", ResultOk}, {"Cancel", ResultCancel}};
    case 2:
        return {{"Abort", ResultAbort}, {"Retry", ResultRetry}, {"Ignore", ResultIgnore}};
    case 3:
        return {{"Yes", ResultYes}, {"No", ResultNo}, {"Cancel", ResultCancel}};
    case 4:
        return {{"Yes", ResultYes}, {"No", ResultNo}};
    case 5:
        return {{"Retry", ResultRetry}, {"Cancel", ResultCancel}};
    default:
        return {{"OK", ResultOk}};
    }
}

PromptIcon messageIcon(int icon)
{
    switch (icon) {
    case 16:
        return PromptIcon::Stop;
    case 32:
        return PromptIcon::Question;
    case 48:
        return PromptIcon::Caution;
    case 64:
        return PromptIcon::Note;
    default:
        return PromptIcon::None;
    }
}

// IMessage: the buttons code is a button set (0 to 5), an icon (16 to 64) and a default
// button (0, 256 or 512) added up. The prompt layer's dialog makes its action button the
// default, so the chosen default button takes that place; Cancel, when it is not the
// default, is the dialog's cancel button, and the other buttons follow in their order.
int showMessage(const QString &message, int code)
{
    const std::vector<MessageButton> buttons = messageButtons(code & 0x0f);
    const std::size_t chosen = std::min<std::size_t>(std::size_t((code >> 8) & 0x03), buttons.size() - 1);

    Question question;
    question.message = message;
    question.icon = messageIcon(code & 0xf0);
    std::array<const MessageButton *, 3> slots{}; // action, alternate, cancel
    slots[0] = &buttons[chosen];
    question.actionCaption = QLatin1String(buttons[chosen].caption);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (i == chosen)
            continue;
        const bool cancel = buttons[i].result == ResultCancel || slots[1];
        (cancel ? question.cancelCaption : question.alternateCaption) = QLatin1String(buttons[i].caption);
        slots[cancel ? 2 : 1] = &buttons[i];
    }

    switch (Prompt::ask(question)) {
    case Answer::Action:
        return slots[0]->result;
    case Answer::Alternate:
        return slots[1] ? slots[1]->result : buttons.back().result;
    case Answer::Cancel:
        break;
    }
    // Closed without a button of its own (Escape, or the window's close box): the cancel
    // button when there is one, else the last button.
    return slots[2] ? slots[2]->result : buttons.back().result;
}

// MsgDialog's icon kinds: 0 none, 1 note, 2 caution, 3 stop, 4 question; any other keeps the
// dialog's default.
PromptIcon dialogIcon(int kind)
{
    static constexpr PromptIcon kinds[] = {PromptIcon::None, PromptIcon::Note, PromptIcon::Caution,
                                           PromptIcon::Stop, PromptIcon::Question};
    return kind >= 0 && kind < int(std::size(kinds)) ? kinds[kind] : Question().icon;
}

int showDialog(Args a)
{
    Question question;
    question.title = a[0].s;
    question.icon = dialogIcon(a[1].i);
    question.message = a[2].s;
    question.explanation = a[3].s;
    question.actionCaption = a[4].s;
    question.alternateCaption = a[5].s;
    question.cancelCaption = a[6].b ? QStringLiteral("Cancel") : QString();
    switch (Prompt::ask(question)) {
    case Answer::Action:
        return 0;
    case Answer::Alternate:
        return 1;
    case Answer::Cancel:
        return a[6].b ? 2 : 0;
    }
    return 0;
}

} // namespace

void addMessageBuiltins(Group &group)
{
    addCoded(group, "Msg", {Type::String}, Type::Void, "402", [](Scripter &, Args a) {
        Prompt::message(a[0].s);
        return Value();
    });
    addCoded(group, "IMessage", {Type::String, Type::Integer}, Type::Integer, "401",
             [](Scripter &, Args a) { return Value::integer(showMessage(a[0].s, a[1].i)); });
    addCoded(group, "GetInput", {Type::String, Type::String, Type::Integer, Type::String, Type::String},
             Type::String, "3ED", [](Scripter &, Args a) {
                 return Value::text(GlobalModule::InputBox(a[0].s, a[1].s, a[2].i, a[3].s, a[4].s));
             });
    addCoded(group, "GetDropDown", {Type::String, Type::String, Type::String, Type::String}, Type::Integer,
             "44A", [](Scripter &, Args a) {
                 return Value::integer(GlobalModule::CustomPopUp(a[0].s, a[1].s, a[2].s, a[3].s));
             });
    addCoded(
        group, "MsgDialog",
        {Type::String, Type::Integer, Type::String, Type::String, Type::String, Type::String, Type::Boolean},
        Type::Integer, "426", [](Scripter &, Args a) { return Value::integer(showDialog(a)); });
    addPlain(group, "ShowVer", {}, Type::Void, [](Scripter &, Args) {
        Prompt::message(QStringLiteral("QV Script version 1.0.0"));
        return Value();
    });
}

void addDialogAndFileBuiltins(Group &group)
{
    addMessageBuiltins(group);
    addSystemBuiltins(group);
    addFileBuiltins(group);
}

} // namespace scripting::builtins
