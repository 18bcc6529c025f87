/*
 * Constructs a file attachment annotation by passing its dictionary to the base class.
 */
#include "model/GOAnnotFileAttachment.h"

GOAnnotFileAttachment::GOAnnotFileAttachment(const GADict& dictionary) : GOAnnotation(dictionary) {}
