#pragma once

#include "core/localization/GLocalizedMessage.h"
#include "core/streams/GException.h"

#include <cstdint>

class GName;
class GString;

// The one failure of the variables layer. Its error id is also the id of its message, so a
// caller can test the id and show the text; the arguments fill the message's placeholders.
class GvException : public GException {
public:
    explicit GvException(int32_t errorId);
    // The message is nested whole as the first argument.
    GvException(int32_t errorId, const GLocalizedMessage& argument);
    GvException(int32_t errorId, const GName& argument);
    GvException(int32_t errorId, const GString& argument);
    GvException(int32_t errorId, const GString& first, const GString& second);
    GvException(const GvException& other) = default;
    ~GvException() override;

    GLocalizedMessage GetMessage() const override { return mMessage; }

private:
    GLocalizedMessage mMessage;
};
