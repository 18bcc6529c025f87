/*
 * Construction is left to the base, which writes nothing to the dictionary.
 */
#include "model/elements/GOAnnotPrinterMark.h"

GOAnnotPrinterMark::GOAnnotPrinterMark(const GADict& dictionary) : GOAnnotation(dictionary) {}
