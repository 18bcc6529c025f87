/*
 * Defines the exception's destructor out of line, apart from its inline accessors.
 */
#include "graphics/colour/cmm/ZCMException.h"

ZCMException::~ZCMException() = default;
