/*
 * Gives the abstract guard its out-of-line virtual destructor, which does nothing itself.
 */
#include "graphics/render/GprRenderingGuard.h"

GprRenderingGuard::~GprRenderingGuard() = default;
