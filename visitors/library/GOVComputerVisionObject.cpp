/*
 * Defines the destructor shared by the engine object types.
 */
#include "visitors/library/GOVComputerVisionObject.h"

GOVComputerVisionObject::~GOVComputerVisionObject() = default;
