/*
 * Constructs a rich-media annotation by passing its dictionary on to the base class.
 */
#include "model/GOAnnotRichMedia.h"

GOAnnotRichMedia::GOAnnotRichMedia(const GADict& dictionary) : GOAnnotation(dictionary) {}
