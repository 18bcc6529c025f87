/*
 * Takes over an existing dictionary by way of the base constructor.
 */
#include "model/elements/GOAnnotWatermark.h"

GOAnnotWatermark::GOAnnotWatermark(const GADict& dictionary) : GOAnnotation(dictionary) {}
