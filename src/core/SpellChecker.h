#pragma once

#include <QString>

#include <memory>

// As-you-type spelling for the text areas that check it: Hunspell with the English dictionary
// that the set-up installs (Debian's hunspell-en-us). Without the dictionary every word
// passes, so a missing package costs the underlining, never the window.
class SpellChecker
{
public:
    // The shared checker, loaded at the first use.
    static SpellChecker &instance();

    bool isAvailable() const;
    // True for a correctly spelt word, and for every word when no dictionary is there.
    bool isCorrect(const QString &word) const;

    ~SpellChecker();

private:
    SpellChecker();
    struct Impl;
    std::unique_ptr<Impl> d;
};
