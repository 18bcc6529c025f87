/*
 * Corrects Type 3 font widths in two linked steps that share one map. The font step clones a font
 * whose widths are off, rewrites the widths in the clone, stores the clone with its width
 * differences and tells the processing strategy to use it in place of the source. The text step
 * looks up the text's current font among those clones and applies the stored differences. A text
 * can be re-spaced only after its font has been replaced, and the map is emptied when the run
 * finishes.
 */
#include "visitors/output/GOVChangeType3FontWidths.h"

#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategy.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"
#include "model/resources/GOType3FontResource.h"
#include "pdf/objects/GAObject.h"
#include "report/values/GrValueString.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace changetype3fontwidths {

const int32_t kNameMessage = 476765;
const int32_t kRecordMessage = 4313570;
const uint32_t kWorkflowFlags = 0xC01F080;
const int32_t kClipTextKind = 26;
const int32_t kTableSizeHint = 5;
const GName kFontNameKey("FontName");

} // namespace changetype3fontwidths

GOVChangeType3FontWidths::GOVChangeType3FontWidths()
    : mReplacements(changetype3fontwidths::kTableSizeHint) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(changetype3fontwidths::kClipTextKind));
    SetID(kVisitorID);
    SetFlags(changetype3fontwidths::kWorkflowFlags);
}

GOVChangeType3FontWidths::GOVChangeType3FontWidths(const GOVChangeType3FontWidths& other) = default;

GOVChangeType3FontWidths::~GOVChangeType3FontWidths() = default;

GOVisitorBase* GOVChangeType3FontWidths::Clone() const {
    return new GOVChangeType3FontWidths(*this);
}

void GOVChangeType3FontWidths::GetName(GString& out) const {
    LookupLocalizedString(changetype3fontwidths::kNameMessage, out);
}

void GOVChangeType3FontWidths::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeType3FontWidths::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeType3FontWidths::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVChangeType3FontWidths::ConfigurationCreated() {
    SetMessage(changetype3fontwidths::kRecordMessage);
}

void GOVChangeType3FontWidths::FinishRun() {
    mReplacements.clear();
    GOVDefaultChange::FinishRun();
}

int32_t GOVChangeType3FontWidths::ChangeFontResource(GOFontResource* font) {
    auto* source = dynamic_cast<GOType3FontResource*>(font);
    // A null font or a font of another kind fails the cast and is left alone, as is a Type 3 font
    // without a mismatch.
    if (source == nullptr || !source->HasWidthMismatch())
        return 0;
    GOCloneStrategyDeepRes strategy(source->GetPDFObject().GetDoc(), true);
    // This shared object holds the clone while the raw pointer below is in use, and the map entry
    // made from it goes on holding it until FinishRun.
    GSharedObject<GOFontResource> copy(
        dynamic_cast<GOFontResource*>(strategy.CloneResource(source)));
    auto* rebuilt = dynamic_cast<GOType3FontResource*>(copy.Get());
    if (rebuilt == nullptr)
        return 0;
    rebuilt->RewriteWidths();
    auto deltas = std::make_shared<GOVWidthDeltaMap>();
    // The differences are taken after the rewrite, because before it the clone still has the
    // widths it got from the source.
    CompareSimpleFontWidths(*deltas, *source, *rebuilt);
    // The key is the clone and not the source, since a text that has been switched already returns
    // the clone as its font.
    mReplacements[rebuilt] = Replacement{copy, deltas};
    GetProcessingStrategy().TranslateObject(source, rebuilt, false);
    return 3;
}

int32_t GOVChangeType3FontWidths::ChangeTextBase(GOTextBase* text) {
    // Set when the walk has just switched a resource of this text to its replacement.
    if (text == nullptr || !GetProcessingStrategy().TestAndClearStop())
        return 0;
    // The flag alone does not say which resource was switched, so a text whose font is not one of
    // the clones ends here unchanged.
    const auto found = mReplacements.find(text->GetFontResource());
    if (found == mReplacements.end())
        return 0;
    ApplyWidthDeltas(*found->second.deltas, *text);
    GrRecordConfiguration* own = GetRecordConfiguration();
    if (IsRecordEnabled(own)) {
        AddInstance(own);
        if (IsKeyEnabled(own, changetype3fontwidths::kFontNameKey)) {
            GString name;
            try {
                found->second.font->GetFontName(name, true);
            } catch (const GException&) {
                // A font without a readable name is reported without one.
                name = GString();
            }
            AddValue(own, changetype3fontwidths::kFontNameKey, GrValueRef(new GrValueString(name)));
        }
    }
    return 3;
}

void CreateChangeType3FontWidths(GOVisitorRegistration&) {
    Register(new GOVChangeType3FontWidths);
}
