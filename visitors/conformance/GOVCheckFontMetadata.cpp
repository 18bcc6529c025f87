/*
 * Checks, text by text, the XMP metadata stream attached to the embedded font program.
 * CheckTextBase hands the text's font to CheckFont, which stops early when there is no font
 * program, no metadata stream or no readable metadata, and otherwise tests the properties one
 * after another. Findings go through Report, which marks the violation and then fills a record
 * instance if that record is enabled. ConfigurationCreated makes the record configurations that
 * tell the findings apart, so it has to run before texts are checked if records are to appear.
 */
#include "visitors/conformance/GOVCheckFontMetadata.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"
#include "model/resources/GOXMPMetadata.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAStream.h"
#include "report/values/GrValueString.h"
#include "visitors/conformance/FontMetadataRepair.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkfontmetadata {

const int32_t kAllContentKinds = 83;
const int32_t kClippingObjectKind = 47;
const uint32_t kWorkflowFlags = 0x2000;
const int32_t kNameMessage = 473730;
const int32_t kNoMetadataMessage = 4310830;
const int32_t kMissingPropertyMessage = 4310831;
const int32_t kWrongValueMessage = 4310832;
const int32_t kInvalidMetadataMessage = 4310833;

} // namespace checkfontmetadata
} // namespace

GOVCheckFontMetadata::GOVCheckFontMetadata()
    : mNoMetadata(nullptr), mInvalidMetadata(nullptr), mMissingProperty(nullptr),
      mWrongValue(nullptr) {
    using namespace checkfontmetadata;
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kAllContentKinds) |
                                  GOObjectKindSet(kClippingObjectKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(kWorkflowFlags);
}

// Record configurations are made per run.
GOVCheckFontMetadata::GOVCheckFontMetadata(const GOVCheckFontMetadata& other)
    : GOVDefaultCheck(other), GOPDFXSupport::GOPartialPDFXCheck(other), mNoMetadata(nullptr),
      mInvalidMetadata(nullptr), mMissingProperty(nullptr), mWrongValue(nullptr) {}

GOVCheckFontMetadata::~GOVCheckFontMetadata() = default;

GOVisitorBase* GOVCheckFontMetadata::Clone() const {
    return new GOVCheckFontMetadata(*this);
}

int32_t GOVCheckFontMetadata::GetVersion() const {
    return 1;
}

void GOVCheckFontMetadata::GetName(GString& out) const {
    LookupLocalizedString(checkfontmetadata::kNameMessage, out);
}

void GOVCheckFontMetadata::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCheckFontMetadata::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVCheckFontMetadata::CheckTextBase(GOTextBase* textBase) {
    if (textBase)
        CheckFont(textBase->GetFontResource());
}

void GOVCheckFontMetadata::CheckFont(GOFontResource* font) {
    using namespace fontmetadatarepair;
    if (!font)
        return;
    const GString fontName = FontTitle(*font);
    GAStream fontFile;
    // A font without an embedded program is passed over without a finding, since nothing is there
    // to carry the metadata.
    if (!font->GetFontFile(fontFile))
        return;
    const GAObject entry = fontFile.GetDict().Get("Metadata");
    // Anything but a stream counts as no metadata, so a dictionary or a name under this key gives
    // the same finding as a missing entry.
    if (entry.GetType() != GAObjectImp::kStream) {
        Report(mNoMetadata, fontName, nullptr, nullptr);
        return;
    }
    GOXMPMetadata metadata;
    // The properties of unreadable metadata are not tested, so such a font gives this one finding
    // and not five missing properties as well.
    if (!ReadFontMetadata(entry, metadata)) {
        Report(mInvalidMetadata, fontName, nullptr, nullptr);
        return;
    }
    const GBuffer basic(kBasicNamespace);
    const GBuffer rights(kRightsNamespace);
    struct Property {
        // Refers to the buffers above instead of copying them, so both must live as long as the
        // table.
        const GBuffer& ns;
        const char* name;
        const char* reported;
    };
    const Property properties[] = {
        {basic, "Title", "xmp:Title"},
        {rights, "Copyright", "xmpRights:Copyright"},
        {rights, "Owner", "xmpRights:Owner"},
        {rights, "UsageTerms", "xmpRights:UsageTerms"},
    };
    for (const Property& property : properties)
        if (!metadata.HasProperty(property.ns, GBuffer(property.name)))
            Report(mMissingProperty, fontName, property.reported, nullptr);
    const GBuffer markedName("Marked");
    // Marked is kept out of the table because its value counts too; returning here keeps an absent
    // one from also being reported as a wrong value.
    if (!metadata.HasProperty(rights, markedName)) {
        Report(mMissingProperty, fontName, "xmpRights:Marked", nullptr);
        return;
    }
    GBuffer marked;
    if (metadata.GetProperty(rights, markedName, marked) != GOXMPMetadata::kFound ||
        !(marked == GBuffer("true")))
        Report(mWrongValue, fontName, "xmpRights:Marked", "true");
}

void GOVCheckFontMetadata::Report(GrRecordConfiguration* configuration, const GString& fontName,
                                  const char* propertyName, const char* propertyValue) {
    UseUniqueObjectID();
    // Set before the configuration is looked at: a disabled or null one suppresses the record, but
    // the violation still counts.
    SetViolated();
    if (!configuration || !IsRecordEnabled(configuration))
        return;
    // One instance per finding, holding all of its values.
    AddInstance(configuration);
    const GName fontKey("FontName");
    if (IsKeyEnabled(configuration, fontKey))
        AddValue(configuration, fontKey, GrValueRef(new GrValueString(fontName)));
    const GName nameKey("PropertyName");
    if (propertyName && IsKeyEnabled(configuration, nameKey))
        AddValue(configuration, nameKey, GrValueRef(new GrValueString(GString(propertyName))));
    const GName valueKey("PropertyValue");
    if (propertyValue && IsKeyEnabled(configuration, valueKey))
        AddValue(configuration, valueKey, GrValueRef(new GrValueString(GString(propertyValue))));
}

void GOVCheckFontMetadata::ConfigurationCreated() {
    using namespace checkfontmetadata;
    const int32_t severity = GetSeverity();
    const auto make = [this, severity](int32_t message) {
        GrRecordConfiguration* configuration = CreateDefaultRecordConfiguration(severity);
        if (configuration)
            SetRecordMessage(configuration, message);
        return configuration;
    };
    mNoMetadata = make(kNoMetadataMessage);
    mInvalidMetadata = make(kInvalidMetadataMessage);
    mMissingProperty = make(kMissingPropertyMessage);
    mWrongValue = make(kWrongValueMessage);
}

void CreateCheckFontMetadata(GOVisitorRegistration&) {
    Register(new GOVCheckFontMetadata);
}
