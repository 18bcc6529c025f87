/*
 * Builds the caret type entirely through the GOAnnotation constructor.
 */
#include "model/elements/GOAnnotCaret.h"

GOAnnotCaret::GOAnnotCaret(const GADict& dictionary) : GOAnnotation(dictionary) {}
