#pragma once

class GException;
class GMemoryException;
class GSimpleException;

// Sorts a failure by class, for code that must carry on after one (visitors, strategies, the
// user interface).
class GExceptionHandler {
public:
    virtual ~GExceptionHandler();

    virtual void OnSimpleException(const GSimpleException& exception) = 0;
    virtual void OnMemoryException(const GMemoryException& exception) = 0;
    virtual void OnException(const GException& exception) = 0;

    // Call from inside a catch block. Out of memory is told apart before the general case; a
    // cancel and anything that is not a GException travel on to the caller.
    virtual void DispatchCurrentException();

    // The document model's walks decide through these what a caught failure means: a handler
    // may record it and let the walk go on, or record it and let it travel on. A handler that
    // only sorts by the three slots above keeps working: a generic failure goes to OnException
    // and a report goes nowhere.
    virtual void HandleGeneric(const GException& exception);
    // Call from inside a catch block: the exception in flight travels on after the report.
    virtual void ReportAndRethrow(const GException& exception);
    virtual void Report(const GException& exception);
    // Call from inside a catch block. A handler that knows nothing of the failure lets it travel
    // on, so the default rethrows it.
    virtual void HandleException();
};
