/*
 * Constructs a polyline annotation by leaving its dictionary to the base class.
 */
#include "model/GOAnnotPolyLine.h"

GOAnnotPolyLine::GOAnnotPolyLine(const GADict& dictionary) : GOAnnotation(dictionary) {}
