/*
 * Forwards the dictionary to GOAnnotation and reads no attachment entries itself.
 */
#include "model/elements/GOAnnotFileAttachment.h"

GOAnnotFileAttachment::GOAnnotFileAttachment(const GADict& dictionary) : GOAnnotation(dictionary) {}
