/*
 * Builds the layer's exceptions: each constructor that takes an error id gives it to both the base
 * class and the message, then adds its arguments to the message in parameter order.
 */
#include "variables/GvException.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GName.h"
#include "core/text/GString.h"

GvException::GvException(int32_t errorId) : GException(errorId), mMessage(errorId) {}

GvException::GvException(int32_t errorId, const GLocalizedMessage& argument)
    : GException(errorId), mMessage(errorId) {
    mMessage.AddMessageArgument(argument);
}

GvException::GvException(int32_t errorId, const GName& argument)
    : GException(errorId), mMessage(errorId) {
    // The name's text is decoded as UTF-8 because message arguments are added as GString.
    mMessage.AddArgument(GString(argument.Text(), GUtf8EncodingGet(), false));
}

GvException::GvException(int32_t errorId, const GString& argument)
    : GException(errorId), mMessage(errorId) {
    mMessage.AddArgument(argument);
}

GvException::GvException(int32_t errorId, const GString& first, const GString& second)
    : GException(errorId), mMessage(errorId) {
    mMessage.AddArgument(first);
    mMessage.AddArgument(second);
}

GvException::~GvException() = default;
