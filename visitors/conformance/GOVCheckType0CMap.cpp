/*
 * Checks the Encoding of Type 0 fonts used by text: a CMap given by name must be one of the
 * Identity ones, and an embedded CMap stream must agree with the font. CheckTextBase picks out the
 * Type 0 fonts, CheckFont chooses the tests by mMode, and Report writes each finding.
 * ConfigurationCreated must run first, since it makes the three record configurations, one for
 * each kind of finding. The check keeps no list of fonts already seen, so the tests run on every
 * CheckTextBase call with such a font.
 */
#include "visitors/conformance/GOVCheckType0CMap.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOTextBase.h"
#include "model/elements/GOType0FontResource.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"
#include "report/values/GrValueString.h"
#include "visitors/conformance/FontMetadataRepair.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checktype0cmap {

const int32_t kAllContentKinds = 83;
const int32_t kFontKinds = 26;
const uint32_t kWorkflowFlags = 0x2000;
const int32_t kNameMessage = 433345;
const int32_t kNotEmbeddedMessage = 4310437;
const int32_t kSystemInfoMessage = 4310435;
const int32_t kWritingModeMessage = 4310436;
const int32_t kType0Font = 3;

bool IsIdentityCMapName(const GAObject& object) {
    // The type is tested first, so that a GAName is built only from a name object; anything else
    // counts as not Identity.
    if (object.GetType() != GAObjectImp::kName)
        return false;
    const GAName name(object);
    return name.EqualsChars("Identity-H") || name.EqualsChars("Identity-V");
}

// Registry and ordering of a CIDSystemInfo dictionary; the object layer's wrong-type error for
// a missing or mistyped entry. The supplement is read as well, though it is never compared.
void ReadSystemInfo(const GADict& owner, GBuffer& registry, GBuffer& ordering) {
    const GADict info = owner.GetDict("CIDSystemInfo");
    info.GetString("Registry").GetBytes(registry);
    info.GetString("Ordering").GetBytes(ordering);
    info.GetNumber("Supplement").GetInt();
}

} // namespace checktype0cmap
} // namespace

GOVCheckType0CMap::GOVCheckType0CMap(int32_t mode)
    : mMode(mode), mNotEmbedded(nullptr), mSystemInfo(nullptr), mWritingMode(nullptr) {
    using namespace checktype0cmap;
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kAllContentKinds) | GOObjectKindSet(kFontKinds));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
    SetSubID(0);
}

// Record configurations are made per run.
GOVCheckType0CMap::GOVCheckType0CMap(const GOVCheckType0CMap& other)
    : GOVDefaultCheck(other), GOPDFXSupport::GOPartialPDFXCheck(other), mMode(other.mMode),
      mNotEmbedded(nullptr), mSystemInfo(nullptr), mWritingMode(nullptr) {}

GOVCheckType0CMap::~GOVCheckType0CMap() = default;

GOVisitorBase* GOVCheckType0CMap::Clone() const {
    return new GOVCheckType0CMap(*this);
}

int32_t GOVCheckType0CMap::GetVersion() const {
    return 1;
}

void GOVCheckType0CMap::GetName(GString& out) const {
    LookupLocalizedString(checktype0cmap::kNameMessage, out);
}

void GOVCheckType0CMap::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kModeTag, mMode);
}

bool GOVCheckType0CMap::ReadSettings(const GOTaggedRecord& record) {
    // Cleared before the read, so the mode held earlier, such as the 1 given at registration, does
    // not survive a read that supplies no value.
    mMode = 0;
    record.ReadLong(kModeTag, mMode);
    return true;
}

void GOVCheckType0CMap::ConfigurationCreated() {
    using namespace checktype0cmap;
    const int32_t severity = GetSeverity();
    // Passes a null configuration on without setting a message, so the matching field can be null
    // after this method.
    const auto make = [this, severity](int32_t message) {
        GrRecordConfiguration* configuration = CreateDefaultRecordConfiguration(severity);
        if (configuration)
            SetRecordMessage(configuration, message);
        return configuration;
    };
    mNotEmbedded = make(kNotEmbeddedMessage);
    mSystemInfo = make(kSystemInfoMessage);
    mWritingMode = make(kWritingModeMessage);
}

void GOVCheckType0CMap::CheckTextBase(GOTextBase* textBase) {
    GOFontResource* font = textBase ? textBase->GetFontResource() : nullptr;
    if (font == nullptr || font->GetFontType() != checktype0cmap::kType0Font)
        return;
    // The type number alone is not relied on: a font that is not a GOType0FontResource is skipped
    // without a report.
    if (auto* type0 = dynamic_cast<GOType0FontResource*>(font))
        CheckFont(*type0);
}

void GOVCheckType0CMap::CheckFont(GOType0FontResource& font) {
    using namespace checktype0cmap;
    const GAObject encoding = GADict(font.GetPDFObject()).Get("Encoding");
    // Anything but a stream is judged by name alone and ends here. Modes 0 and 1 report it unless
    // it is Identity-H or Identity-V; mode 2 ignores it.
    if (encoding.GetType() != GAObjectImp::kStream) {
        if ((mMode == 0 || mMode == 1) && !IsIdentityCMapName(encoding))
            Report(mNotEmbedded, font);
        return;
    }
    // Embedded CMaps are examined in modes 1 and 2 only. Mode 1 thus covers both branches, mode 0
    // only the one above, mode 2 only the one below, and other values report nothing.
    if (mMode != 1 && mMode != 2)
        return;
    const GADict cmap = GAStream(encoding).GetDict();
    // A CMap built on an Identity CMap is exempt from the comparison of registry and ordering, but
    // not from the writing mode test further down.
    if (!IsIdentityCMapName(cmap.Get("UseCMap"))) {
        GBuffer cmapRegistry;
        GBuffer cmapOrdering;
        GBuffer fontRegistry;
        GBuffer fontOrdering;
        ReadSystemInfo(cmap, cmapRegistry, cmapOrdering);
        ReadSystemInfo(font.GetDescendantFont(), fontRegistry, fontOrdering);
        // One difference is enough: Adobe and Japan1 in the CMap against Adobe and Korea1 in the
        // font is reported, once even if both parts differ.
        if (!(cmapRegistry == fontRegistry) || !(cmapOrdering == fontOrdering))
            Report(mSystemInfo, font);
    }
    // A missing or non-numeric WMode counts as 0, horizontal. An entry of 1 with a font that is
    // not vertical compares 1 with 0 and is reported, possibly as the second finding for the same
    // font.
    const GAObject modeEntry = cmap.Get("WMode");
    const int32_t streamMode =
        modeEntry.GetType() == GAObjectImp::kNumber ? GANumber(modeEntry).GetInt() : 0;
    const int32_t parsedMode = font.IsVertical() ? 1 : 0;
    if (streamMode != parsedMode)
        Report(mWritingMode, font);
}

void GOVCheckType0CMap::Report(GrRecordConfiguration* configuration, GOType0FontResource& font) {
    // Comes before the test of the record, so the check is violated even when that record is
    // switched off and no instance is added.
    SetViolated();
    if (!IsRecordEnabled(configuration))
        return;
    AddInstance(configuration);
    const GName fontKey("FontName");
    // The title is worked out only when the FontName key is wanted; the instance has to exist
    // before a value is added for it.
    if (IsKeyEnabled(configuration, fontKey))
        AddValue(configuration, fontKey,
                 GrValueRef(new GrValueString(fontmetadatarepair::FontTitle(font))));
}

void CreateCheckType0CMap(GOVisitorRegistration&) {
    // Registered with mode 1, so both named and embedded CMaps are tested unless settings read
    // later change it.
    Register(new GOVCheckType0CMap(1));
}
