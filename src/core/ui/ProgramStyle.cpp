/*
 * Wraps Fusion in two nested styles, and leaves the application alone under any other style.
 */
#include "core/ui/ProgramStyle.h"

#include "core/ui/FocusStyle.h"
#include "core/ui/ScrollBarStyle.h"

#include <QApplication>
#include <QStyleFactory>

namespace ProgramStyle {

void InstallOverFusion()
{
    QStyle *current = QApplication::style();
    if (!current || current->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        return;
    // setStyle deletes the style it replaces, so a new Fusion is wrapped, not `current`.
    QApplication::setStyle(
        new ScrollBarStyle(new FocusStyle(QStyleFactory::create(QStringLiteral("fusion")))));
}

} // namespace ProgramStyle
