/*
 * Constructs a trap-network annotation by handing its dictionary to the base class.
 */
#include "model/GOAnnotTrapNet.h"

GOAnnotTrapNet::GOAnnotTrapNet(const GADict& dictionary) : GOAnnotation(dictionary) {}
