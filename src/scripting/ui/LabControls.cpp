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
    // The controls sit in a band of fixed height below the area, so the area's size never
    // depends on how tall the controls of a page are, nor on the text they show.
    constexpr int kGap = 10;
    constexpr int kBand = 31;
    auto *band = new QWidget;
    band->setFixedHeight(kBand);
    controls->setContentsMargins(0, 0, 0, 0);
    band->setLayout(controls);

    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setSpacing(kGap);
    column->setContentsMargins(14, 14, 14, 0);
    column->addWidget(area, 1);
    column->addWidget(band);
    return page;
}

} // namespace LabControls
