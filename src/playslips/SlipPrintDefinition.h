#pragma once

#include "playslips/MarkGeometry.h"
#include "playslips/SlipUnits.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QString>

#include <optional>

class PlayslipDefinition;

// A lottery's playslip definition as the print window prints with it: every length, special
// mark and override in inches, whatever unit the definition was measured in. The unit itself
// is kept because the nudge is typed in it.
struct SlipPrintDefinition
{
    SlipUnit unit = SlipUnit::Millimeters;
    MarkGrid grid;            // lengths in inches
    double markWidth = 0;     // inches
    double markHeight = 0;
    int shape = 0;
    int colourCode = 0;       // 0 black, anything else blue
    int penWeight = 0;
    bool useOverrides = false;
    // Hand-placed positions by key "board-part-number"; a key given twice keeps its first.
    QHash<QString, QPointF> overrides;
    QList<MarkPosition> specialMarks;

    QColor markColour() const;

    // The print window's millimetre factor (0.03937), the one its nudges use as well.
    static double mm2Inch(double millimetres);
    static SlipPrintDefinition fromDefinition(const PlayslipDefinition &definition);
};

// Finding and reading a lottery's definition for printing. The user's own copy in "Playslip
// Files" comes first; when it cannot be read, the program's copy in "Lottery Playslip Files"
// is offered instead of giving up.
namespace SlipPrintDefinitions {

struct Lookup
{
    std::optional<SlipPrintDefinition> definition;
    QString error;                  // why the copy found cannot be read; empty when none was found
    bool offerProgramCopy = false;  // the user's copy failed and the program has its own
};

// Reads the definition of `lotId`: the user's copy when it exists, else the program's.
Lookup find(const QString &lotId);
// The program's own copy, when the user's could not be read.
std::optional<SlipPrintDefinition> readProgramCopy(const QString &lotId, QString &error);

} // namespace SlipPrintDefinitions
