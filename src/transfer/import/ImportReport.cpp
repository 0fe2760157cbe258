/*
 * Turns the counts of an ImportOutcome into the sentences an import window shows. The outcome is
 * only read here, and three messages build on it: one for an import that was stopped, one for an
 * import that stored nothing and one for success. The last two end in the tally where it adds
 * something, and the tally in turn appends the note on drawings stored as given. That note is an
 * empty string when there is nothing to say, which callers test before they add a space or a blank
 * line.
 */
#include "transfer/import/ImportReport.h"

#include "core/NumberLists.h"
#include "transfer/import/DrawingImporter.h"
#include "transfer/import/ImportTarget.h"


namespace ImportReport {

using ImportRules::Count;

namespace {

// The sentence for lines that all lack number `position` onwards.
QString numbersMissing(int position, const ImportTarget &target)
{
    // `position` is the first number lacking, counted from 1, so the lines hold one fewer. With 7
    // numbers drawn and position 7, has is 6 and missing is 1.
    const int has = position - 1;
    const int missing = target.numbersDrawn - has;
    const QString lines = QStringLiteral("the lines of the file have %1 number%2, but \"%3\" draws %4")
                              .arg(has)
                              .arg(has == 1 ? QString() : QStringLiteral("s"), target.name)
                              .arg(target.numbersDrawn);
    // Bonus numbers are the last columns, so a shortfall no larger than their count lies wholly
    // among them. With 7 drawn, 2 of them bonus, position 6 gives missing 2 and the bonus advice;
    // position 5 gives missing 3, so a main number is lacking too and the general advice follows.
    if (target.bonusNumbers() > 0 && missing <= target.bonusNumbers()) {
        if (missing == 1)
            return lines + QStringLiteral(": the bonus number is missing. Add the bonus number as the last "
                                          "column of every line (or choose a lottery without a bonus "
                                          "number), then import again.");
        // The arg() call binds to this literal alone, not to the joined text, so `lines` with the
        // lottery's name in it is not searched for %1.
        return lines + QStringLiteral(": the %1 bonus numbers are missing. Add them as the last columns of "
                                      "every line (or choose a lottery without bonus numbers), then import "
                                      "again.")
                           .arg(missing);
    }
    return lines + QStringLiteral(". Check that the file holds this lottery's drawings and that the "
                                  "settings match its format, then import again.");
}

// The sentence for a file none of whose lines holds the separator read between the date and
// the numbers: every line then fails for a reason that only follows from it (a date the
// settings cannot read, say), which would blame the wrong field.
QString separatorMissing(const ImportSettings &settings)
{
    // Only a delimited import gets here, because separatorSeen always holds for a fixed-width one.
    // Where the window fixes its separators the user has none to choose, so the advice names
    // another window instead.
    const QString label = GlobalModule::SeparatorLabel(settings.delimited.dateNumberSeparator);
    if (settings.separatorsFixed)
        return QStringLiteral("no line of the file holds the separator this window reads between the date and "
                              "the numbers and between the numbers (%1). For a file that separates them by "
                              "another character, use Import Delimited Text File, where you choose the "
                              "separators the file uses.")
            .arg(label);
    return QStringLiteral("no line of the file holds the separator chosen between the date and the numbers "
                          "(%1). Choose the one the file uses, then import again.")
        .arg(label);
}

} // namespace

QString stoppedMessage(const ImportOutcome &outcome)
{
    QString text;
    if (outcome.stored > 0)
        text = Count(outcome.stored) + QStringLiteral(" of ") + Count(outcome.fileLines) +
               QStringLiteral(" drawings were stored; then ");
    else
        text = QStringLiteral("None of the file's ") + Count(outcome.fileLines) +
               QStringLiteral(" drawings was stored: ");
    // A failureLine of 0 means there is no line to name, so the sentence speaks of the last
    // drawings instead.
    if (outcome.failureLine > 0)
        text += QStringLiteral("the import stopped at line ") + Count(outcome.failureLine);
    else
        text += QStringLiteral("the import stopped storing its last drawings");
    text += QStringLiteral(", because the database reports: ") + outcome.failure +
            QStringLiteral(".\n\nOnce that is mended, import the file again: the drawings already stored are "
                           "reported as stored, the others are added.");
    if (const QString asGiven = storedAsGiven(outcome); !asGiven.isEmpty())
        text += QStringLiteral("\n\n") + asGiven;
    return text;
}

QString nothingImportedMessage(const ImportOutcome &outcome, const ImportTarget &target,
                               const ImportSettings &settings)
{
    const QString head = QStringLiteral("Nothing was imported: ");
    // The order of the tests from here on matters: each one relies on the earlier ones having
    // failed. As nothing was stored, no line counted as not stored means that no line held a
    // drawing.
    if (outcome.notStored() == 0)
        return head + QStringLiteral("the file holds no drawings.");
    if (!outcome.separatorSeen)
        return head + separatorMissing(settings);
    // Leaves out the lines already stored, so they do not hide a shared cause. With 3 lines
    // already stored and 7 that all lack number 7, errors and the MissingNumber count are both 7,
    // and the message names that number, then adds the tally to account for the other 3.
    const qint64 errors = outcome.refused();
    // Every line lacking the same number is the clearest sign of a file of another lottery.
    if (errors > 0 && outcome.issuesOf(ImportIssue::Kind::MissingNumber) == errors &&
        outcome.commonMissingPosition() > 0)
        return head + numbersMissing(outcome.commonMissingPosition(), target) +
               (outcome.alreadyStored() > 0 ? QStringLiteral("\n\n") + tally(outcome) : QString());
    // Lines whose drawings are stored already were read as the settings say: the settings are
    // right, and the lines refused are no drawings of this lottery (a heading, say).
    if (outcome.alreadyStored() > 0)
        return QStringLiteral("Nothing new was imported: every drawing read from the file is already stored in "
                              "\"%1\".")
                   .arg(target.name) +
               QStringLiteral("\n\n") + tally(outcome);
    // No line was already stored by this point, so errors covers every line not stored, and equal
    // counts mean that each of them failed on its date.
    if (errors > 0 && outcome.issuesOf(ImportIssue::Kind::InvalidDate) == errors)
        return head + QStringLiteral("no line of the file has a date that the chosen date format and separator "
                                     "read. Choose the ones the file uses, then import again.");
    // What remains is a mixture of reasons, or a single one without a sentence of its own, such as
    // lines that lack different numbers.
    return head + QStringLiteral("no line of the file could be stored. Make sure your settings match the format "
                                 "of the input file, then import again.");
}

QString successMessage(const ImportOutcome &outcome, const QString &lotteryName)
{
    QString text = QStringLiteral("Importation was successful. ");
    // Without this sentence a file imported a second time would seem to have failed. For 5 known
    // drawings the text ends: "already stored in "X": 0 drawings were stored; 5 were already
    // stored."
    if (outcome.stored == 0 && outcome.alreadyStored() > 0)
        text += QStringLiteral("Every drawing in the file is already stored in \"%1\": ").arg(lotteryName);
    return text + tally(outcome);
}

QString tally(const ImportOutcome &outcome)
{
    // The stored count is given even when it is 0, while the parts after it appear only above 0.
    // Each part picks its own singular or plural.
    QString text = outcome.stored == 1 ? QStringLiteral("1 drawing was stored")
                                       : Count(outcome.stored) + QStringLiteral(" drawings were stored");
    if (const qint64 already = outcome.alreadyStored(); already > 0)
        text +=
            QStringLiteral("; ") + Count(already) +
            (already == 1 ? QStringLiteral(" was already stored") : QStringLiteral(" were already stored"));
    // The total is linesRead, which leaves out a dropped first line. With one line stored, one
    // already stored and one refused, the text is "1 drawing was stored; 1 was already stored; 1
    // of 3 lines was not stored."
    if (const qint64 refused = outcome.refused(); refused > 0)
        text += QStringLiteral("; ") + Count(refused) + QStringLiteral(" of ") + Count(outcome.linesRead) +
                (outcome.linesRead == 1 ? QStringLiteral(" line") : QStringLiteral(" lines")) +
                (refused == 1 ? QStringLiteral(" was not stored") : QStringLiteral(" were not stored"));
    // Ends the tally before the note below, which is a sentence of its own with its own full stop.
    text += u'.';
    if (const QString asGiven = storedAsGiven(outcome); !asGiven.isEmpty())
        text += u' ' + asGiven;
    return text;
}

QString outsideAndRepeated(qint64 outsidePools, qint64 repeatedNumber)
{
    QStringList counts;
    if (outsidePools > 0)
        counts << (outsidePools == 1
                       ? QStringLiteral("1 holds a number outside the pools of this lottery")
                       : Count(outsidePools) + QStringLiteral(" hold numbers outside the pools of this lottery"));
    if (repeatedNumber > 0)
        counts << (repeatedNumber == 1 ? QStringLiteral("1 holds a number twice")
                                       : Count(repeatedNumber) + QStringLiteral(" hold a number twice"));
    // The join puts "and" only between two entries: counts of 1 and 3 give "1 holds a number
    // outside the pools of this lottery and 3 hold a number twice". A single entry stands alone,
    // and none gives the empty string that storedAsGiven tests.
    return counts.join(QStringLiteral(" and "));
}

QString storedAsGiven(const ImportOutcome &outcome)
{
    const QString counts = outsideAndRepeated(outcome.outsidePools, outcome.repeatedNumber);
    // Returning early keeps a sentence without counts out of the messages, and the empty result
    // tells tally and stoppedMessage to add nothing.
    if (counts.isEmpty())
        return {};
    return QStringLiteral("Of the drawings stored, ") + counts +
           QStringLiteral(". They are stored as the file gives them: check that the file holds this lottery's "
                          "drawings and that the settings read its columns.");
}

} // namespace ImportReport
