#pragma once

#include "report/values/GrObjectID.h"

// The document of a document slice; a slice has one document, so the id needs no fields.
class GrDocumentID : public GrObjectID {
public:
    GrDocumentID() = default;
    ~GrDocumentID() override;

    void Read(const GAObject& stored) override;
    GAObject Write(const GADoc& doc) const override;
    uint32_t Hash() const override { return 0; }
    bool IsEqual(const GrObjectID& other) const override { return other.GetType() == kDocument; }
    int32_t GetType() const override { return kDocument; }
    GrObjectIDPtr Clone() const override;
};
