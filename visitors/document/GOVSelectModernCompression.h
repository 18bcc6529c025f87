#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

// The select of the optimal-compression check: selects a document when a stream of it uses
// ASCIIHex, LZW or RunLength or, unless uncompressed streams are ignored, a stream that is not
// reached as Metadata has no filter at all. A run list asks when it visits the document and
// again when it leaves it: both answers are the same, the streams walked once.
class GOVSelectModernCompression : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4214;

    explicit GOVSelectModernCompression(bool ignoreUncompressed);
    GOVSelectModernCompression(const GOVSelectModernCompression& other);
    ~GOVSelectModernCompression() override;

    GOVisitorBase* Clone() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectDocument(GODocument* document) override;
    bool SelectOnLeaveDocument(GODocument* document) override;

    bool GetIgnoreUncompressed() const { return mIgnoreUncompressed; }

private:
    bool Found(GODocument& document) const;

    bool mIgnoreUncompressed;
    // The answer of the visit, kept for the leave of the same document.
    bool mVisited = false;
    bool mSelected = false;
};
