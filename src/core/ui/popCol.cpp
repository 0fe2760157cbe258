/*
 * Fills a combo box with the colour names, blocking signals and undoing Qt's automatic selection
 * of the first item.
 */
#include "core/ui/popCol.h"

#include "core/Colors.h"

#include <QSignalBlocker>

popCol::popCol(QWidget *parent) : QComboBox(parent)
{
    refill();
}

void popCol::refill()
{
    const QSignalBlocker blocker(this);
    clear();
    addItems(GlobalModule::ColorNames());
    setCurrentIndex(-1);
}
