/*
 * Constructs a free-text annotation with no work beyond the base class constructor.
 */
#include "model/GOAnnotFreeText.h"

GOAnnotFreeText::GOAnnotFreeText(const GADict& dictionary) : GOAnnotation(dictionary) {}
