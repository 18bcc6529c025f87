// The operators of the content parser that open and close marked content and that place one
// object each: text objects (handed to the text stage), marks, XObjects, shadings, inline
// PostScript, inline images and the metrics of Type 3 glyphs.

#include "model/content/GOContentParser.h"

#include "core/text/GBuffer.h"
#include "model/GOException.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentLexer.h"
#include "model/content/GOMarkedContentProperty.h"
#include "model/content/GOType3GlyphContent.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOInlinePS.h"
#include "model/elements/GOMark.h"
#include "model/elements/GOPSXObject.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOShadingResource.h"
#include "model/elements/GOXObject.h"
#include "model/native/GOSimpleTextParser.h"
#include "model/resources/GOFormResource.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOInlineImage.h"
#include "model/resources/GOPropertiesResource.h"
#include "model/resources/GOResource.h"
#include "model/resources/GOResourceManager.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Mark kinds: a marked-content point, and a sequence that held no object.
constexpr int32_t kMarkPoint = 0;
constexpr int32_t kMarkEmptySequence = 1;

// Kind sets pile up along the class hierarchy (GODeviceGraySpace joins its own kind to its
// base's), so a resource of a derived class also matches the kind of its base. HandleDo and
// Handlesh rely on this test for their static_casts.
bool ResourceHasKind(const GOResource& resource, int32_t kind) {
    return resource.GetKindSet().Intersects(GOObjectKindSet(kind));
}

// The width, and for d1 the box (the glyph is then not coloured), of a glyph content.
void GlyphMetricsOf(GOType3GlyphContent& glyph, double width, const GRectBase<double>* box) {
    glyph.SetWidth(width);
    if (box != nullptr)
        glyph.SetBBox(*box);
    // Only d1 passes a box. By the PDF standard such a glyph is a pure shape painted in the colour
    // of the text, while a d0 glyph sets its own colours.
    glyph.SetColored(box == nullptr);
}

} // namespace

// Text objects ------------------------------------------------------------------------------

void GOContentParser::HandleBT(int32_t token) {
    // The flag is already set when the text stage receives the token.
    mInTextObject = 1;
    mTextStage->HandleToken(token);
}

// Marked content ----------------------------------------------------------------------------

void GOContentParser::PopPropertyOperands(GBuffer& tag, GSharedObject<GOResource>& resource,
                                          GADict& inlineList) {
    // An inline property list is held apart from the name operands, so only the tag is on the
    // stack. It must be cleared once taken, or the next BDC or DP would find it still pending and
    // use it instead of its own operand.
    if (mInlineDictionary.IsValid()) {
        RequireOperands(0, 1);
        tag = TopName();
        DropNames(1);
        inlineList = mInlineDictionary;
        ClearPendingInlineDictionary();
        return;
    }
    // With a named list both operands are names and come off in reverse: for "/Span /P1 BDC" the
    // top is P1, looked up first, and Span below it is the tag.
    RequireOperands(0, 2);
    const GBuffer name = TopName();
    DropNames(1);
    try {
        resource = mResources->GetProperties(name);
    } catch (const GOSimpleException& e) {
        // Only the missing list is tolerated; any other failure travels on, with the tag still on
        // the operand stack.
        if (e.GetErrorId() != kMissingProperties)
            throw;
        // A missing property list leaves the tag alone.
        mContent->AddIssue(kIssueMissingProperties);
    }
    tag = TopName();
    DropNames(1);
}

// Opens a sequence that has a tag and no property list. The entry stays on mOpenProperties until
// HandleEMC takes it off.
void GOContentParser::HandleBMC(int32_t) {
    RequireOperands(0, 1);
    const GBuffer tag = TopName();
    DropNames(1);
    mOpenProperties.emplace_back(new GOMarkedContentProperty(tag));
}

void GOContentParser::HandleBDC(int32_t) {
    GBuffer tag;
    GSharedObject<GOResource> resource;
    GADict inlineList;
    PopPropertyOperands(tag, resource, inlineList);
    // A cast of a null resource gives null, so a missing list and a resource of another class both
    // end in the last branch, where the sequence is opened with its tag alone. An entry is pushed
    // in every case, which keeps each EMC paired with its BDC.
    auto* properties = dynamic_cast<GOPropertiesResource*>(resource.Get());
    if (inlineList.IsValid())
        mOpenProperties.emplace_back(new GOMarkedContentProperty(tag, GAObject(inlineList)));
    else if (properties != nullptr)
        mOpenProperties.emplace_back(
            new GOMarkedContentProperty(tag, GSharedObject<GOPropertiesResource>(properties)));
    else
        mOpenProperties.emplace_back(new GOMarkedContentProperty(tag));
}

// A point encloses nothing: it is appended at once and mOpenProperties is left alone, so no EMC
// belongs to it.
void GOContentParser::HandleMP(int32_t) {
    RequireOperands(0, 1);
    const GBuffer tag = TopName();
    DropNames(1);
    AppendObject(std::make_unique<GOMark>(tag, kMarkPoint));
}

// Takes its operands as BDC does but places a mark instead of opening a sequence. The resource
// goes to the mark without a cast to GOPropertiesResource.
void GOContentParser::HandleDP(int32_t) {
    GBuffer tag;
    GSharedObject<GOResource> resource;
    GADict inlineList;
    PopPropertyOperands(tag, resource, inlineList);
    if (inlineList.IsValid())
        AppendObject(std::make_unique<GOMark>(tag, GAObject(inlineList), kMarkPoint));
    else if (!resource.IsNull())
        AppendObject(std::make_unique<GOMark>(tag, resource.Get(), kMarkPoint));
    else
        AppendObject(std::make_unique<GOMark>(tag, kMarkPoint));
}

void GOContentParser::HandleEMC(int32_t) {
    const int32_t open = int32_t(mOpenProperties.size());
    // An EMC with nothing open is ignored and does not fail the content.
    if (open == 0)
        return;
    // The top state goes only when it was made at this depth, that is when its level count equals
    // the number of open sequences. This runs before the sequence is taken off, while both counts
    // still include it.
    if (mMarkedContentStates.back()->GetLevels().GetCount() == open)
        mMarkedContentStates.pop_back();
    // mCapturedCount tells how many of the open sequences, counted from the outermost, already
    // hold an object. With 3 open and 2 captured the innermost is empty and becomes a mark; with 3
    // and 3 it is simply closed and the count falls to 2.
    if (mCapturedCount < open) {
        // Nothing was drawn inside the innermost sequence: it is kept as a mark, which takes the
        // state outside the sequence.
        const GSharedObject<GOMarkedContentProperty> property = mOpenProperties.back();
        // Taken off before the mark is appended, so that the mark does not lie inside the very
        // sequence it stands for. The shared pointer above keeps the property alive meanwhile.
        mOpenProperties.pop_back();
        if (property->HasProperties())
            AppendObject(std::make_unique<GOMark>(property->GetTag(), property->GetPropertyList(),
                                                  kMarkEmptySequence));
        else
            AppendObject(std::make_unique<GOMark>(property->GetTag(), kMarkEmptySequence));
        return;
    }
    --mCapturedCount;
    mOpenProperties.pop_back();
}

// XObjects, shadings and inline PostScript ---------------------------------------------------

void GOContentParser::HandleDo(int32_t) {
    RequireOperands(0, 1);
    const GBuffer name = TopName();
    DropNames(1);
    // A missing XObject paints nothing: the operator is skipped, the content read on.
    GOResource* resource = nullptr;
    std::unique_ptr<GOXObject> element;
    // Both calls are inside the try because either may report the XObject missing. The element
    // then stays null, and a null element returned without an exception is handled the same way.
    try {
        resource = mResources->GetXObject(name);
        element = mResources->CreateXObjectElement(name);
    } catch (const GOSimpleException& e) {
        if (e.GetErrorId() != kMissingXObject)
            throw;
    }
    if (!element) {
        mContent->AddIssue(kIssueMissingXObject);
        return;
    }
    const bool form = resource != nullptr && ResourceHasKind(*resource, GOFormResource::kKind);
    GOGraphicsState state(CurrentState());
    if (form) {
        // What a form depends on differs for a transparency group. The cast is covered by the kind
        // test above.
        RecordUsage(GOGraphicsState::UsedPartsOfForm(
            static_cast<GOFormResource*>(resource)->IsTransparencyGroup()));
        ApplyPatternStates(state, 2);
        // The parameters outside ExplicitMask are added to the pass-through mask, and the form
        // gets ExplicitMask itself as its blocked mask: the two sides are complements taken at the
        // same moment.
        mPassThroughMask |= ~ExplicitMask();
        element->SetFromGraphicsState(state);
        if (auto* placed = dynamic_cast<GOForm*>(element.get()))
            placed->SetBlockedMask(ExplicitMask());
    } else if (auto* image = dynamic_cast<GOImage*>(element.get())) {
        const bool stencil = image->IsImageMask();
        RecordUsage(GOGraphicsState::UsedPartsOfImage(stencil, image->HasMask()));
        // A stencil mask is painted with the current fill colour, so it needs the pattern states;
        // an image with colours of its own does not.
        if (stencil)
            ApplyPatternStates(state, 0);
        image->SetGraphicsState(state);
    } else {
        element->SetFromGraphicsState(state);
    }
    AppendObject(std::move(element));
}

void GOContentParser::Handlesh(int32_t) {
    RequireOperands(0, 1);
    // The name must be read before DropNames removes it. Unlike a missing XObject, a missing
    // shading or a resource of another kind ends in an exception here.
    GOResource* resource = mResources->GetShading(TopName());
    DropNames(1);
    if (resource == nullptr || !ResourceHasKind(*resource, GOShadingResource::kKind))
        throw GOSimpleException(kMissingShading);
    auto shading = std::make_unique<GOShading>(static_cast<GOShadingResource*>(resource));
    shading->SetFromGraphicsState(CurrentState());
    AppendObject(std::move(shading));
    RecordUsage(GOGraphicsState::UsedPartsOfShading());
}

void GOContentParser::HandlePS(int32_t) {
    RequireOperands(0, 1);
    // A string operand loses a leading "/" on the operand stack (it may name a font); the code
    // of a PS operator keeps it when the string was the last one read.
    const GBuffer& last = mLexer->GetString();
    const GBuffer& top = TopName();
    // For the string "(/abc)" the lexer holds "/abc" and the stack "abc": one byte longer, a
    // leading slash and the same rest, so the lexer's string is used. If another string was read
    // since, the comparison fails and the stack's name is taken. The length test comes first and
    // guarantees that last has a byte to look at.
    const bool slashed = last.Length() == top.Length() + 1 && last.Data()[0] == '/' &&
                         std::memcmp(last.Data() + 1, top.Data(), size_t(top.Length())) == 0;
    auto ps = std::make_unique<GOInlinePS>(slashed ? last : top);
    // Only now may the operand go, since top is a reference to it and not a copy.
    DropNames(1);
    AppendObject(std::move(ps));
}

void GOContentParser::HandleBI(int32_t) {
    // The image is deleted when reading it fails.
    auto image = std::make_unique<GOInlineImage>(mResources->GetDocument());
    // False means that the image was read but no "EI" gave decodable data. The image is still
    // appended, and the issue is recorded on the content.
    if (!ReadInlineImage(*image))
        mContent->AddIssue(kIssueUndecodedInlineImage);
    AppendObject(std::move(image));
}

// Type 3 glyph metrics ----------------------------------------------------------------------

void GOContentParser::Handled0(int32_t) {
    RequireOperands(2, 0);
    // The operands are wx and wy; only the horizontal width is kept.
    const double width = TopNumbers(2)[0];
    DropNumbers(2);
    if (auto* glyph = dynamic_cast<GOType3GlyphContent*>(mContent))
        GlyphMetricsOf(*glyph, width, nullptr);
}

void GOContentParser::Handled1(int32_t) {
    RequireOperands(6, 0);
    // n points into the operand stack, so width and box are taken from it before DropNumbers.
    const double* n = TopNumbers(6);
    const double width = n[0];
    // The two corners may come in any order. Operands 600 0 500 700 100 -10 give the width 600 and
    // a box from (100, -10) to (500, 700).
    const GRectBase<double> box(std::min(n[2], n[4]), std::min(n[3], n[5]), std::max(n[2], n[4]),
                                std::max(n[3], n[5]));
    DropNumbers(6);
    // In content that is no Type 3 glyph the operands are consumed and nothing else happens.
    if (auto* glyph = dynamic_cast<GOType3GlyphContent*>(mContent))
        GlyphMetricsOf(*glyph, width, &box);
}
