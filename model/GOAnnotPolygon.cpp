/*
 * Constructs a polygon annotation by handing its dictionary to the base class.
 */
#include "model/GOAnnotPolygon.h"

GOAnnotPolygon::GOAnnotPolygon(const GADict& dictionary) : GOAnnotation(dictionary) {}
