/*
 * Constructs a watermark annotation by passing its dictionary on to the base class.
 */
#include "model/GOAnnotWatermark.h"

GOAnnotWatermark::GOAnnotWatermark(const GADict& dictionary) : GOAnnotation(dictionary) {}
