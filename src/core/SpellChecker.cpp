/*
 * Answers whether a word is spelled correctly from one Hunspell dictionary, loaded when instance()
 * is first called and held until the program ends. Answers are remembered per word, exactly as
 * written, so "The" and "the" are separate entries.
 */
#include "core/SpellChecker.h"

#include <hunspell/hunspell.h>

#include <QFile>
#include <QHash>

struct SpellChecker::Impl
{
    // Stays null when either dictionary file is absent, so each use tests it first.
    Hunhandle *handle = nullptr;
    // A viewed file repeats its words: each is looked up once. Capped so that a long
    // session's memory stays small.
    mutable QHash<QString, bool> known;
};

SpellChecker &SpellChecker::instance()
{
    static SpellChecker checker;
    return checker;
}

SpellChecker::SpellChecker() : d(std::make_unique<Impl>())
{
    const QString base = QStringLiteral("/usr/share/hunspell/en_US");
    if (QFile::exists(base + QStringLiteral(".aff")) && QFile::exists(base + QStringLiteral(".dic")))
        d->handle = Hunspell_create(QFile::encodeName(base + QStringLiteral(".aff")).constData(),
                                    QFile::encodeName(base + QStringLiteral(".dic")).constData());
}

SpellChecker::~SpellChecker()
{
    if (d->handle)
        Hunspell_destroy(d->handle);
}

bool SpellChecker::isAvailable() const
{
    return d->handle != nullptr;
}

bool SpellChecker::isCorrect(const QString &word) const
{
    // Without a dictionary every word passes, so a caller that must tell the difference asks
    // isAvailable.
    if (!d->handle || word.isEmpty())
        return true;
    if (const auto it = d->known.constFind(word); it != d->known.constEnd())
        return *it;
    const bool correct = Hunspell_spell(d->handle, word.toUtf8().constData()) != 0;
    // The whole cache is emptied at 100000 words, and the current one starts it afresh.
    if (d->known.size() >= 100000)
        d->known.clear();
    d->known.insert(word, correct);
    return correct;
}
