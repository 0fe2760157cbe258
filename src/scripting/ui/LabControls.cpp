#include "scripting/ui/LabControls.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace LabControls {

QPushButton *button(const char *name, const char *caption, const char *tip)
{
    auto *b = new QPushButton(QString::fromLatin1(caption));
    b->setObjectName(QString::fromLatin1(name));
    if (*tip)
        b->setToolTip(QString::fromLatin1(tip));
    b->setAutoDefault(false);
    b->setFixedWidth(80);
    return b;
}

QWidget *page(QWidget *area, QLayout *controls)
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(14, 14, 14, 8);
    column->addWidget(area, 1);
    column->addLayout(controls);
    return page;
}

} // namespace LabControls
