/*
 * Relies on GOAnnotation for construction and reads no vertices here.
 */
#include "model/elements/GOAnnotPolyLine.h"

GOAnnotPolyLine::GOAnnotPolyLine(const GADict& dictionary) : GOAnnotation(dictionary) {}
