/*
 * Gives the segment base class its destructor, defined out of line.
 */
#include "pdf/filters/JBIG2Segment.h"

JBIG2Segment::~JBIG2Segment() = default;
