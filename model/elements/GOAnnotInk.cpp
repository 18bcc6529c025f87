/*
 * Leaves the dictionary to GOAnnotation and reads no strokes itself.
 */
#include "model/elements/GOAnnotInk.h"

GOAnnotInk::GOAnnotInk(const GADict& dictionary) : GOAnnotation(dictionary) {}
