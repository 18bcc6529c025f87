#pragma once

// The editor's module initialisation: starts the server libraries linked into the program, once.
// A failure leaves it to be tried again by the next call.
extern "C" bool __ZQ_INITIALIZATION_FUNCTION_VarluneProfileEditor__();
