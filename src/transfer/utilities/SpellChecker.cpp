/*
 * Checks single words against the system's en_US Hunspell dictionary through one shared instance,
 * and accepts every word when that dictionary is not loaded.
 */
#include "transfer/utilities/SpellChecker.h"

#include <hunspell/hunspell.h>

#include <QFile>

struct SpellChecker::Impl
{
    Hunhandle *handle = nullptr;
};

SpellChecker &SpellChecker::instance()
{
    static SpellChecker checker;
    return checker;
}

SpellChecker::SpellChecker() : d(std::make_unique<Impl>())
{
    const QString base = QStringLiteral("/usr/share/hunspell/en_US");
    // Both files must exist before a handle is created. Otherwise it stays null, which
    // isAvailable() reports and isCorrect() answers with true.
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
    if (!d->handle || word.isEmpty())
        return true;
    return Hunspell_spell(d->handle, word.toUtf8().constData()) != 0;
}
