/*
 * Constructs a popup annotation by passing its dictionary on to the base class.
 */
#include "model/GOAnnotPopup.h"

GOAnnotPopup::GOAnnotPopup(const GADict& dictionary) : GOAnnotation(dictionary) {}
