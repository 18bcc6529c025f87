#pragma once

#include "core/localization/GLocalizedMessage.h"

#include <cstdint>

// Summary pieces that show a setting's value rather than name a choice.

// "%1" with the value as its number argument: a length, shown in the user's unit.
GLocalizedMessage NumberMessage(double value);
// The decimal text of the value, the same in every language.
GLocalizedMessage LongTextMessage(int32_t value);
// The value printed with six decimals, then without trailing zeros and a bare point: 0.5 shows
// as 0.5, 12.0 as 12. The same in every language.
GLocalizedMessage FixedPointMessage(double value);
