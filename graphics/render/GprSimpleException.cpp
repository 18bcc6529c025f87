/*
 * Gives the exception class its single out-of-line destructor definition.
 */
#include "graphics/render/GprSimpleException.h"

GprSimpleException::~GprSimpleException() = default;
