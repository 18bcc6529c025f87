#pragma once

#include <cstdint>

// The counted start and end of the action panes: what they stand on (the visitor library with its
// texts, the shared widgets and the widget library, the Veriform module) and the panes' own
// English texts. A start that cannot bring up what it stands on answers false and counts
// nothing; an end without a start does nothing.
bool GMOvModuleInit();
void GMOvModuleTerm();
int32_t GMOvGetStartCount();
