/*
 * Supplies the help for a field of the setup wizard: a page number, a picture name, a text and a
 * code. One static table holds the rows, each for a field and a kind of lottery; forField() walks
 * it from the top and returns the first row that fits both, while pageDefault() gives the general
 * text of a page. fields() and pictureNames() are drawn from the same table, so a new row reaches
 * them without further edits. Picture names stay as the table spells them until pictureFile()
 * translates them.
 */
#include "playslips/PlayslipFieldHelp.h"

#include <QSet>

#include <array>

namespace {

// Which lotteries a row of the help table serves. A field's rows are tried in order and the
// first that fits wins, so "NotPick" after a "Pick" row reads "bonus or standard".
enum class HelpVariant {
    Any,
    Bonus,
    // The bonus and pick flags are tested separately, so a context with both set fits Bonus and
    // Pick rows alike and the row order decides between them.
    Pick,
    NotPick,
    // Neither bonus nor pick; the variants below divide this group by its board counts.
    Standard,
    StandardGrid,   // two or more boards both across and down
    StandardSingle, // anything else, no selection included
    // This pair looks at the across list alone, unlike the grid pair above: two boards across and
    // one down fits both StandardSingle and StandardManyAcross.
    StandardOneAcross,
    StandardManyAcross,
};

// One help text for one field and one kind of lottery. The pointers refer to string literals,
// which last as long as the program, so a row has nothing to free but its text.
struct HelpRow
{
    // Compared exactly, letter case included, with the name given to forField().
    const char *field;
    const char *code;
    // Counted from 0. The rows use 0 to 3; page 4 has no field rows, only its pageDefault() text.
    int page;
    HelpVariant variant;
    // The name before pictureFile() is applied, so it can differ from the name of the file.
    const char *picture;
    QString text;
};

// Help texts separate paragraphs with an empty line.
const QString kHelpParagraph = QStringLiteral("\n\n");

QString fieldHelpText(const char *literal)
{
    return QString::fromUtf8(literal);
}

// Joins the entries with an empty line between them: the three entries of popPenWeight get two
// separators. In the table a comma inside the braces therefore starts a new paragraph, while
// literals that follow each other without a comma are merged by the language into one. A comma
// lost or added by mistake still compiles but changes the layout of the text.
QString fieldHelpText(std::initializer_list<const char *> paragraphs)
{
    QStringList parts;
    for (const char *p : paragraphs)
        parts << QString::fromUtf8(p);
    return parts.join(kHelpParagraph);
}

// Forms the second paragraph of the vertical first-mark texts, for the normal and the bonus board
// alike; the pick row of txt1MkVerMar goes without it.
const char *const kFieldHelpIndentNote =
    "It is possible that the first number is indented from the rest of the numbers. "
    "If so, measure from the location where the first number would be (as if it were "
    "not indented).";

// Builds the table on the first call and hands out the same one from then on, so references to its
// rows stay valid. The phrases ahead of it are those that several rows share; changing one changes
// the help for each kind of lottery that uses it.
const std::vector<HelpRow> &fieldHelpRows()
{
    using V = HelpVariant;
    // Used by the Bonus, Pick and StandardSingle rows. The StandardGrid row has its own sentence
    // because its example shows '2'.
    static const char *const acrossOne =
        "Select the number of boards across per playslip. In the above example, the number would be '1'.";
    // Used by all four rows of popBoardsDwn, so the '5' has to hold for each of their pictures.
    static const char *const down =
        "Select the number of boards down per playslip. In the above example, the number would be '5'.";
    static const char *const boardDirTopDown = "When you fill out a playslip, what is the direction that the "
                                               "boards are filled out? The example above "
                                               "shows the most common direction ('Top to bottom').";
    static const char *const firstMarkHor = "Enter the horizontal ('H') coordinate of the center of the "
                                            "first number of the first board to the left "
                                            "edge of the playslip.";
    static const char *const firstMarkVer = "Enter the vertical ('V') coordinate of the center of the first "
                                            "number of the first board to the top edge "
                                            "of the playslip.";
    // Refers to a picture with a single column of boards, so StandardGrid has its own wording
    // without that remark.
    static const char *const boardHorOneColumn = "Enter the horizontal ('H') distance from the first mark of "
                                                 "the first board to the first mark of the next "
                                                 "horizontal board. This value may be zero if there is only "
                                                 "one column of boards (as the above example "
                                                 "shows).";
    // The blank at the end is needed: most rows append boardVerZero with +, which puts both
    // sentences in one paragraph. The Bonus row uses this sentence alone.
    static const char *const boardVer = "Enter the vertical ('V') distance from the first mark of the first "
                                        "board to the next vertical board. ";
    static const char *const boardVerZero = "This value may be zero if there is only one row of boards.";
    // Serves both popMarkOffset and popBonMarkOffset, which also share a picture.
    static const char *const offset =
        "Sometimes the first row is indented (i.e., offset from the other rows). How many rows are indented?";

    // Rows of one field must stay next to each other, because fields() drops a repeated name only
    // when it directly follows itself. Their order matters too, since the first fit wins: with
    // both flags set, popBoardsAcr takes its Bonus row, while popBoardPlayDir lists Pick first and
    // takes that. A field with Bonus rows only, such as txtBonMarkHorInt, has no help for other
    // lotteries.
    static const std::vector<HelpRow> rows = {
        {"txtPSHSize", "34E", 0, V::Any, "PSW_0_0",
         fieldHelpText("Enter the horizontal size ('H') of the playslip.")},
        {"txtPSVSize", "34D", 0, V::Any, "PSW_0_0",
         fieldHelpText("Enter the vertical size ('V') of the playslip.")},

        {"popBoardsAcr", "0CF", 1, V::Bonus, "PSW_1_0_B",
         fieldHelpText(
             {acrossOne, "Ignore the bonus number boards when considering how many boards are across."})},
        {"popBoardsAcr", "0CF", 1, V::Pick, "PSW_1_0_P", fieldHelpText(acrossOne)},
        {"popBoardsAcr", "0CF", 1, V::StandardGrid, "PSW_1_0",
         fieldHelpText(
             "Select the number of boards across per playslip. In the above example, the number would be "
             "'2'.")},
        {"popBoardsAcr", "0CF", 1, V::StandardSingle, "PSW_1_0_SS", fieldHelpText(acrossOne)},
        {"popBoardsDwn", "0D0", 1, V::Bonus, "PSW_1_0_B",
         fieldHelpText({down, "Ignore the bonus number boards when considering how many boards are down."})},
        {"popBoardsDwn", "0D0", 1, V::Pick, "PSW_1_0_P", fieldHelpText(down)},
        {"popBoardsDwn", "0D0", 1, V::StandardGrid, "PSW_1_0", fieldHelpText(down)},
        {"popBoardsDwn", "0D0", 1, V::StandardSingle, "PSW_1_0_SS", fieldHelpText(down)},
        {"popBoardPlayDir", "042", 1, V::Pick, "PSW_1_3c", fieldHelpText(boardDirTopDown)},
        {"popBoardPlayDir", "042", 1, V::Bonus, "PSW_1_3_B",
         fieldHelpText({"When you fill out a playslip, what is the direction that the boards are filled out? "
                        "Ignore the "
                        "bonus ball boards when considering the direction.",
                        "The above example shows a typical 'Top-to-bottom' direction for lotteries with "
                        "bonus balls."})},
        {"popBoardPlayDir", "042", 1, V::StandardOneAcross, "PSW_1_3d", fieldHelpText(boardDirTopDown)},
        {"popBoardPlayDir", "042", 1, V::StandardManyAcross, "PSW_1_3",
         fieldHelpText(
             "When you fill out a playslip, what is the direction that the boards are filled out? The "
             "example "
             "above shows the most common direction ('Right to left, then top to bottom') for playslips with "
             "two columns.")},
        {"txt1MkHorMar", "355", 1, V::Bonus, "PSW_1_6b",
         fieldHelpText(
             "Enter the horizontal ('H') coordinate of the center of the first number of the first non-bonus "
             "board to the left edge of the playslip.")},
        {"txt1MkHorMar", "355", 1, V::Pick, "PSW_1_7p", fieldHelpText(firstMarkHor)},
        {"txt1MkHorMar", "355", 1, V::Standard, "PSW_1_7", fieldHelpText(firstMarkHor)},
        {"txt1MkVerMar", "153", 1, V::Bonus, "PSW_1_6b",
         fieldHelpText(
             {"Enter the vertical ('V') coordinate of the center of the first number of the first number of "
              "the first non-bonus board to the top edge of the playslip.",
              kFieldHelpIndentNote})},
        {"txt1MkVerMar", "153", 1, V::Pick, "PSW_1_7p", fieldHelpText(firstMarkVer)},
        {"txt1MkVerMar", "153", 1, V::Standard, "PSW_1_7",
         fieldHelpText({firstMarkVer, kFieldHelpIndentNote})},
        {"txt1BonMkHorMar", "357", 1, V::Bonus, "PSW_1_6",
         fieldHelpText("Enter the horizontal ('H') coordinate of the center of the first number of the first "
                       "bonus board "
                       "to the left edge of the playslip.")},
        {"txt1BonMkVerMar", "356", 1, V::Bonus, "PSW_1_6",
         fieldHelpText({"Enter the vertical ('V') coordinate of the center of the first number of the first "
                        "bonus board "
                        "to the top edge of the playslip.",
                        kFieldHelpIndentNote})},
        {"txtBdHorInt", "152", 1, V::Bonus, "PSW_1_4_B",
         fieldHelpText(
             "Enter the horizontal ('H') distance from the first mark of the first board to the first mark "
             "of "
             "the next horizontal board (do not count the bonus ball board). This value may be zero if there "
             "is only one column of boards (as the above example shows).")},
        {"txtBdHorInt", "152", 1, V::Pick, "PSW_1_4_P", fieldHelpText(boardHorOneColumn)},
        {"txtBdHorInt", "152", 1, V::StandardGrid, "PSW_1_4",
         fieldHelpText(
             "Enter the horizontal ('H') distance from the first mark of the first board to the first mark "
             "of "
             "the next horizontal board. This value may be zero if there is only one column of boards.")},
        {"txtBdHorInt", "152", 1, V::StandardSingle, "PSW_1_4_SS", fieldHelpText(boardHorOneColumn)},
        {"txtBdVerInt", "0D2", 1, V::Bonus, "PSW_1_4_B", fieldHelpText(boardVer)},
        {"txtBdVerInt", "0D2", 1, V::Pick, "PSW_1_4_P",
         fieldHelpText(boardVer) + fieldHelpText(boardVerZero)},
        {"txtBdVerInt", "0D2", 1, V::StandardGrid, "PSW_1_4",
         fieldHelpText(boardVer) + fieldHelpText(boardVerZero)},
        {"txtBdVerInt", "0D2", 1, V::StandardSingle, "PSW_1_4_SS",
         fieldHelpText(boardVer) + fieldHelpText(boardVerZero)},

        {"txtMarkHorSize", "351", 2, V::Any, "PSW_2_0",
         fieldHelpText("Enter the horizontal width ('H') of the mark.")},
        {"txtMarkVerSize", "34F", 2, V::Any, "PSW_2_0a",
         fieldHelpText("Enter the vertical height ('V') of the mark.")},
        {"popShape", "358", 2, V::Any, "PSW_2_2",
         fieldHelpText({"Choose the shape that you want to use for the marks.",
                        "Unless your lottery specifies otherwise, we recommend using 'Oval', as it is more "
                        "forgiving."})},
        {"popColor", "35E", 2, V::Any, "PSW_2_2",
         fieldHelpText("Choose the color that you want to use for the marks.")},
        {"popPenWeight", "359", 2, V::Any, "PSW_2_2pw",
         fieldHelpText({"For horizontal lines, vertical lines, X and ticks, you can choose the pen weight.",
                        "The higher the number, the thicker the lines.",
                        "This setting has no effect on blocks and ovals."})},
        {"popMarkDir", "35C", 2, V::Any, "PSW_2_3",
         fieldHelpText(
             "Choose the mark play direction. The most common type is 'Top to bottom, then right to left', "
             "as "
             "shown above (right). On the left is shown a less common 'Right to left, then top to bottom'.")},
        {"txtMarkHorInt", "352", 2, V::Pick, "PSW_2_4p",
         fieldHelpText("Enter the horizontal interval ('H') between marks.")},
        {"txtMarkHorInt", "352", 2, V::NotPick, "PSW_2_4",
         fieldHelpText("Enter the horizontal interval ('H') between marks.")},
        {"txtMarkVerInt", "350", 2, V::Pick, "PSW_2_4p",
         fieldHelpText("Enter the vertical interval ('V') between marks.")},
        {"txtMarkVerInt", "350", 2, V::NotPick, "PSW_2_4",
         fieldHelpText("Enter the vertical interval ('V') between marks.")},
        {"popMarkOffset", "35B", 2, V::Any, "PSW_2_5", fieldHelpText(offset)},
        {"popMarkRows", "35A", 2, V::Pick, "PSW_2_6P",
         fieldHelpText(
             "Choose the number of horizontal rows of marks per board. The above example shows three rows. "
             "Partial rows count as an entire row.")},
        {"popMarkRows", "35A", 2, V::NotPick, "PSW_2_6",
         fieldHelpText(
             "Choose the number of horizontal rows of marks per board. The above example shows six rows. "
             "Partial rows count as an entire row.")},
        {"popMarkCols", "35D", 2, V::Pick, "PSW_2_6P",
         fieldHelpText(
             "Choose the number of vertical columns of marks per board. The above example shows ten columns. "
             "Partial columns count as an entire column.")},
        {"popMarkCols", "35D", 2, V::NotPick, "PSW_2_6",
         fieldHelpText(
             "Choose the number of vertical columns of marks per board. The above example shows six columns. "
             "Partial columns count as an entire column.")},
        {"txtBonMarkHorInt", "354", 2, V::Bonus, "PSW_2_4b",
         fieldHelpText("Enter the horizontal interval ('H') between bonus marks.")},
        {"txtBonMarkVerInt", "353", 2, V::Bonus, "PSW_2_4b",
         fieldHelpText("Enter the vertical interval ('V') between bonus marks.")},
        {"popBonMarkOffset", "360", 2, V::Bonus, "PSW_2_5", fieldHelpText(offset)},
        {"popBonMarkRows", "35F", 2, V::Bonus, "PSW_2_6",
         fieldHelpText("Choose the number of horizontal rows of bonus marks per board. The above example "
                       "shows six rows. "
                       "Partial rows count as an entire row.")},
        {"popBonMarkCols", "361", 2, V::Bonus, "PSW_2_6",
         fieldHelpText(
             "Choose the number of vertical columns of bonus marks per board. The above example shows six "
             "columns. Partial columns count as an entire column.")},

        {"txtSMH", "34C", 3, V::Any, "PSW_3_2h",
         fieldHelpText("Enter the horizontal ('H') coordinate of the center of the special mark to the left "
                       "edge of the "
                       "playslip.")},
        {"txtSMV", "34B", 3, V::Any, "PSW_3_2v",
         fieldHelpText(
             "Enter the vertical ('V') coordinate of the center of the special mark to the top edge of the "
             "playslip.")},
    };
    return rows;
}

// Tells whether a row serves the lottery described by the context. The board counts matter only to
// the four Standard variants that name a layout; Bonus and Pick rows fit whatever is chosen in the
// lists.
bool fieldHelpVariantFits(HelpVariant variant, const FieldHelpContext &c)
{
    const bool standard = !c.isBonus && !c.isPick;
    // Row 0 is "1"; a grid needs a row past the first in both lists.
    const bool grid = c.boardsAcrossRow > 0 && c.boardsDownRow > 0;
    switch (variant) {
    case HelpVariant::Any:
        return true;
    case HelpVariant::Bonus:
        return c.isBonus;
    case HelpVariant::Pick:
        return c.isPick;
    case HelpVariant::NotPick:
        return !c.isPick;
    case HelpVariant::Standard:
        return standard;
    case HelpVariant::StandardGrid:
        return standard && grid;
    // Takes whatever is not a grid. Rows 1 and 0, meaning two across and one down, end here, and
    // so does a negative row in either list.
    case HelpVariant::StandardSingle:
        return standard && !grid;
    case HelpVariant::StandardOneAcross:
        return standard && c.boardsAcrossRow == 0;
    // Only row 0 means one board across, so a negative row counts as many here although it fails
    // the grid test.
    case HelpVariant::StandardManyAcross:
        return standard && c.boardsAcrossRow != 0;
    }
    // Reached only by a value outside the enum. The switch has no default, which lets compilers
    // warn when a new variant is left without a case.
    return false;
}

} // namespace

namespace PlayslipFieldHelp {

// Gives each field once, in table order, by keeping the first row of every run with the same name:
// the four popBoardsAcr rows yield one entry.
QStringList fields()
{
    QStringList names;
    // The test for an empty list has to come first, because last() needs an element.
    for (const HelpRow &row : fieldHelpRows())
        if (names.isEmpty() || names.last() != QLatin1String(row.field))
            names << QLatin1String(row.field);
    return names;
}

// Finds the help for a field by trying its rows from the top. For popMarkRows and a lottery that
// is not a pick game, the Pick row is passed over and the NotPick row gives picture "PSW_2_6". The
// result is empty both for an unknown name and for a known field without a fitting row, such as
// txt1BonMkHorMar when isBonus is false.
std::optional<FieldHelp> forField(const QString &field, const FieldHelpContext &context)
{
    for (const HelpRow &row : fieldHelpRows())
        if (field == QLatin1String(row.field) && fieldHelpVariantFits(row.variant, context))
            return FieldHelp{row.page, QLatin1String(row.picture), row.text, QLatin1String(row.code)};
    return std::nullopt;
}

// The position of a text in the array is its page number, so the order must follow the pages.
// Pages 0 to 4 have a text; any other number gives nothing.
std::optional<FieldHelp> pageDefault(int page)
{
    static const std::array<const char *, 5> texts = {
        "Hold the playslip so that both the narrow side and the first number of the first game is facing up, "
        "shown above.\n\nAs you are entering the dimensions for the different attributes, do not change this "
        "orientation.",
        "This page sets up the boards of the playslip. A 'board', also called a 'panel', represents one play "
        "for "
        "the lottery. If you can fill out five plays for your lottery per playslip (as the above example "
        "shows), "
        "then there will be five boards for that playslip.",
        "This page defines the 'marks' of the playslip. This is where you mark the numbers you want to play. "
        "The "
        "above example shows the marks as blue ovals.",
        "Many playslips have special marks. Some are required, some are not. You can setup special marks "
        "here. When "
        "the playslip is printed, you will be asked which of these special marks should be marked.",
        "For those playslips with asymmetrical layouts, such as the one displayed above (note that that "
        "distance "
        "between the fourth and fifth rows is not the same as the distances between the other rows), you can "
        "use "
        "this page to change any coordinate.",
    };
    // Negative pages are turned away before the cast below, which would make a huge index of them.
    if (page < 0 || page >= int(texts.size()))
        return std::nullopt;
    // The picture name is built from the number, so page 3 shows "PSW_3_BASE"; a page added to the
    // array needs a picture named the same way. All pages share one code.
    return FieldHelp{page, QStringLiteral("PSW_%1_BASE").arg(page),
                     QString::fromUtf8(texts[std::size_t(page)]), QStringLiteral("150")};
}

// Gives the relative path of a page's help document. Pages count from 0 but the titles from 1, so
// page 2 leads to "04-Page 3 - Mark Properties.html". There are six entries against the five of
// pageDefault(): page 5 has a document but no default text.
QString helpPage(int page)
{
    static const std::array<const char *, 6> pages = {
        "02-Page 1 - Playslip Properties.html", "03-Page 2 - Board Properties.html",
        "04-Page 3 - Mark Properties.html",     "05-Page 4 - Special Marks.html",
        "06-Page 5 - Overrides.html",           "07-Page 6 - Test and Finish.html",
    };
    // An unknown page gives an empty path, not the bare folder.
    if (page < 0 || page >= int(pages.size()))
        return {};
    return QStringLiteral("06-Utilities/06-Playslips/04-Playslip Setup Wizard/") +
           QLatin1String(pages[std::size_t(page)]);
}

// Translates the two picture names whose file is called something else and returns any other name
// unchanged. Apply it once to a name from the table: "PSW_2_4p" becomes "PSW_2_4b", and a second
// pass would turn that into "PSW_2_4b1", the picture meant for the bonus marks.
QString pictureFile(const QString &picture)
{
    if (picture == QLatin1String("PSW_2_4p"))
        return QStringLiteral("PSW_2_4b");
    if (picture == QLatin1String("PSW_2_4b"))
        return QStringLiteral("PSW_2_4b1");
    return picture;
}

// Collects each picture name once: the page defaults, then the table's pictures in order of first
// use, then two that no row mentions. The names are not yet translated, so pictureFile() still has
// to be applied to get the file names.
QStringList pictureNames()
{
    QStringList names;
    // The set only answers whether a name was met before; the list keeps the order. "PSW_2_5",
    // used by both offset fields, is thus added a single time.
    QSet<QString> seen;
    const auto add = [&](const QString &name) {
        if (!seen.contains(name)) {
            seen.insert(name);
            names << name;
        }
    };
    // The result is dereferenced without a test, so this bound must not exceed the number of texts
    // in pageDefault().
    for (int page = 0; page < 5; ++page)
        add(pageDefault(page)->picture);
    for (const HelpRow &row : fieldHelpRows())
        add(QLatin1String(row.picture));
    // These two belong to no field or page, so they have to be named here by hand.
    add(QStringLiteral("PSSWizard"));
    add(QStringLiteral("tools"));
    return names;
}

} // namespace PlayslipFieldHelp
