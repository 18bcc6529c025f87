/*
 * Finds the groups of colour patches on a page and then answers, for each path or text visited,
 * whether it lies in one of them. SelectPage collects the page's paths and has FindPatchGroups
 * fill mBars; SelectPath and SelectText compare boxes against that list, and SelectOnLeavePage
 * empties it, so the page call has to come before the calls for its elements. The search reads the
 * three sizes from the members, while PublishValues and LoadSettings carry them to and from the
 * named settings.
 */
#include "visitors/marks/GOVSelectColorBars.h"

#include "core/localization/GProgressSection.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GOPage.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "visitors/document/GOVCollectPaths.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

const int32_t kSelectColorBarsName = 473430;
const uint32_t kSelectColorBarsFlags = 20480;
const GBuffer kMinPatchSizeKey("MinPatchSize");
const GBuffer kMaxPatchSizeKey("MaxPatchSize");
const GBuffer kBorderKey("ColorPatchesMaxBorder");

GSharedObject<GValueImp> ColorBarsReal(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

} // namespace

GOVSelectColorBars::GOVSelectColorBars(double minPatchSize, double maxPatchSize, double border)
    : mMinPatchSize(minPatchSize), mMaxPatchSize(maxPatchSize), mBorder(border) {
    SetID(kVisitorID);
    // Declares the settings from the members, so these must already hold the constructor's
    // arguments.
    PublishDefaults();
    SetFlags(kSelectColorBarsFlags);
}

GOVSelectColorBars::GOVSelectColorBars(const GOVSelectColorBars& other)
    : GOVDefaultSelect(other), mMinPatchSize(other.mMinPatchSize),
      mMaxPatchSize(other.mMaxPatchSize), mBorder(other.mBorder) {}

GOVSelectColorBars::~GOVSelectColorBars() = default;

GOVisitorBase* GOVSelectColorBars::Clone() const {
    auto* copy = new GOVSelectColorBars(*this);
    // The settings of the copy are written again from its members, so the two agree from the
    // start.
    copy->PublishValues();
    return copy;
}

int32_t GOVSelectColorBars::GetVersion() const {
    return 1;
}

void GOVSelectColorBars::GetName(GString& out) const {
    LookupLocalizedString(kSelectColorBarsName, out);
}

void GOVSelectColorBars::GetDescription(GString& out) const {
    GetName(out);
}

void GOVSelectColorBars::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteDouble(kMinPatchSizeTag, mMinPatchSize);
    record.WriteDouble(kMaxPatchSizeTag, mMaxPatchSize);
    record.WriteDouble(kBorderTag, mBorder);
}

bool GOVSelectColorBars::ReadSettings(const GOTaggedRecord& record) {
    record.ReadDouble(kMinPatchSizeTag, mMinPatchSize);
    record.ReadDouble(kMaxPatchSizeTag, mMaxPatchSize);
    record.ReadDouble(kBorderTag, mBorder);
    // The members may have changed, so the settings have to follow them.
    PublishValues();
    return true;
}

void GOVSelectColorBars::PublishDefaults() {
    DeclareSetting(kMinPatchSizeKey, ColorBarsReal(mMinPatchSize));
    DeclareSetting(kMaxPatchSizeKey, ColorBarsReal(mMaxPatchSize));
    DeclareSetting(kBorderKey, ColorBarsReal(mBorder));
}

void GOVSelectColorBars::PublishValues() {
    SetSetting(kMinPatchSizeKey, ColorBarsReal(mMinPatchSize));
    SetSetting(kMaxPatchSizeKey, ColorBarsReal(mMaxPatchSize));
    SetSetting(kBorderKey, ColorBarsReal(mBorder));
}

// A setting that yields no double leaves its member at the present value.
void GOVSelectColorBars::LoadSettings() {
    if (const double* value = GetValueAs<double>(GetSetting(kMinPatchSizeKey).Get()))
        mMinPatchSize = *value;
    if (const double* value = GetValueAs<double>(GetSetting(kMaxPatchSizeKey).Get()))
        mMaxPatchSize = *value;
    if (const double* value = GetValueAs<double>(GetSetting(kBorderKey).Get()))
        mBorder = *value;
}

bool GOVSelectColorBars::SelectPage(GOPage* page) {
    if (page == nullptr)
        return false;
    GProgressSection section(0);
    GTable<GOVCollectedPath> paths;
    GOVCollectPaths collector(&paths);
    page->Process(collector);
    // The result goes to mBars and not to the return value: false is returned in every case, and
    // the elements are selected later by their own calls.
    FindPatchGroups(paths, mMinPatchSize, mMaxPatchSize, kMinPatches, kMaxPatches, mBars);
    return false;
}

bool GOVSelectColorBars::SelectOnLeavePage(GOPage*) {
    // Removing from the end means no remaining entry has to move up; an empty list passes straight
    // through.
    while (mBars.GetCount() > 0)
        mBars.RemoveAt(mBars.GetCount() - 1);
    return false;
}

bool GOVSelectColorBars::SelectInBars(GOElement& element) const {
    if (mBars.GetCount() == 0)
        return false;
    const GMatrix& matrix = GOContextStack::TopContentMatrix();
    GRectBase<double> box;
    element.GetBBox(box, 0);
    for (int32_t i = 0; i < mBars.GetCount(); ++i) {
        const GOVPatchGroup& bar = mBars[i];
        // Neither box is transformed here, so their coordinates compare only under nearly the same
        // matrix. A bar drawn under another matrix is passed over even if its numbers would fit.
        if (!bar.matrix.IsNearlyEqual(matrix))
            continue;
        // The whole element has to lie inside the widened bar; overlapping it is not enough. With
        // a border of 2.2 and a bar from x 100 to 160 the limits are 97.8 and 162.2, so an element
        // from 98 to 162 passes and one starting at 97 does not.
        if (box.mX0 >= bar.box.mX0 - mBorder && box.mX1 <= bar.box.mX1 + mBorder &&
            box.mY0 >= bar.box.mY0 - mBorder && box.mY1 <= bar.box.mY1 + mBorder)
            return true;
    }
    return false;
}

bool GOVSelectColorBars::SelectPath(GOPath* path) {
    return path != nullptr && SelectInBars(*path);
}

bool GOVSelectColorBars::SelectText(GOText* text) {
    return text != nullptr && SelectInBars(*text);
}

void CreateSelectColorBars(GOVisitorRegistration&) {
    Register(new GOVSelectColorBars(11.3386, 16.5, 2.2));
}
