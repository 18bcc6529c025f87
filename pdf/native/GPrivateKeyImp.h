#pragma once

#include "core/memory/GSmartPtr.h"
#include "core/text/GBuffer.h"

// A private key, reached through counted handles (GPrivateKey). The key itself never leaves
// memory in clear: its only written form is encrypted with a pass phrase.
class GPrivateKeyImp {
public:
    GPrivateKeyImp() = default;
    GPrivateKeyImp(const GPrivateKeyImp&) = delete;
    GPrivateKeyImp& operator=(const GPrivateKeyImp&) = delete;
    virtual ~GPrivateKeyImp();

    // The key as encrypted PKCS#8 PEM text, protected by the pass phrase (which must not be
    // empty).
    virtual GBuffer GetPEM(const GBuffer& passPhrase) = 0;
};

using GPrivateKey = GSmartPtr<GPrivateKeyImp>;
