/*
 * Constructs a link annotation by handing its dictionary to the base class.
 */
#include "model/GOAnnotLink.h"

GOAnnotLink::GOAnnotLink(const GADict& dictionary) : GOAnnotation(dictionary) {}
