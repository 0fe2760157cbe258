/*
 * Moves plain text between a small floating editor and the system clipboard. The constructor
 * creates the editor and three buttons and wires each button to its slot; the slots share no state
 * but the editor itself. Copy replaces the clipboard's text with the editor's, Paste replaces the
 * editor's text with the clipboard's, and Clear empties the editor without touching the clipboard.
 */
#include "info/ui/frmClipboard.h"

#include "core/ErrorReporting.h"
#include "core/ui/CloseItem.h"
#include "core/ui/SpellHighlighter.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Prompt.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

frmClipboard::frmClipboard(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(QStringLiteral("frmClipboard"));
    setWindowTitle(QStringLiteral("Clipboard Utility"));
    // A floating window: it stays in front of the document windows.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setMinimumSize(300, 100);
    resize(300, 100);

    txtClipboard = new QTextEdit(this);
    txtClipboard->setObjectName(QStringLiteral("txtClipboard"));
    new SpellHighlighter(txtClipboard->document());
    // Tab leaves the editor for Copy instead of typing a tab character; the tab order set below
    // depends on this.
    txtClipboard->setTabChangesFocus(true);
    txtClipboard->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtClipboard->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    const auto button = [this](const QString &caption, const char *name, const QString &tip) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        b->setAutoDefault(false);
        return b;
    };
    btnCopy = button(QStringLiteral("Copy"), "btnCopy", QStringLiteral("Copy to clipboard"));
    btnClear = button(QStringLiteral("Clear"), "btnClear", QStringLiteral("Clear contents."));
    btnPaste = button(QStringLiteral("Paste"), "btnPaste", QStringLiteral("Paste from Clipboard"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnCopy);
    buttons->addWidget(btnClear);
    buttons->addWidget(btnPaste);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    // The stretch factor gives the editor all the extra height when the window grows; the button
    // row keeps its own.
    layout->addWidget(txtClipboard, 1);
    layout->addLayout(buttons);

    setTabOrder(txtClipboard, btnCopy);
    setTabOrder(btnCopy, btnClear);
    setTabOrder(btnClear, btnPaste);

    connect(btnCopy, &QPushButton::clicked, this, &frmClipboard::btnCopy_Action);
    connect(btnClear, &QPushButton::clicked, this, &frmClipboard::btnClear_Action);
    connect(btnPaste, &QPushButton::clicked, this, &frmClipboard::btnPaste_Action);
    BindCloseItem(this);
}

void frmClipboard::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmClipboard"), [] { return new frmClipboard; });
}

void frmClipboard::btnCopy_Action()
{
    // Formatting is dropped here, since toPlainText gives bare characters.
    QGuiApplication::clipboard()->setText(txtClipboard->toPlainText());
    GlobalModule::DisplayMinorMsg(QStringLiteral("Contents has been copied to the System Clipboard."));
}

void frmClipboard::btnPaste_Action()
{
    GlobalModule::Trap("368", [&] {
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        // The pointer is tested before use. A clipboard that holds, say, just an image has no
        // text: the user gets the message and the editor keeps its contents.
        if (data && data->hasText())
            txtClipboard->setPlainText(data->text());
        else
            Prompt::message(QStringLiteral("There is no text clipping in the System Clipboard."));
    });
}

void frmClipboard::btnClear_Action()
{
    // QTextEdit's clear also empties the undo history, so Undo cannot bring the text back.
    txtClipboard->clear();
}
