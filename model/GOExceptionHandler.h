#pragma once

class GOException;
class GOSimpleException;

// Sorts a failure of the document model by class for the model's walks.
class GOExceptionHandler {
public:
    virtual ~GOExceptionHandler();

    virtual void HandleSimpleException(const GOSimpleException& exception) = 0;
    virtual void HandleModelException(const GOException& exception) = 0;

    // Call from inside a catch block: the exception in flight goes to the operation of its most
    // derived class; anything that is not a model failure travels on unchanged.
    virtual void HandleException();
};
