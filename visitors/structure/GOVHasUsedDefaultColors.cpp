/*
 * Searches for a colour space that matches a default space of the resources in effect. The visits
 * to images, shadings, paths and text pass their spaces through Offer to the strategy, which calls
 * back VisitColorSpaceResource for the comparison. The enter and leave methods keep mSkipDepth,
 * which turns the comparison off inside uncoloured content. The resources come from
 * GOContextStack, so the answer depends on where the walk stands when a space is visited.
 */
#include "visitors/structure/GOVHasUsedDefaultColors.h"

#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOTilingPatternContent.h"
#include "model/content/GOType3GlyphContent.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOContainer.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOInlineImage.h"
#include "model/resources/GOResourceManager.h"
#include "model/resources/GOSpecialColorSpace.h"

namespace {
namespace hasuseddefaultcolors {

// The resources in effect: those of the innermost content inside tiling patterns and glyphs,
// else of the innermost form, else of the page.
GOResourceManager* ResourcesInEffect() {
    GOContainer* container = nullptr;
    // Nested content is asked first and does not fall back: if it has no container or no
    // resources, the result is null and the form or page around it is not tried.
    if (GOContextStack::GetNestedContentCount() > 0) {
        if (GOContent* content = GOContextStack::TopContent())
            container = content->GetContainer();
    } else if (GOForm* form = GOContextStack::TopForm()) {
        container = form;
    } else {
        container = GOContextStack::TopPage();
    }
    return container ? container->GetResources() : nullptr;
}

// The default space for the space's component count; null for other counts and for spaces
// that are not uniform (patterns).
GOColorSpaceResource* DefaultFor(GOResourceManager& resources, GOColorSpaceResource& space) {
    auto* uniform = dynamic_cast<GOUniformColorSpace*>(&space);
    if (!uniform)
        return nullptr;
    // The count alone picks the default, so a uniform space with 3 components is compared with
    // DefaultRGB whatever its type.
    switch (uniform->GetComponentCount()) {
    case 1:
        return resources.GetDefaultGray();
    case 3:
        return resources.GetDefaultRGB();
    case 4:
        return resources.GetDefaultCMYK();
    default:
        return nullptr;
    }
}

} // namespace hasuseddefaultcolors
} // namespace

GOVHasUsedDefaultColors::GOVHasUsedDefaultColors() : mFound(0), mCount(0), mSkipDepth(0) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
}

GOVHasUsedDefaultColors::~GOVHasUsedDefaultColors() = default;

// Depth is counted instead of flagged because uncoloured content can nest: an uncoloured glyph
// inside an uncoloured pattern gives 2, and leaving the glyph gives 1, so the rest of the pattern
// is still skipped. Enter and leave must use the same condition to stay balanced.
void GOVHasUsedDefaultColors::EnterTilingPatternContent(GOTilingPatternContent* content) {
    if (content && !content->IsColored())
        ++mSkipDepth;
    GOVDefault::EnterTilingPatternContent(content);
}

void GOVHasUsedDefaultColors::LeaveTilingPatternContent(GOTilingPatternContent* content) {
    if (content && !content->IsColored() && mSkipDepth > 0)
        --mSkipDepth;
    GOVDefault::LeaveTilingPatternContent(content);
}

void GOVHasUsedDefaultColors::EnterType3GlyphContent(GOType3GlyphContent* content) {
    if (content && !content->IsColored())
        ++mSkipDepth;
    GOVDefault::EnterType3GlyphContent(content);
}

void GOVHasUsedDefaultColors::LeaveType3GlyphContent(GOType3GlyphContent* content) {
    if (content && !content->IsColored() && mSkipDepth > 0)
        --mSkipDepth;
    GOVDefault::LeaveType3GlyphContent(content);
}

// Does nothing once a match is found, so the first match settles the answer.
void GOVHasUsedDefaultColors::VisitColorSpaceResource(GOColorSpaceResource* space) {
    if (!space || mSkipDepth > 0 || mFound)
        return;
    try {
        if (GOResourceManager* resources = hasuseddefaultcolors::ResourcesInEffect()) {
            GOColorSpaceResource* defaultSpace =
                hasuseddefaultcolors::DefaultFor(*resources, *space);
            // Identity is tested first, which spares the comparison; an equivalent space counts
            // even when it is a separate object.
            if (defaultSpace && (space == defaultSpace || space->IsEquivalent(*defaultSpace))) {
                mFound = 1;
                ++mCount;
                return;
            }
        }
        // Only Separation and DeviceN go on to their alternate. A Separation space with one
        // component is compared with DefaultGray first; if that fails and its alternate has 4
        // components, the alternate is compared with DefaultCMYK.
        const int32_t type = space->GetType();
        if (type != GOColorSpaceResource::kSeparation && type != GOColorSpaceResource::kDeviceN)
            return;
        if (const auto* special = dynamic_cast<const GOSpecialColorSpace*>(space)) {
            const GSharedObject<GOColorSpaceResource> alternate = special->GetAlternateSpace();
            // The direct call bypasses the strategy's visit-once bookkeeping. The identity test
            // stops a space that names itself as its alternate from recursing.
            if (!alternate.IsNull() && alternate.Get() != space)
                VisitColorSpaceResource(alternate.Get());
        }
    } catch (const GException&) {
        // A space or default that cannot be read is no default colour space.
    }
}

void GOVHasUsedDefaultColors::Offer(GOColorSpaceResource* space) {
    if (space && !mFound)
        mStrategy.FirstVisitOfResource(space, *this);
}

void GOVHasUsedDefaultColors::VisitImage(GOImage* image) {
    if (image)
        Offer(image->GetColorSpace());
}

void GOVHasUsedDefaultColors::VisitInlineImage(GOInlineImage* image) {
    if (image)
        Offer(image->GetColorSpace());
}

void GOVHasUsedDefaultColors::VisitShading(GOShading* shading) {
    if (shading)
        Offer(shading->GetColorSpace());
}

void GOVHasUsedDefaultColors::VisitPath(GOPath* path) {
    if (!path)
        return;
    Offer(path->GetFillColor().GetColorSpace());
    Offer(path->GetStrokeColor().GetColorSpace());
}

void GOVHasUsedDefaultColors::VisitText(GOText* text) {
    if (!text)
        return;
    Offer(text->GetFillColor().GetColorSpace());
    Offer(text->GetStrokeColor().GetColorSpace());
}
