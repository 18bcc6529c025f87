/*
 * Hands one error id to both the base exception and the localized message, which can also take an
 * argument.
 */
#include "profiles/items/GpetException.h"

#include "core/text/GString.h"

GpetException::GpetException(int32_t errorId) : GException(errorId), mMessage(errorId) {}

GpetException::GpetException(int32_t errorId, const GString& argument)
    : GException(errorId), mMessage(errorId) {
    mMessage.AddArgument(argument);
}

GpetException::~GpetException() = default;
