/*
 * Anchors the abstract colour value's virtual destructor in one translation unit.
 */
#include "model/elements/GOColorValue.h"

GOColorValue::~GOColorValue() = default;
