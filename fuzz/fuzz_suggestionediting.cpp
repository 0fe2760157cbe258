// The suggestion editor's text: the results list as lines of any text (after a first byte
// that chooses the lottery), turned into the grid, searched and replaced, checked against the
// pools and returned, and each row sorted as a play.

#include "FuzzInput.h"

#include "main/Game.h"
#include "main/SuggestionEditing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static constexpr int types[] = {0, 1, 2, 3, 5, 6};
    Game game;
    game.GameType = types[data[0] % 6];
    game.GameNumbersPlayed = 1 + (data[0] / 6) % 20;
    game.GameNumbersDrawn = game.GameNumbersPlayed;
    game.GameMinNumber = game.GameType == 3 ? 0 : 1;
    game.GameMaxNumber = game.GameType == 3 ? 9 : 49;
    game.GameMinBonusNumber = {0, 1, 1};
    game.GameMaxBonusNumber = {0, 10, 20};
    QStringList suggestions = FuzzInput::text(data + 1, size - 1).split(QLatin1Char('\n'));
    if (size == 1)
        suggestions.clear();

    using namespace SuggestionEditing;
    Grid grid = Retrieve(suggestions, game);
    // Every row holds the grid's cells, and no more headings than cells.
    if (grid.rows.size() != suggestions.size() || grid.headings.size() > grid.nof)
        __builtin_trap();
    for (const QStringList &row : std::as_const(grid.rows))
        if (row.size() != grid.nof)
            __builtin_trap();
    if (!grid.rows.isEmpty() && grid.nof > 0)
        Replace(grid.rows, grid.nof, grid.rows.first().first(), Pad(7, 2));
    const Form form = ReturnForm(suggestions.value(0), game);
    const QString problem = NumberProblem(game, grid.rows, grid.nof, form);
    const QStringList returned = Compose(grid.rows, grid.nof, form);
    if (returned.size() != grid.rows.size())
        __builtin_trap();
    for (const QString &row : returned)
        SortPlay(game, row);
    CountText(int(grid.rows.size()));
    return 0;
}
