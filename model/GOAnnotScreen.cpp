/*
 * Constructs a screen annotation by handing its dictionary to the base class.
 */
#include "model/GOAnnotScreen.h"

GOAnnotScreen::GOAnnotScreen(const GADict& dictionary) : GOAnnotation(dictionary) {}
