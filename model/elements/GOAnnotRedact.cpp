/*
 * Forwards to the base constructor, which keeps the dictionary and connects signals.
 */
#include "model/elements/GOAnnotRedact.h"

GOAnnotRedact::GOAnnotRedact(const GADict& dictionary) : GOAnnotation(dictionary) {}
