#pragma once

#include "core/streams/GExceptionHandler.h"
#include "model/GOExceptionHandler.h"
#include "pdf/objects/GAExceptionHandler.h"

// The handler that visitors and the content generator embed: a failure of the model or of the
// object layer is reported and then counts as handled, so the walk goes on with its next step;
// anything else (out of memory, a user's cancel, a foreign exception) leaves the handler.
// Reports go to the process-wide GOExceptionReporter and are dropped when none is installed.
class GODefaultExHandler : public GOExceptionHandler,
                           public GAExceptionHandler,
                           public GExceptionHandler {
public:
    ~GODefaultExHandler() override;

    void HandleSimpleException(const GOSimpleException& exception) override;
    void HandleModelException(const GOException& exception) override;

    void OnSimpleException(const GASimpleException& exception) override;
    void OnLowLevelException(const GAExLowLevel& exception) override;
    void OnWrongObjectType(const GAExWrongObjectType& exception) override;
    void OnException(const GAException& exception) override;

    void OnSimpleException(const GSimpleException& exception) override;
    // Reported, and then it travels on: a walk cannot go on without memory.
    void OnMemoryException(const GMemoryException& exception) override;
    void OnException(const GException& exception) override;
    void HandleGeneric(const GException& exception) override;
    void ReportAndRethrow(const GException& exception) override;
    void Report(const GException& exception) override;

    // Whichever interface it is called through: model failures first, then those of the object
    // layer; the rest travels on unchanged.
    void HandleException() override;
};
