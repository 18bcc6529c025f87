/*
 * Gathers colour spaces in a table keyed by space and content hash, each entry pointing to an
 * ordered set of colours when values are collected. AddColor finds or creates the entry, then
 * stores a clone of the colour under its list of components. The two comparison operators defined
 * here decide what counts as the same space or the same colour, so the table and the sets depend
 * on them.
 */
#include "visitors/services/GOColorInfoReport.h"

#include "core/containers/GTable.h"
#include "core/geometry/GComparisonTolerance.h"
#include "model/elements/GOColorSpec.h"
#include "visitors/services/GOColorInfoReportColorIterator.h"
#include "visitors/services/GOColorInfoReportIterator.h"
#include "visitors/services/GOColorInfoReportSpaces.h"

#include <cmath>

namespace {

// Sets the process-wide numeric tolerance to zero for its lifetime and puts the old one back on
// every way out.
class ExactComparisonScope {
public:
    ExactComparisonScope() : mSaved(GComparisonTolerance::GetTolerance()) {
        GComparisonTolerance::SetTolerance(0);
    }
    ~ExactComparisonScope() { GComparisonTolerance::SetTolerance(mSaved); }
    ExactComparisonScope(const ExactComparisonScope&) = delete;
    ExactComparisonScope& operator=(const ExactComparisonScope&) = delete;

private:
    double mSaved;
};

} // namespace

bool GOColorInfoReport::Spaces::Key::operator==(const Key& other) const {
    // The same object matches without a deep comparison; otherwise differing hashes or a null
    // space settle the answer before the tolerance is touched.
    if (mSpace == other.mSpace)
        return true;
    if (mHash != other.mHash || mSpace.IsNull() || other.mSpace.IsNull())
        return false;
    const ExactComparisonScope exact;
    return mSpace->IsEquivalent(*other.mSpace);
}

bool GOColorInfoReport::Spaces::ComponentOrder::operator()(const std::vector<double>& a,
                                                           const std::vector<double>& b) const {
    // {0.9} sorts before {0.1, 0.2}, because the shorter list goes first whatever its values.
    if (a.size() != b.size())
        return a.size() < b.size();
    for (size_t i = 0; i < a.size(); ++i) {
        const bool aNaN = std::isnan(a[i]);
        const bool bNaN = std::isnan(b[i]);
        // A NaN is neither below nor above any number, which would make it seem equal to all of
        // them and break the map's ordering. Two NaNs count as equal, and the next component
        // decides.
        if (aNaN || bNaN) {
            if (aNaN != bNaN)
                return bNaN;
            continue;
        }
        if (a[i] != b[i])
            return a[i] < b[i];
    }
    return false;
}

GOColorInfoReport::GOColorInfoReport(int32_t mode)
    : mSpaces(std::make_unique<Spaces>()), mIterationCount(0),
      mCollectValues(mode == kCollectValues) {}

// The sets go with mSets, the spaces with their keys, the hashing cache last.
GOColorInfoReport::~GOColorInfoReport() = default;

void GOColorInfoReport::AddColor(const GOColorSpec& color) {
    GOColorSpaceResource* space = color.GetColorSpace();
    if (space == nullptr)
        return;
    const Spaces::Key key{GSharedObject<GOColorSpaceResource>(space),
                          mSpaces->mHashing.Hash(space->GetPDFObject())};
    Spaces::ValueSet* values = nullptr;
    if (Spaces::ValueSet* const* found = mSpaces->mDict.Find(key)) {
        values = *found;
    } else {
        if (mCollectValues) {
            // The table stores a raw pointer, which stays valid as the vector grows because each
            // set is its own heap allocation.
            mSpaces->mSets.push_back(std::make_unique<Spaces::ValueSet>());
            values = mSpaces->mSets.back().get();
        }
        // Without value collection the entry holds a null set, which ends the call below for this
        // colour and for later ones of the space.
        mSpaces->mDict.Set(key, values);
    }
    const GOColorValue* value = color.GetValue();
    if (values == nullptr || value == nullptr)
        return;
    GTable<double> table;
    value->GetComponents(table);
    std::vector<double> components;
    components.reserve(static_cast<size_t>(table.GetCount()));
    for (int32_t i = 0; i < table.GetCount(); ++i)
        components.push_back(table[i]);
    // Testing first spares a clone when an equal colour is already stored.
    if (values->find(components) == values->end())
        values->emplace(std::move(components), value->Clone());
}

int32_t GOColorInfoReport::GetColorSpaceCount() const {
    return mSpaces->mDict.Count();
}

GOColorInfoReportIterator GOColorInfoReport::BeginColorSpaces() {
    ++mIterationCount;
    return GOColorInfoReportIterator(*this);
}

GOColorInfoReportColorIterator GOColorInfoReport::BeginColors() {
    ++mIterationCount;
    return GOColorInfoReportColorIterator(*this);
}

void GOColorInfoReport::EndIteration() {
    if (mIterationCount > 0)
        --mIterationCount;
}
