/*
 * Selects the objects that the colour set in mSet rejects, so a hit means a breach of the set and
 * not a match with it. The shading, image, text and path methods ask mSet for a verdict and return
 * its negation; a fill or stroke colour counts only if the text or path is painted with it. The
 * two tiling pattern callbacks select nothing themselves but keep mUncolouredDepth, which those
 * methods consult first. The depth is right only if entering and leaving a pattern's content are
 * reported in pairs.
 */
#include "visitors/colour/GOVSelectColorSet.h"

#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/content/GOTilingPatternContent.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"

namespace {

const int32_t kSelectColorSetName = 492815;
const uint32_t kSelectColorSetFlags = 4096;
const int32_t kSelectColorSetSubID = 2;

// A null content, or one whose IsColored() throws a GException, counts as coloured, so the objects
// inside it are still tested.
bool SelectColorSetUncoloured(GOTilingPatternContent* content) {
    try {
        return content != nullptr && !content->IsColored();
    } catch (const GException&) {
        return false;
    }
}

} // namespace

GOVSelectColorSet::GOVSelectColorSet() : mUncolouredDepth(0) {
    SetID(kVisitorID);
    SetSubID(kSelectColorSetSubID);
    SetFlags(kSelectColorSetFlags);
    PublishDefaults();
}

GOVSelectColorSet::GOVSelectColorSet(const GOVSelectColorSet& other) = default;

GOVSelectColorSet::~GOVSelectColorSet() = default;

GOVisitorBase* GOVSelectColorSet::Clone() const {
    return new GOVSelectColorSet(*this);
}

int32_t GOVSelectColorSet::GetVersion() const {
    return 1;
}

void GOVSelectColorSet::GetName(GString& out) const {
    LookupLocalizedString(kSelectColorSetName, out);
}

void GOVSelectColorSet::GetDescription(GString& out) const {
    GetName(out);
}

void GOVSelectColorSet::WriteSettings(const GOTaggedRecord& record) const {
    mSet.Write(record);
}

bool GOVSelectColorSet::ReadSettings(const GOTaggedRecord& record) {
    mSet.Read(record);
    PublishValues();
    return true;
}

void GOVSelectColorSet::PublishDefaults() {
    mSet.Put(*this, false);
}

void GOVSelectColorSet::PublishValues() {
    mSet.Put(*this, true);
}

void GOVSelectColorSet::LoadSettings() {
    mSet.Load(*this, false);
}

void GOVSelectColorSet::LoadSettingsResetting() {
    mSet.Load(*this, true);
}

bool GOVSelectColorSet::SelectTilingPatternContent(GOTilingPatternContent* content) {
    // A counter and not a flag, so that nesting works: with two uncoloured patterns open, leaving
    // the inner one takes the depth from 2 to 1 and testing stays off.
    if (SelectColorSetUncoloured(content))
        ++mUncolouredDepth;
    return false;
}

bool GOVSelectColorSet::SelectOnLeaveTilingPatternContent(GOTilingPatternContent* content) {
    // Without the test for a positive depth, an unmatched leave would give -1, and the "== 0"
    // tests for shadings, text and paths would then fail for good.
    if (SelectColorSetUncoloured(content) && mUncolouredDepth > 0)
        --mUncolouredDepth;
    return false;
}

bool GOVSelectColorSet::SelectShading(GOShading* shading) {
    return mUncolouredDepth == 0 && shading != nullptr &&
           !mSet.IsImageSpaceAllowed(shading->GetColorSpace());
}

bool GOVSelectColorSet::SelectImageInterface(GOImageInterface* image) {
    if (mUncolouredDepth > 0 || image == nullptr)
        return false;
    // A mask is painted with the stencil colour, so that colour is judged and not a colour space.
    if (image->IsImageMask())
        return !mSet.IsColorAllowed(image->GetStencilColor());
    return !mSet.IsImageSpaceAllowed(image->GetColorSpace());
}

bool GOVSelectColorSet::SelectText(GOText* text) {
    return mUncolouredDepth == 0 && text != nullptr &&
           ((text->IsTextFilled() && !mSet.IsColorAllowed(text->GetFillColor())) ||
            (text->IsTextStroked() && !mSet.IsColorAllowed(text->GetStrokeColor())));
}

bool GOVSelectColorSet::SelectPath(GOPath* path) {
    return mUncolouredDepth == 0 && path != nullptr &&
           ((path->IsFilled() && !mSet.IsColorAllowed(path->GetFillColor())) ||
            (path->IsStroked() && !mSet.IsColorAllowed(path->GetStrokeColor())));
}
