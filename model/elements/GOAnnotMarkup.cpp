/*
 * Serves all text markup subtypes with one plain GOAnnotation constructor call.
 */
#include "model/elements/GOAnnotMarkup.h"

GOAnnotMarkup::GOAnnotMarkup(const GADict& dictionary) : GOAnnotation(dictionary) {}
