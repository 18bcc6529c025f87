/*
 * Constructs through the base class, so no entry is written.
 */
#include "model/elements/GOAnnotStamp.h"

GOAnnotStamp::GOAnnotStamp(const GADict& dictionary) : GOAnnotation(dictionary) {}
