/*
 * Builds the object over a dictionary that already exists, through the base.
 */
#include "model/elements/GOAnnotScreen.h"

GOAnnotScreen::GOAnnotScreen(const GADict& dictionary) : GOAnnotation(dictionary) {}
