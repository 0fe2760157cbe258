#include "info/ui/frmSelectLottery.h"

#include "platform/Prompt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <functional>

namespace {

// A pop-up menu that lets its window act before the list opens, by mouse or keyboard.
class PopupWithOpenHook final : public QComboBox
{
public:
    PopupWithOpenHook(std::function<void()> beforeOpen, QWidget *parent)
        : QComboBox(parent), m_beforeOpen(std::move(beforeOpen))
    {
    }

    void showPopup() override
    {
        m_beforeOpen();
        QComboBox::showPopup();
    }

private:
    std::function<void()> m_beforeOpen;
};

} // namespace

frmSelectLottery::frmSelectLottery(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    labSelectLottery = new QLabel(this);
    labSelectLottery->setObjectName(QStringLiteral("labSelectLottery"));
    labSelectLottery->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    popSelectLottery = new PopupWithOpenHook([this] { popSelectLottery_MouseDown(); }, this);
    popSelectLottery->setObjectName(QStringLiteral("popSelectLottery"));
    popSelectLottery->setMinimumWidth(240);

    btnSelect = new QPushButton(this);
    btnSelect->setObjectName(QStringLiteral("btnSelect"));
    btnSelect->setDefault(true);
    btnSelect->setEnabled(false);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnSelect);
    buttons->addStretch();
    buttons->addWidget(btnCancel);

    auto *layout = new QGridLayout(this);
    layout->addWidget(labSelectLottery, 0, 0);
    layout->addWidget(popSelectLottery, 0, 1);
    layout->addLayout(buttons, 1, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setModal(true);
    connect(btnSelect, &QPushButton::clicked, this, &frmSelectLottery::btnSelect_Action);
    connect(btnCancel, &QPushButton::clicked, this, &frmSelectLottery::btnCancel_Action);
    connect(popSelectLottery, &QComboBox::currentIndexChanged, this,
            &frmSelectLottery::popSelectLottery_Change);
}

int frmSelectLottery::GetInput()
{
    labSelectLottery->setText(Prompt);
    btnSelect->setText(ButtonCaption);
    popSelectLottery->clear();
    popSelectLottery->addItem(Placeholder);
    popSelectLottery->addItems(Lotteries);
    popSelectLottery->setCurrentIndex(0);
    popSelectLottery_Change();
    popSelectLottery->setFocus();
    exec();
    return m_response;
}

void frmSelectLottery::btnCancel_Action()
{
    m_response = 0;
    reject();
}

void frmSelectLottery::btnSelect_Action()
{
    // Row 0 is the placeholder, so a lottery's row number is its position from 1.
    const int row = popSelectLottery->currentIndex();
    if (row < 1)
        return;
    m_response = row;
    accept();
}

void frmSelectLottery::popSelectLottery_Change()
{
    // By row, not by text: a lottery that happens to be named like the placeholder can
    // still be chosen.
    btnSelect->setEnabled(popSelectLottery->currentIndex() > 0);
}

void frmSelectLottery::popSelectLottery_MouseDown()
{
    // The list still opens afterwards, holding the placeholder alone.
    if (Lotteries.isEmpty())
        ::Prompt::message(NullMessage); // the namespace, not the label text
}
