/*
 * Wraps an existing dictionary through the base constructor and adds nothing.
 */
#include "model/elements/GOAnnotProjection.h"

GOAnnotProjection::GOAnnotProjection(const GADict& dictionary) : GOAnnotation(dictionary) {}
