#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// "Check optimal compression": reports a document in which some stream uses ASCIIHex, LZW or
// RunLength or, unless uncompressed streams are ignored, has no filter (metadata streams
// aside). The document is found by the attached modern-compression select.
class GOVCheckModernCompression : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 1166;

    explicit GOVCheckModernCompression(bool ignoreUncompressed);
    GOVCheckModernCompression(const GOVCheckModernCompression& other);
    ~GOVCheckModernCompression() override;

    GOVisitorBase* Clone() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void EndOfDocument(GODocument* document) override;
    void GetName(GString& out) const override;
    // The message, and the flag as the constant "IgnoreNonCompressed".
    void ConfigurationCreated() override;

    bool GetIgnoreUncompressed() const { return mIgnoreUncompressed; }

private:
    bool mIgnoreUncompressed;
};

void CreateCheckModernCompression(GOVisitorRegistration& registration);
