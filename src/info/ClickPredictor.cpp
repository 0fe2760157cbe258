/*
 * Slides a window of four clicks along the play and keeps, for the 16 windows there can be, a
 * count of what came next. A new click is first filed under the window before it, then shifted in,
 * and the row of the resulting window decides the next prediction. patternIndex() names that row,
 * and count() rebuilds the same index from the decimal form that pattern() gives.
 */
#include "info/ClickPredictor.h"

#include "platform/NumberFormat.h"

ClickPredictor::ClickPredictor(Coin coin) : m_coin(std::move(coin)) {}

int ClickPredictor::patternIndex() const
{
    int index = 0;
    for (const int b : m_history)
        index = index * 2 + b;
    return index;
}

int ClickPredictor::pattern() const
{
    int number = 0;
    for (const int b : m_history)
        number = number * 10 + b;
    return number;
}

int ClickPredictor::count(int pattern, int button) const
{
    // Reads the decimal digits as bits, highest first: 1010 becomes index 10.
    int index = 0;
    for (int weight = 1000; weight > 0; weight /= 10) {
        const int digit = pattern / weight % 10;
        if (digit > 1)
            return 0; // no such pattern is ever formed
        index = index * 2 + digit;
    }
    return button == 0 || button == 1 ? m_counts[index][button] : 0;
}

void ClickPredictor::click(int button)
{
    button = button != 0 ? 1 : 0;
    ++m_entries;
    if (button == m_prediction)
        ++m_correct;
    // Must come before the shift, or the click would be counted as following itself.
    ++m_counts[patternIndex()][button];
    for (size_t i = 0; i + 1 < m_history.size(); ++i)
        m_history[i] = m_history[i + 1];
    m_history.back() = button;

    ++m_guesses;
    const auto &seen = m_counts[patternIndex()];
    if (seen[1] < seen[0])
        m_prediction = 0;
    else if (seen[0] < seen[1])
        m_prediction = 1;
    else
        m_prediction = m_coin() != 0 ? 1 : 0;
}

QString ClickPredictor::percentCorrect() const
{
    if (m_guesses <= 0)
        return {};
    return Format(double(m_correct) / double(m_guesses) * 100.0, u"#0.0");
}
