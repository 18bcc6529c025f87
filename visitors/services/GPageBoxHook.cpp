/*
 * Gives the hook interface its virtual destructor, defined out of line.
 */
#include "visitors/services/GPageBoxHook.h"

GPageBoxHook::~GPageBoxHook() = default;
