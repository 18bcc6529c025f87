/*
 * Constructs a text markup annotation by leaving its dictionary to the base class.
 */
#include "model/GOAnnotMarkup.h"

GOAnnotMarkup::GOAnnotMarkup(const GADict& dictionary) : GOAnnotation(dictionary) {}
