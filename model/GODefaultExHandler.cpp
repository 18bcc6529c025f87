#include "model/GODefaultExHandler.h"

#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/GOException.h"
#include "model/GOExceptionReporter.h"
#include "pdf/objects/GAExLowLevel.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GASimpleException.h"

GODefaultExHandler::~GODefaultExHandler() = default;

void GODefaultExHandler::HandleSimpleException(const GOSimpleException& exception) {
    Report(exception);
}

void GODefaultExHandler::HandleModelException(const GOException& exception) {
    Report(exception);
}

void GODefaultExHandler::OnSimpleException(const GASimpleException& exception) {
    Report(exception);
}

void GODefaultExHandler::OnLowLevelException(const GAExLowLevel& exception) {
    Report(exception);
}

void GODefaultExHandler::OnWrongObjectType(const GAExWrongObjectType& exception) {
    Report(exception);
}

void GODefaultExHandler::OnException(const GAException& exception) {
    Report(exception);
}

void GODefaultExHandler::OnSimpleException(const GSimpleException& exception) {
    Report(exception);
}

void GODefaultExHandler::OnMemoryException(const GMemoryException& exception) {
    ReportAndRethrow(exception);
}

void GODefaultExHandler::OnException(const GException& exception) {
    Report(exception);
}

void GODefaultExHandler::HandleGeneric(const GException& exception) {
    Report(exception);
}

void GODefaultExHandler::ReportAndRethrow(const GException& exception) {
    Report(exception);
    throw;
}

void GODefaultExHandler::Report(const GException& exception) {
    // Without a reporter the text would be dropped, so it is not produced at all.
    if (GOExceptionReporter* reporter = GOExceptionReporter::Get())
        reporter->Report(exception.GetFullMessageText());
}

void GODefaultExHandler::HandleException() {
    try {
        GOExceptionHandler::HandleException();
    } catch (...) {
        // Not a model failure: the same exception, still in flight, is offered to the object
        // layer's sorting, which rethrows whatever is not its own.
        GAExceptionHandler::HandleException();
    }
}
