/*
 * Constructs a sound annotation by passing its dictionary on to the base class.
 */
#include "model/GOAnnotSound.h"

GOAnnotSound::GOAnnotSound(const GADict& dictionary) : GOAnnotation(dictionary) {}
