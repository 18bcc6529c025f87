#pragma once

#include "core/localization/GLocalizedMessage.h"

#include <cstdint>

// Summary pieces that show a setting's value rather than name a choice.

// "%1" with the value as its number argument: a length, shown in the user's unit.
GLocalizedMessage NumberMessage(double value);
// The decimal text of the value, the same in every language.
GLocalizedMessage LongTextMessage(int32_t value);
