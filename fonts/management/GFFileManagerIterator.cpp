/*
 * Gives the polymorphic iterator base its virtual destructor out of line.
 */
#include "fonts/management/GFFileManagerIterator.h"

GFFileManagerIterator::~GFFileManagerIterator() = default;
