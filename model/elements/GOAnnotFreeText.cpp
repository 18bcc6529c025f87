/*
 * Constructs through GOAnnotation alone, reading no text entries here.
 */
#include "model/elements/GOAnnotFreeText.h"

GOAnnotFreeText::GOAnnotFreeText(const GADict& dictionary) : GOAnnotation(dictionary) {}
