/*
 * Loads a lottery's playslip definition and converts it to the inch-based form used for printing.
 * A lookup picks the user's file or else the program's, loads it and passes it through
 * fromDefinition, where the unit conversion happens. When the user's file fails, the lookup only
 * reports that a program copy exists; reading that copy takes a separate call to readProgramCopy.
 */
#include "playslips/SlipPrintDefinition.h"

#include "platform/NumberFormat.h"
#include "playslips/PlayslipDefinition.h"
#include "playslips/PlayslipFile.h"
#include "playslips/PrintNudge.h"

#include <QDir>
#include <QFileInfo>

namespace {

std::optional<SlipPrintDefinition> readSlipForPrinting(const QString &path, QString &error)
{
    PlayslipDefinition definition;
    PlayslipFile file;
    if (!file.load(path, definition)) {
        error = QStringLiteral("\"%1\" cannot be read: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        return std::nullopt;
    }
    return SlipPrintDefinition::fromDefinition(definition);
}

} // namespace

QColor SlipPrintDefinition::markColour() const
{
    return colourCode == 0 ? QColor(0, 0, 0) : QColor(0, 0, 255);
}

double SlipPrintDefinition::mm2Inch(double millimetres)
{
    return millimetres * PrintNudge::MillimetreToInchFactor;
}

SlipPrintDefinition SlipPrintDefinition::fromDefinition(const PlayslipDefinition &definition)
{
    using D = PlayslipDefinition;
    SlipPrintDefinition slip;
    // Must be set before `inches` is first called, because the lambda reads slip.unit. It keeps
    // the definition's own unit, while the grid's unit below becomes inches.
    slip.unit = definition.millimetres() ? SlipUnit::Millimeters : SlipUnit::Inches;
    const auto inches = [&](double length) { return slip.unit == SlipUnit::Millimeters ? mm2Inch(length) : length; };

    slip.grid = MarkGrid::fromDefinition(definition);
    MarkGrid &g = slip.grid;
    g.unit = SlipUnit::Inches;
    // The grid arrives in the definition's unit and is converted in place. Each length must be
    // listed exactly once: one left out stays in millimetres, and one listed twice is scaled
    // twice.
    for (double *length : {&g.boardHorInterval, &g.boardVerInterval, &g.firstMarkHor, &g.firstMarkVer,
                           &g.firstBonusMarkHor, &g.firstBonusMarkVer, &g.markHorInterval, &g.markVerInterval,
                           &g.bonusMarkHorInterval, &g.bonusMarkVerInterval})
        *length = inches(*length);
    slip.markWidth = inches(definition.number(D::MarkWidth));
    slip.markHeight = inches(definition.number(D::MarkHeight));
    slip.shape = SaturatedInt(definition.number(D::Shape));
    slip.colourCode = SaturatedInt(definition.number(D::Color));
    slip.penWeight = SaturatedInt(definition.number(D::PenWeight));
    slip.useOverrides = definition.overrideOn();
    if (slip.useOverrides) {
        for (const OverrideMark &mark : definition.overrides) {
            // QHash::insert replaces an existing value, so this test is what lets the first of two
            // equal keys win.
            if (!slip.overrides.contains(mark.id))
                slip.overrides.insert(mark.id, {inches(Val(mark.h)), inches(Val(mark.v))});
        }
    }
    // Special marks are taken whether or not overrides are on, in file order and with repeated
    // names kept.
    for (const SpecialMark &mark : definition.specialMarks)
        slip.specialMarks.append({QString(), mark.name, inches(Val(mark.h)), inches(Val(mark.v))});
    return slip;
}

namespace SlipPrintDefinitions {

Lookup find(const QString &lotId)
{
    Lookup lookup;
    const QString user = PlayslipFiles::userPath(lotId);
    const QString program = PlayslipFiles::applicationPath(lotId);
    // Worked out before the choice because both branches need it: to offer the program's copy, or
    // to read it.
    const bool programCopy = !program.isEmpty() && QFileInfo(program).isFile();
    if (!user.isEmpty() && QFileInfo::exists(user)) {
        lookup.definition = readSlipForPrinting(user, lookup.error);
        // The error of the user's copy stays in the lookup, so it can be shown along with the
        // offer.
        lookup.offerProgramCopy = !lookup.definition && programCopy;
    } else if (programCopy) {
        lookup.definition = readSlipForPrinting(program, lookup.error);
    }
    // With neither file present, both the definition and the error are empty, which tells "none
    // found" from "unreadable".
    return lookup;
}

std::optional<SlipPrintDefinition> readProgramCopy(const QString &lotId, QString &error)
{
    const QString program = PlayslipFiles::applicationPath(lotId);
    // An empty path means the id cannot form a file name. Whether the file exists is not tested
    // here; a missing one comes back as a load error.
    if (program.isEmpty()) {
        error = QStringLiteral("The lottery id \"%1\" cannot name a playslip definition file.").arg(lotId);
        return std::nullopt;
    }
    return readSlipForPrinting(program, error);
}

} // namespace SlipPrintDefinitions
