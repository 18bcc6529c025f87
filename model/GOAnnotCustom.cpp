/*
 * Constructs a custom annotation by handing its dictionary to the base class.
 */
#include "model/GOAnnotCustom.h"

GOAnnotCustom::GOAnnotCustom(const GADict& dictionary) : GOAnnotation(dictionary) {}
