#pragma once

#include <cstdint>

// The PDF side of a signature field: checking its signature.
class GOSignatureFieldImp {
public:
    GOSignatureFieldImp() = default;
    GOSignatureFieldImp(const GOSignatureFieldImp&) = delete;
    GOSignatureFieldImp& operator=(const GOSignatureFieldImp&) = delete;
    virtual ~GOSignatureFieldImp() = default;

    // 1 when the field's signature verifies over the file as stored, 0 otherwise.
    virtual int32_t Verify() = 0;
};
