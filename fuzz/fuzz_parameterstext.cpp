// The PARAMETERS text a lottery row carries: the projection parameters of its last run,
// read back when the lottery is chosen again.

#include "FuzzInput.h"

#include "engine/ParametersText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (const auto stored = ReadParametersText(FuzzInput::text(data, size)))
        stored->scopeStart();
    return 0;
}
