/*
 * Holds the out-of-line virtual destructor of the object model's base class.
 */
#include "fonts/formats/GFCFFObject.h"

GFCFFObject::~GFCFFObject() = default;
