/*
 * Passes the current exception on unchanged.
 */
#include "graphics/render/GprObjectBlenderExHandler.h"

GprObjectBlenderExHandler::~GprObjectBlenderExHandler() = default;

void GprObjectBlenderExHandler::HandleException() {
    // With none being handled, std::terminate runs.
    throw;
}
