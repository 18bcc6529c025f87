/*
 * Constructs a text annotation by passing its dictionary on to the base class.
 */
#include "model/GOAnnotText.h"

GOAnnotText::GOAnnotText(const GADict& dictionary) : GOAnnotation(dictionary) {}
