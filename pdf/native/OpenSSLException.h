#pragma once

#include "core/streams/GCustomException.h"

class GString;

// A failure reported by OpenSSL: the given text, " : " and the text of the oldest error in the
// thread's OpenSSL error queue, which is taken off the queue.
class OpenSSLException : public GCustomException {
public:
    explicit OpenSSLException(const GString& message);
    ~OpenSSLException() override;
};
