/*
 * Delegates construction to the base, with no setup of its own.
 */
#include "model/elements/GOAnnotSound.h"

GOAnnotSound::GOAnnotSound(const GADict& dictionary) : GOAnnotation(dictionary) {}
