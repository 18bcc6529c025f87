/*
 * Constructs a redaction annotation by handing its dictionary to the base class.
 */
#include "model/GOAnnotRedact.h"

GOAnnotRedact::GOAnnotRedact(const GADict& dictionary) : GOAnnotation(dictionary) {}
