#pragma once

class GAException;
class GAExLowLevel;
class GAExWrongObjectType;
class GASimpleException;

// Sorts a failure of the object layer by class, for the document model's walks: each class of
// the layer has its own operation, so a handler can tell a damaged file apart from a value of
// the wrong kind.
class GAExceptionHandler {
public:
    virtual ~GAExceptionHandler();

    virtual void OnSimpleException(const GASimpleException& exception) = 0;
    // Both low-level classes, the file-backed one included.
    virtual void OnLowLevelException(const GAExLowLevel& exception) = 0;
    virtual void OnWrongObjectType(const GAExWrongObjectType& exception) = 0;
    // Any other failure of the layer, the document model's among them.
    virtual void OnException(const GAException& exception) = 0;

    // Call from inside a catch block: the exception in flight goes to the operation of its most
    // derived class; anything that is not a failure of the layer travels on.
    virtual void HandleException();
};
