#pragma once

#include <QString>

#include <array>
#include <functional>

// The click-prediction game: after each click on button 0 or 1 it predicts the next click
// from how often each button followed the same four clicks before. Ties, a pattern never
// seen included, are settled by a coin toss.
class ClickPredictor
{
public:
    // A coin toss: 0 or 1 with equal chance.
    using Coin = std::function<int()>;

    explicit ClickPredictor(Coin coin);

    // Records a click on `button` (0 or 1), scores the standing prediction and makes the next.
    void click(int button);

    int entries() const { return m_entries; }
    int guesses() const { return m_guesses; }
    int correctGuesses() const { return m_correct; }
    int prediction() const { return m_prediction; } // the standing prediction, 0 or 1
    // The four last clicks read as a number of decimal digits, oldest first: 0 to 1111.
    int pattern() const;
    // How often `button` followed the four clicks of `pattern`.
    int count(int pattern, int button) const;

    // The share of correct guesses in "#.0" form ("50.0", ".0", "100.0"); empty before a guess.
    QString percentCorrect() const;

private:
    Coin m_coin;
    int m_entries = 0;
    int m_guesses = 0;
    int m_correct = 0;
    int m_prediction = 0;
    std::array<int, 4> m_history{}; // oldest first
    std::array<std::array<int, 2>, 16> m_counts{};

    int patternIndex() const; // the four clicks as a 4-bit number
};
