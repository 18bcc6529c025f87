/*
 * Wraps a dictionary of unrecognised subtype, relying on GOAnnotation for everything.
 */
#include "model/elements/GOAnnotCustom.h"

GOAnnotCustom::GOAnnotCustom(const GADict& dictionary) : GOAnnotation(dictionary) {}
