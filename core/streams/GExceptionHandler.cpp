#include "core/streams/GExceptionHandler.h"

#include "core/streams/GAbortException.h"
#include "core/streams/GException.h"

GExceptionHandler::~GExceptionHandler() = default;

void GExceptionHandler::DispatchCurrentException() {
    try {
        throw;
    } catch (const GMemoryException& exception) {
        OnMemoryException(exception);
    } catch (const GSimpleException& exception) {
        OnSimpleException(exception);
    } catch (const GAbortException&) {
        throw;
    } catch (const GException& exception) {
        OnException(exception);
    }
}

void GExceptionHandler::HandleGeneric(const GException& exception) {
    OnException(exception);
}

void GExceptionHandler::ReportAndRethrow(const GException& exception) {
    Report(exception);
    throw;
}

void GExceptionHandler::Report(const GException&) {}

void GExceptionHandler::HandleException() {
    throw;
}
