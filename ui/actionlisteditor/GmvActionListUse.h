#pragma once

#include "profiles/GmLegacyChecks.h"

#include <cstdint>

class GString;

// The English explanation of a refused embedded action list, for the use errors 2 to 9 of
// GetActionListUseError; other codes leave the text empty.
void GetActionListUseErrorText(int32_t code, GString& out);
