#include "core/streams/GCustomException.h"

GCustomException::GCustomException(int32_t errorId, const GString& text)
    : GException(errorId), mText(text) {
    // Copying a text shares borrowed bytes; only owned ones are copied (and so are the copies
    // made of this exception when it is caught by value).
    GBuffer& bytes = mText.Bytes();
    if (!bytes.IsOwned() && !bytes.IsEmpty()) {
        GBuffer owned;
        owned.Assign(bytes.Data(), bytes.Length());
        bytes.Swap(owned);
    }
}

GCustomException::~GCustomException() = default;

GLocalizedMessage GCustomException::GetMessage() const {
    return mText.IsEmpty() ? GException::GetMessage() : GLocalizedMessage(mText);
}
