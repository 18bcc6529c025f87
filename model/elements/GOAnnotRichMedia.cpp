/*
 * Leaves the dictionary unchanged while the base constructor takes it over.
 */
#include "model/elements/GOAnnotRichMedia.h"

GOAnnotRichMedia::GOAnnotRichMedia(const GADict& dictionary) : GOAnnotation(dictionary) {}
