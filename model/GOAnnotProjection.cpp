/*
 * Constructs a projection annotation by passing its dictionary on to the base class.
 */
#include "model/GOAnnotProjection.h"

GOAnnotProjection::GOAnnotProjection(const GADict& dictionary) : GOAnnotation(dictionary) {}
