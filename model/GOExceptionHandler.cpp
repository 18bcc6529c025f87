/*
 * Rethrows the exception in flight to learn its class, catching the derived class first because
 * the base clause would take it too.
 */
#include "model/GOExceptionHandler.h"

#include "model/GOException.h"

GOExceptionHandler::~GOExceptionHandler() = default;

void GOExceptionHandler::HandleException() {
    try {
        // With no exception in flight this ends the program through std::terminate.
        throw;
    } catch (const GOSimpleException& exception) {
        HandleSimpleException(exception);
    } catch (const GOException& exception) {
        HandleModelException(exception);
    }
}
