/*
 * Rethrows the exception in flight; with none, `throw;` ends in std::terminate.
 */
#include "model/resources/GORethrowExHandler.h"

GORethrowExHandler::~GORethrowExHandler() = default;

void GORethrowExHandler::HandleException() {
    throw;
}
