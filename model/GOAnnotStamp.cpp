/*
 * Constructs a stamp annotation by handing its dictionary to the base class.
 */
#include "model/GOAnnotStamp.h"

GOAnnotStamp::GOAnnotStamp(const GADict& dictionary) : GOAnnotation(dictionary) {}
