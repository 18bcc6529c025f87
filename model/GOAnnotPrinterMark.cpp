/*
 * Constructs a printer's-mark annotation by handing its dictionary to the base class.
 */
#include "model/GOAnnotPrinterMark.h"

GOAnnotPrinterMark::GOAnnotPrinterMark(const GADict& dictionary) : GOAnnotation(dictionary) {}
