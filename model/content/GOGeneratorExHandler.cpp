/*
 * Rethrows the current exception unchanged, so HandleException must be called while one is being
 * handled.
 */
#include "model/content/GOGeneratorExHandler.h"

GOGeneratorExHandler::~GOGeneratorExHandler() = default;

void GOGeneratorExHandler::HandleException() {
    throw;
}
