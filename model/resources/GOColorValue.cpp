/*
 * Defines the defaulted destructor of the colour value base out of line.
 */
#include "model/resources/GOColorValue.h"

GOColorValue::~GOColorValue() = default;
