/*
 * Gives the engine interface's virtual destructor its one out-of-line definition.
 */
#include "graphics/colour/cmm/ZCMBaseEngine.h"

ZCMBaseEngine::~ZCMBaseEngine() = default;
