#pragma once

#include "core/streams/GException.h"
#include "core/text/GBuffer.h"

#include <cstdint>

// A failure of the certificate layer: an id of the layer's string table and, when the crypto
// library said why, its text as a detail shown in parentheses after the message.
class GCryptException : public GException {
public:
    enum : int32_t {
        kCryptFailed = 10000,
        kUnsupportedPKCS7 = 10001,
        kUnsupportedPrivateKey = 10002,
        kUnsupportedAlgorithm = 10003,
        kDecodingError = 10004,
        kUnknownObjectId = 10005,
        kInvalidArgument = 10006,
        kEncodingError = 10007,
    };

    explicit GCryptException(int32_t errorId, const GBuffer& detail = GBuffer())
        : GException(errorId), mDetail(detail) {}
    ~GCryptException() override;

    GLocalizedMessage GetMessage() const override;
    const GBuffer& GetDetail() const { return mDetail; }

private:
    GBuffer mDetail;
};
