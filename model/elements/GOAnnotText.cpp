/*
 * Passes its dictionary on to the base and sets no flags.
 */
#include "model/elements/GOAnnotText.h"

GOAnnotText::GOAnnotText(const GADict& dictionary) : GOAnnotation(dictionary) {}
