/*
 * Finds text set in a composite font with TrueType descendant where nothing tells how CIDs lead to
 * glyphs. The prototype made by the creator function is copied through Clone, ConfigurationCreated
 * gives the record its message, and CheckTextBase then judges one text object per call. It holds
 * no state of its own, so the settings methods have nothing to carry.
 */
#include "visitors/conformance/GOVCheckType2CIDToGIDMap.h"

#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextBase.h"
#include "model/elements/GOType0FontResource.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObject.h"
#include "visitors/conformance/FontMetadataRepair.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checktype2cidtogidmap {

const int32_t kAllContentKinds = 83;
const int32_t kFontKinds = 26;
const uint32_t kWorkflowFlags = 0x2000;
const int32_t kNameMessage = 433355;
const int32_t kRecordMessage = 4310450;
const int32_t kType0Font = 3;
const int32_t kCIDFontType2 = 2;

// An entry that is neither a stream nor a name ends as false, and so does a name other than
// Identity. The type is tested before the entry is wrapped as a name, so GAName is built only from
// a name object.
bool IsCIDToGIDMap(const GAObject& entry) {
    if (entry.GetType() == GAObjectImp::kStream)
        return true;
    return entry.GetType() == GAObjectImp::kName && GAName(entry).EqualsChars("Identity");
}

} // namespace checktype2cidtogidmap
} // namespace

GOVCheckType2CIDToGIDMap::GOVCheckType2CIDToGIDMap() {
    using namespace checktype2cidtogidmap;
    // The two kind sets are joined into one before they are added, so the strategy gains the union
    // of both.
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kAllContentKinds) | GOObjectKindSet(kFontKinds));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
    SetSubID(0);
}

GOVCheckType2CIDToGIDMap::GOVCheckType2CIDToGIDMap(const GOVCheckType2CIDToGIDMap& other) = default;

GOVCheckType2CIDToGIDMap::~GOVCheckType2CIDToGIDMap() = default;

GOVisitorBase* GOVCheckType2CIDToGIDMap::Clone() const {
    return new GOVCheckType2CIDToGIDMap(*this);
}

int32_t GOVCheckType2CIDToGIDMap::GetVersion() const {
    return 1;
}

void GOVCheckType2CIDToGIDMap::GetName(GString& out) const {
    LookupLocalizedString(checktype2cidtogidmap::kNameMessage, out);
}

void GOVCheckType2CIDToGIDMap::WriteSettings(const GOTaggedRecord&) const {}

// Accepts whatever record it gets, since WriteSettings stores nothing that could be missing or
// malformed.
bool GOVCheckType2CIDToGIDMap::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVCheckType2CIDToGIDMap::ConfigurationCreated() {
    SetMessage(checktype2cidtogidmap::kRecordMessage);
}

// Works by elimination: each early return is a reason why the text is in order or not this check's
// concern, and only what passes them all is a violation. Null text and text without a font leave
// at the first test.
void GOVCheckType2CIDToGIDMap::CheckTextBase(GOTextBase* textBase) {
    using namespace checktype2cidtogidmap;
    GOFontResource* font = textBase ? textBase->GetFontResource() : nullptr;
    if (font == nullptr || font->GetFontType() != kType0Font)
        return;
    // The type code alone does not give access to the descendant font, so the cast result is
    // tested as well before it is used.
    auto* type0 = dynamic_cast<GOType0FontResource*>(font);
    if (type0 == nullptr || type0->GetCIDFontSubtype() != kCIDFontType2)
        return;
    if (IsCIDToGIDMap(type0->GetDescendantFont().Get("CIDToGIDMap")))
        return;
    // Text in rendering mode 3 (neither filled nor stroked nor clipping) shows no glyph.
    if (auto* text = dynamic_cast<GOText*>(textBase))
        if (!text->IsTextFilled() && !text->IsTextStroked())
            return;
    // Only the logging of the font name depends on a record configuration. The violation is set
    // either way, so the result does not change when no record is wanted.
    if (HasRecordConfiguration())
        LogOwnString(GName("FontName"), fontmetadatarepair::FontTitle(*type0));
    SetViolated();
}

void CreateCheckType2CIDToGIDMap(GOVisitorRegistration&) {
    Register(new GOVCheckType2CIDToGIDMap);
}
