/*
 * Decides once, at construction, which colorants to keep, and then filters each colour by position
 * with those flags.
 */
#include "graphics/objectcolour/GONoneComponentRemover.h"

#include "core/text/GBuffer.h"
#include "graphics/objectcolour/GOImageFilterSupport.h"

GONoneComponentRemover::GONoneComponentRemover(GOColorSpaceResource& space) {
    GTable<GBuffer> names;
    ReadColorantNames(&space, names);
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        const bool keep = !(names[i] == GBuffer("None"));
        mKeep.Append(keep);
        if (keep)
            ++mKept;
    }
}

GONoneComponentRemover::~GONoneComponentRemover() = default;

const GTable<double>& GONoneComponentRemover::GetDomain() const {
    static const GTable<double>* const kEmptyDomain = new GTable<double>();
    return *kEmptyDomain;
}

void GONoneComponentRemover::Evaluate(const GTable<double>& input, GTable<double>& output) {
    output.RemoveAll();
    // The shorter length wins, so surplus input values are dropped. For colorants Cyan, None,
    // Black the input 0.2, 0.5, 0.7 gives 0.2, 0.7.
    const int32_t n = std::min(input.GetCount(), mKeep.GetCount());
    for (int32_t i = 0; i < n; ++i)
        if (mKeep[i])
            output.Append(input[i]);
}
