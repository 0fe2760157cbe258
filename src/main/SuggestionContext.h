#pragma once

#include "main/Game.h"

#include <QString>
#include <QStringList>

// What the output actions (print, copy, save, export, playslip queue, auto-save) need to know
// about the current run: the lottery, the suggestions as the results list shows them
// ("01-05-12-33-40", bonus numbers after the main ones), the analysis text and the next
// drawing date as the main window shows it; the parameter sheet also prints the scope count.
struct SuggestionContext
{
    Game game;
    QStringList suggestions; // without the empty element 0
    QString analysis;
    QString nextDrawingDate; // as labDrwDate shows it
    QString scopeCount;      // as labScopeCount shows it ("1,234 drawings")
};
