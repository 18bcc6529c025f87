#pragma once

#include "core/text/GBuffer.h"
#include "pdf/native/GPrivateKeyImp.h"

#include <openssl/types.h>

// A private key held as an OpenSSL EVP_PKEY, which this object owns.
class GOpenSSLPrivateKeyImp : public GPrivateKeyImp {
public:
    // Takes the key over; null makes an empty key.
    explicit GOpenSSLPrivateKeyImp(EVP_PKEY* key) : mKey(key) {}
    ~GOpenSSLPrivateKeyImp() override;

    GBuffer GetPEM(const GBuffer& passPhrase) override;

    EVP_PKEY* GetKey() const { return mKey; }

private:
    EVP_PKEY* mKey;
};
