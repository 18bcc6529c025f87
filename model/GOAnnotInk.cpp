/*
 * Constructs an ink annotation by passing its dictionary on to the base class.
 */
#include "model/GOAnnotInk.h"

GOAnnotInk::GOAnnotInk(const GADict& dictionary) : GOAnnotation(dictionary) {}
