/*
 * Defines the destructor, which frees the patterns with their vector.
 */
#include "pdf/filters/JBIG2PatternDict.h"

JBIG2PatternDict::~JBIG2PatternDict() = default;
