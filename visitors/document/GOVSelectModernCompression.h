#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

// The select of the optimal-compression check: when the document is left, selects it when a
// stream of it uses ASCIIHex, LZW or RunLength or, unless uncompressed streams are ignored, a
// stream that is not reached as Metadata has no filter at all.
class GOVSelectModernCompression : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4214;

    explicit GOVSelectModernCompression(bool ignoreUncompressed);
    GOVSelectModernCompression(const GOVSelectModernCompression& other);
    ~GOVSelectModernCompression() override;

    GOVisitorBase* Clone() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectOnLeaveDocument(GODocument* document) override;

    bool GetIgnoreUncompressed() const { return mIgnoreUncompressed; }

private:
    bool mIgnoreUncompressed;
};
