/*
 * Constructs a movie annotation by handing its dictionary to the base class.
 */
#include "model/GOAnnotMovie.h"

GOAnnotMovie::GOAnnotMovie(const GADict& dictionary) : GOAnnotation(dictionary) {}
