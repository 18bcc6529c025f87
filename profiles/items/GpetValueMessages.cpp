#include "profiles/items/GpetValueMessages.h"

#include "core/text/GString.h"

GLocalizedMessage NumberMessage(double value) {
    GLocalizedMessage message(GString("%1"));
    message.AddNumberArgument(value);
    return message;
}

GLocalizedMessage LongTextMessage(int32_t value) {
    return GLocalizedMessage(GString(static_cast<int>(value)));
}
