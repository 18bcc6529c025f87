#include "visitors/document/GAVCheckModernCompression.h"

#include "core/containers/GTable.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAStream.h"

#include <initializer_list>

namespace {

constexpr uint32_t KindBits(std::initializer_list<int32_t> kinds) {
    uint32_t bits = 0;
    for (int32_t kind : kinds)
        bits |= 1u << kind;
    return bits;
}

constexpr uint32_t kModernKinds = KindBits({1, 2, 3, 4, 7, 8, 9});

uint32_t AllowedKindsOfLevel(int32_t pdfxVersionCode) {
    switch (pdfxVersionCode) {
    case 0:
    case 1:
    case 2:
    case 3:
        return KindBits({0, 1, 2, 3, 4, 6});
    case 4:
    case 5:
    case 7:
    case 8:
    case 9:
        return KindBits({0, 1, 2, 3, 4, 6, 7, 8});
    case 6:
        return KindBits({0, 1, 2, 3, 4, 6, 7});
    default:
        return kModernKinds;
    }
}

int32_t KindCodeOfFilter(const GAFilter& filter) {
    const int32_t type = filter.IsValid() ? filter.GetFilterType() : GAFilterImp::kUnknown;
    return type >= 0 && type <= GAFilterImp::kUnknown ? type : GAFilterImp::kUnknown;
}

} // namespace

GAVCheckModernCompression::GAVCheckModernCompression(int32_t pdfxVersionCode)
    : mIgnoreUncompressed(true), mRequireNoneAllowed(false), mFound(false),
      mAllowed(AllowedKindsOfLevel(pdfxVersionCode)) {}

GAVCheckModernCompression::GAVCheckModernCompression(bool ignoreUncompressed,
                                                     bool requireNoneAllowed)
    : mIgnoreUncompressed(ignoreUncompressed), mRequireNoneAllowed(requireNoneAllowed),
      mFound(false), mAllowed(kModernKinds) {}

GAVCheckModernCompression::~GAVCheckModernCompression() = default;

bool GAVCheckModernCompression::IsAllowed(int32_t kind) const {
    return kind >= 0 && kind <= GAFilterImp::kUnknown && (mAllowed & (1u << kind)) != 0;
}

void GAVCheckModernCompression::VisitDictKey(const GName& key) {
    mLastKey = key;
}

void GAVCheckModernCompression::LeaveDict(const GADict&) {
    mLastKey = GName();
}

void GAVCheckModernCompression::VisitStream(const GAStream& stream) {
    if (mFound)
        return;
    GTable<GAFilter> filters;
    stream.GetFilters(filters);
    if (filters.GetCount() == 0) {
        static const GName kMetadata("Metadata");
        if (mLastKey != kMetadata)
            mFound = !mIgnoreUncompressed;
        return;
    }
    mFound = RefusesChain(filters);
}

bool GAVCheckModernCompression::RefusesChain(const GTable<GAFilter>& filters) const {
    bool bad = false;
    bool good = false;
    for (int32_t i = 0; i < filters.GetCount(); ++i) {
        if (IsAllowed(KindCodeOfFilter(filters[i])))
            good = true;
        else
            bad = true;
    }
    return mRequireNoneAllowed ? bad && !good : bad;
}
