/*
 * Runs a modal question with one line of text. GetInput copies the caller's public fields into the
 * widgets just before exec, so changing a field while the dialog is open has no effect on it. OK
 * stores the typed text in m_answer before it closes the dialog.
 */
#include "info/ui/frmInputBox.h"

#include "info/EntryMask.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

frmInputBox::frmInputBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    labQuery = new QLabel(this);
    labQuery->setObjectName(QStringLiteral("labQuery"));
    labQuery->setWordWrap(true);
    labQuery->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labQuery->setMinimumSize(360, 2 * labQuery->fontMetrics().lineSpacing());

    txtResponse = new QLineEdit(this);
    txtResponse->setObjectName(QStringLiteral("txtResponse"));

    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnCancel);
    buttons->addStretch();
    buttons->addWidget(btnOK);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(labQuery);
    layout->addWidget(txtResponse);
    layout->addLayout(buttons);
    // The dialog follows its layout's size hint and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setModal(true);
    connect(btnOK, &QPushButton::clicked, this, &frmInputBox::btnOK_Action);
    connect(btnCancel, &QPushButton::clicked, this, &frmInputBox::btnCancel_Action);
}

QString frmInputBox::GetInput()
{
    setWindowTitle(DialogTitle);
    labQuery->setText(Prompt);
    // Zero and negative limits both give 32767, QLineEdit's own default.
    txtResponse->setMaxLength(LimitText > 0 ? LimitText : 32767);
    // Setting null takes off the validator of an earlier call, so a reused dialog does not keep an
    // old mask.
    if (Mask.isEmpty())
        txtResponse->setValidator(nullptr);
    else
        txtResponse->setValidator(new QRegularExpressionValidator(EntryMask::pattern(Mask), txtResponse));
    // Follows the length limit, which cuts the default too: with a limit of 3, "12345" shows as
    // "123".
    txtResponse->setText(DefaultValue);
    txtResponse->selectAll();
    txtResponse->setFocus();
    exec();
    return m_answer;
}

void frmInputBox::btnOK_Action()
{
    m_answer = txtResponse->text();
    accept();
}

void frmInputBox::btnCancel_Action()
{
    reject();
}
