/*
 * Uses the base constructor for all of its setup.
 */
#include "model/elements/GOAnnotTrapNet.h"

GOAnnotTrapNet::GOAnnotTrapNet(const GADict& dictionary) : GOAnnotation(dictionary) {}
