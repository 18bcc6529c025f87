/*
 * Constructs a caret annotation by handing its dictionary to the base class.
 */
#include "model/GOAnnotCaret.h"

GOAnnotCaret::GOAnnotCaret(const GADict& dictionary) : GOAnnotation(dictionary) {}
