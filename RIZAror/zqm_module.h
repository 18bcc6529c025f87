#pragma once

// The middleware module's start-up: the foundation first, then the class records of the
// middleware's exceptions and client, so that a packed object of any of them is re-created as
// its own class. Counted once: a success sticks, a failure is tried again by the next call.

extern "C" bool __ZQ_INITIALIZATION_FUNCTION_RIZAror__();
