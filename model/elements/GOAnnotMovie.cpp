/*
 * Passes the dictionary on to GOAnnotation without reading movie entries.
 */
#include "model/elements/GOAnnotMovie.h"

GOAnnotMovie::GOAnnotMovie(const GADict& dictionary) : GOAnnotation(dictionary) {}
