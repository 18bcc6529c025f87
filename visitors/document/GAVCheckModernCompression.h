#pragma once

#include "core/containers/GTable.h"
#include "core/text/GName.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAVisitor.h"

#include <cstdint>

// Finds a stream whose filters a compression level does not allow: a PDF/X or PDF/A level (by
// its version code) or the modern set (every known filter but ASCIIHex, LZW and RunLength, and
// filters the layer does not know). An unfiltered stream counts unless uncompressed streams are
// ignored; one reached as the value of Metadata never does.
class GAVCheckModernCompression : public GAVisitor {
public:
    explicit GAVCheckModernCompression(int32_t pdfxVersionCode);
    // The modern set. With requireNoneAllowed a chain counts only when none of its filters is
    // allowed.
    GAVCheckModernCompression(bool ignoreUncompressed, bool requireNoneAllowed);
    ~GAVCheckModernCompression() override;

    void VisitDictKey(const GName& key) override;
    void VisitStream(const GAStream& stream) override;
    void LeaveDict(const GADict& dict) override;

    bool Found() const { return mFound; }
    // Whether the level allows the filter kind (codes 0 to 9).
    bool IsAllowed(int32_t kind) const;
    // Whether a filter chain counts as a finding, as a stream's would; an empty chain never does
    // (an inline image's data, for one, is no stream of its own).
    bool RefusesChain(const GTable<GAFilter>& filters) const;

private:
    GName mLastKey;
    bool mIgnoreUncompressed;
    bool mRequireNoneAllowed;
    bool mFound;
    // Bit k set: kind code k is allowed.
    uint32_t mAllowed;
};
