#include "pdf/objects/GAExceptionHandler.h"

#include "pdf/objects/GAExLowLevel.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GASimpleException.h"

GAExceptionHandler::~GAExceptionHandler() = default;

void GAExceptionHandler::HandleException() {
    try {
        throw;
    } catch (const GAExLowLevel& exception) {
        OnLowLevelException(exception);
    } catch (const GAExWrongObjectType& exception) {
        OnWrongObjectType(exception);
    } catch (const GASimpleException& exception) {
        OnSimpleException(exception);
    } catch (const GAException& exception) {
        OnException(exception);
    }
}
