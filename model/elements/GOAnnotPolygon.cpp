/*
 * Constructs the polygon through GOAnnotation, leaving its vertices unread.
 */
#include "model/elements/GOAnnotPolygon.h"

GOAnnotPolygon::GOAnnotPolygon(const GADict& dictionary) : GOAnnotation(dictionary) {}
