/*
 * Fills a modal dialog from the caller's public fields and turns the button pressed into a number.
 * GetInput() loads the widgets and blocks in exec(); the slot of the pressed button stores
 * m_response before it closes the dialog, and GetInput() then returns it.
 */
#include "info/ui/frmSelectDropDown.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

frmSelectDropDown::frmSelectDropDown(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    labCaption = new QLabel(this);
    labCaption->setObjectName(QStringLiteral("labCaption"));
    labCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    popDropDown = new QComboBox(this);
    popDropDown->setObjectName(QStringLiteral("popDropDown"));
    popDropDown->setMinimumWidth(180);

    btnPrimary = new QPushButton(this);
    btnPrimary->setObjectName(QStringLiteral("btnPrimary"));
    btnPrimary->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnPrimary);
    buttons->addStretch();
    buttons->addWidget(btnCancel);

    auto *layout = new QGridLayout(this);
    layout->addWidget(labCaption, 0, 0);
    layout->addWidget(popDropDown, 0, 1);
    layout->addLayout(buttons, 1, 0, 1, 2);
    // Keeps the dialog at its layout's size, so it adapts to the texts GetInput() sets later.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setModal(true);
    connect(btnPrimary, &QPushButton::clicked, this, &frmSelectDropDown::btnPrimary_Action);
    connect(btnCancel, &QPushButton::clicked, this, &frmSelectDropDown::btnCancel_Action);
}

int frmSelectDropDown::GetInput()
{
    labCaption->setText(Prompt);
    // Removes the entries of an earlier call, which would otherwise shift the positions returned.
    popDropDown->clear();
    popDropDown->addItems(Values);
    popDropDown->setCurrentIndex(Values.isEmpty() ? -1 : 0);
    btnPrimary->setText(ButtonCaption);
    popDropDown->setFocus();
    exec();
    return m_response;
}

void frmSelectDropDown::btnCancel_Action()
{
    m_response = 0;
    reject();
}

// The combo box counts from 0 and the caller from 1: the third entry has index 2 and gives 3.
void frmSelectDropDown::btnPrimary_Action()
{
    // With an empty list no entry is selected: -1 + 1 gives 0, "nothing chosen".
    m_response = popDropDown->currentIndex() + 1;
    accept();
}
