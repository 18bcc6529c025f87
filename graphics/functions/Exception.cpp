/*
 * Holds the error text as the exception's own string, so the reference Message returns lasts only
 * as long as that object.
 */
#include "graphics/functions/Exception.h"

#include <utility>

namespace GraphicsTools {

Exception::Exception(std::string message) : std::exception(), mMessage(std::move(message)) {}

Exception::Exception(const Exception& other) : std::exception(other), mMessage(other.mMessage) {}

Exception::~Exception() = default;

const std::string& Exception::Message() const {
    return mMessage;
}

} // namespace GraphicsTools
