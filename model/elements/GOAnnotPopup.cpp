/*
 * Hands the dictionary to the base class, which does the work.
 */
#include "model/elements/GOAnnotPopup.h"

GOAnnotPopup::GOAnnotPopup(const GADict& dictionary) : GOAnnotation(dictionary) {}
