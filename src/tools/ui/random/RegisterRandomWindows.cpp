/*
 * Hands the registration of the four random utility windows to each class's own static Register
 * function.
 */
#include "tools/ui/random/RegisterRandomWindows.h"

#include "tools/ui/random/frmFillRandom.h"
#include "tools/ui/random/frmGenRandom.h"
#include "tools/ui/random/frmScrambler.h"
#include "tools/ui/random/frmSeededRandom.h"

void RegisterRandomWindows()
{
    frmGenRandom::Register();
    frmSeededRandom::Register();
    frmScrambler::Register();
    frmFillRandom::Register();
}
