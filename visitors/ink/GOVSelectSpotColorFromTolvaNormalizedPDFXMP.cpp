/*
 * Finds shadings, images, text and paths painted in a Separation or DeviceN space that has a
 * colorant of an ink listed in the XMP. SelectDocument has to run first: it refills mSpotNames
 * with the inks that pass the filters. The other Select methods then hand their colour spaces to
 * MatchSpotSpace, which compares colorants with that list. The filters exist twice, as members and
 * as published settings: Publish copies members to settings and LoadSettings copies them back,
 * while WriteSettings and ReadSettings carry them through a tagged record.
 */
#include "visitors/ink/GOVSelectSpotColorFromTolvaNormalizedPDFXMP.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "model/resources/GOXMPMetadata.h"
#include "model/resources/GOXMPToolkit.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/ink/GOVInkAttributeValue.h"

#include <string>

const char* const GOVSelectSpotColorFromTolvaNormalizedPDFXMP::kGraphicsNamespace =
    "http://ns.qzv.example/tolva/grinfo/1.0/";
const char* const GOVSelectSpotColorFromTolvaNormalizedPDFXMP::kInkNamespace =
    "http://ns.qzv.example/tolva/inkinfo/1.0/";

namespace {
namespace selectspotfromxmp {

const int32_t kNameMessage = 474680;
const int32_t kNoCriterionMessage = 474681;
const uint32_t kWorkflowFlags = 0x21000;
const int32_t kSubID = 3;
// Publish stores the filters under these keys and LoadSettings looks them up again, so both have
// to go through the same constants.
const char* const kFilterByBookKey = "FilterByBook";
const char* const kBookFilterValueKey = "BookFilterValue";
const char* const kFilterByMethodKey = "FilterByMethod";
const char* const kMethodFilterValueKey = "MethodFilterValue";
const char* const kFilterByAttributeKey = "FilterByAttribute";
const char* const kAttributeFilterValueKey = "AttributeFilterValue";
// The attribute texts in the order of tInkAttribute.
const char* const kAttributes[] = {"normal", "opaque", "varnish", "technical"};

// InkPath(2, "book") gives "inks[2]/tvInk:book". The prefix has to be the one that SelectDocument
// registers for kInkNamespace.
GBuffer InkPath(int32_t item, const char* field) {
    return GBuffer(("inks[" + std::to_string(item) + "]/tvInk:" + field).c_str());
}

// The array is looked up in the graphics namespace, while its fields carry the ink prefix inside
// the path. Any result other than kFound counts as a missing field.
bool ReadField(const GOXMPMetadata& xmp, int32_t item, const char* field, GBuffer& value) {
    return xmp.GetProperty(GBuffer(GOVSelectSpotColorFromTolvaNormalizedPDFXMP::kGraphicsNamespace),
                           InkPath(item, field), value) == GOXMPMetadata::kFound;
}

} // namespace selectspotfromxmp
} // namespace

GOVSelectSpotColorFromTolvaNormalizedPDFXMP::GOVSelectSpotColorFromTolvaNormalizedPDFXMP()
    : mBookFilterValue("none"), mMethodFilterValue("unknown") {
    SetID(kVisitorID);
    // The members already hold their initial values here, so the declared defaults are those: the
    // attribute filter on with kTechnical, the other two off. During construction the call runs
    // this class's own version, not an override in a derived class.
    PublishDefaults();
    SetFlags(selectspotfromxmp::kWorkflowFlags);
    SetSubID(selectspotfromxmp::kSubID);
}

GOVSelectSpotColorFromTolvaNormalizedPDFXMP::GOVSelectSpotColorFromTolvaNormalizedPDFXMP(
    const GOVSelectSpotColorFromTolvaNormalizedPDFXMP& other) = default;

GOVSelectSpotColorFromTolvaNormalizedPDFXMP::~GOVSelectSpotColorFromTolvaNormalizedPDFXMP() =
    default;

// Each filter setter publishes after changing the members; without that, a later LoadSettings
// would bring back the old values.
void GOVSelectSpotColorFromTolvaNormalizedPDFXMP::SetFilterByBook(bool on, const GBuffer& book) {
    mFilterByBook = on;
    mBookFilterValue = book;
    PublishValues();
}

void GOVSelectSpotColorFromTolvaNormalizedPDFXMP::SetFilterByMethod(bool on,
                                                                    const GBuffer& method) {
    mFilterByMethod = on;
    mMethodFilterValue = method;
    PublishValues();
}

void GOVSelectSpotColorFromTolvaNormalizedPDFXMP::SetFilterByAttribute(bool on,
                                                                       tInkAttribute attribute) {
    mFilterByAttribute = on;
    mAttributeFilterValue = attribute;
    PublishValues();
}

GOVisitorBase* GOVSelectSpotColorFromTolvaNormalizedPDFXMP::Clone() const {
    // The copy takes over the ink names gathered so far as well as the filters.
    return new GOVSelectSpotColorFromTolvaNormalizedPDFXMP(*this);
}

bool GOVSelectSpotColorFromTolvaNormalizedPDFXMP::Validate(GString& why) const {
    // With all three filters off, SelectDocument would gather each ink that has a name, so at
    // least one is required. The text in why is set only on refusal.
    if (mFilterByBook || mFilterByMethod || mFilterByAttribute)
        return true;
    LookupLocalizedString(selectspotfromxmp::kNoCriterionMessage, why);
    return false;
}

void GOVSelectSpotColorFromTolvaNormalizedPDFXMP::GetName(GString& out) const {
    LookupLocalizedString(selectspotfromxmp::kNameMessage, out);
}

void GOVSelectSpotColorFromTolvaNormalizedPDFXMP::GetDescription(GString& out) const {
    GetName(out);
}

void GOVSelectSpotColorFromTolvaNormalizedPDFXMP::Publish(bool declare) {
    using namespace selectspotfromxmp;
    // One list of settings serves both uses, so a new filter added below is declared and updated
    // alike.
    const auto put = [&](const char* key, GValueImp* value) {
        if (declare)
            DeclareSetting(GBuffer(key), GSharedObject<GValueImp>(value));
        else
            SetSetting(GBuffer(key), GSharedObject<GValueImp>(value));
    };
    put(kFilterByBookKey, new GConcreteValueImp<bool>(mFilterByBook));
    put(kBookFilterValueKey, new GConcreteValueImp<GBuffer>(mBookFilterValue));
    put(kFilterByMethodKey, new GConcreteValueImp<bool>(mFilterByMethod));
    put(kMethodFilterValueKey, new GConcreteValueImp<GBuffer>(mMethodFilterValue));
    put(kFilterByAttributeKey, new GConcreteValueImp<bool>(mFilterByAttribute));
    // The value is stored as tInkAttribute, not as int32_t, because LoadSettings asks for it by
    // that type. The same pairing of types holds for the other settings.
    put(kAttributeFilterValueKey, new GConcreteValueImp<tInkAttribute>(mAttributeFilterValue));
}

void GOVSelectSpotColorFromTolvaNormalizedPDFXMP::PublishDefaults() {
    Publish(true);
}

void GOVSelectSpotColorFromTolvaNormalizedPDFXMP::PublishValues() {
    Publish(false);
}

// A setting that yields no value of the expected type leaves its member as it was. Nothing is
// published here, since the settings are the source.
void GOVSelectSpotColorFromTolvaNormalizedPDFXMP::LoadSettings() {
    using namespace selectspotfromxmp;
    if (const bool* on = GetValueAs<bool>(GetSetting(GBuffer(kFilterByBookKey)).Get()))
        mFilterByBook = *on;
    if (const GBuffer* book = GetValueAs<GBuffer>(GetSetting(GBuffer(kBookFilterValueKey)).Get()))
        mBookFilterValue = *book;
    if (const bool* on = GetValueAs<bool>(GetSetting(GBuffer(kFilterByMethodKey)).Get()))
        mFilterByMethod = *on;
    if (const GBuffer* method =
            GetValueAs<GBuffer>(GetSetting(GBuffer(kMethodFilterValueKey)).Get()))
        mMethodFilterValue = *method;
    if (const bool* on = GetValueAs<bool>(GetSetting(GBuffer(kFilterByAttributeKey)).Get()))
        mFilterByAttribute = *on;
    if (const tInkAttribute* attribute =
            GetValueAs<tInkAttribute>(GetSetting(GBuffer(kAttributeFilterValueKey)).Get()))
        mAttributeFilterValue = *attribute;
}

void GOVSelectSpotColorFromTolvaNormalizedPDFXMP::WriteSettings(
    const GOTaggedRecord& record) const {
    record.WriteBool(kFilterByBookTag, mFilterByBook);
    record.WriteString(kBookFilterValueTag, mBookFilterValue, false);
    record.WriteBool(kFilterByMethodTag, mFilterByMethod);
    record.WriteString(kMethodFilterValueTag, mMethodFilterValue, false);
    record.WriteBool(kFilterByAttributeTag, mFilterByAttribute);
    // The attribute is written as its number, kVarnish as 2 for example. Renumbering the enum or
    // the tags would change the meaning of records already written.
    record.WriteLong(kAttributeFilterValueTag, mAttributeFilterValue);
}

bool GOVSelectSpotColorFromTolvaNormalizedPDFXMP::ReadSettings(const GOTaggedRecord& record) {
    record.ReadBool(kFilterByBookTag, mFilterByBook);
    record.ReadString(kBookFilterValueTag, mBookFilterValue);
    record.ReadBool(kFilterByMethodTag, mFilterByMethod);
    record.ReadString(kMethodFilterValueTag, mMethodFilterValue);
    record.ReadBool(kFilterByAttributeTag, mFilterByAttribute);
    // ReadLong fills a plain int32_t, so the enum goes through a local one. The member changes
    // only when the read succeeds.
    int32_t attribute = mAttributeFilterValue;
    if (record.ReadLong(kAttributeFilterValueTag, attribute))
        mAttributeFilterValue = tInkAttribute(attribute);
    // The members now hold the values from the record; publishing them keeps a later LoadSettings
    // from undoing the read.
    PublishValues();
    return true;
}

// The name "185" with the book "pms1000c" becomes "PANTONE 185 C"; with another book, or an empty
// one, it stays "185". The full form is needed because MatchSpotSpace compares it with the
// colorant names of the page's colour spaces.
GBuffer GOVSelectSpotColorFromTolvaNormalizedPDFXMP::NormalizeInkName(const GBuffer& name,
                                                                      const GBuffer& book) {
    const char* suffix = nullptr;
    if (book == GBuffer("pms1000c"))
        suffix = " C";
    else if (book == GBuffer("pms1000u"))
        suffix = " U";
    else if (book == GBuffer("pms1000m"))
        suffix = " M";
    if (!suffix)
        return name;
    GBuffer full("PANTONE ");
    full += name;
    full += suffix;
    return full;
}

bool GOVSelectSpotColorFromTolvaNormalizedPDFXMP::SelectDocument(GODocument* document) {
    using namespace selectspotfromxmp;
    // Each document is selected by its own inks only.
    mSpotNames.RemoveAll();
    GOXMPMetadata* xmp = document ? document->GetXMPMetadata(false) : nullptr;
    // The list is already empty at this point, so a document without XMP leaves nothing for the
    // objects to match.
    if (!xmp)
        return false;
    // Both registrations have to come before the first lookup, because the paths from InkPath use
    // the tvInk prefix. A failure raises the toolkit's error instead of passing for a document
    // without inks.
    if (!xmp->RegisterNamespace(GBuffer(kGraphicsNamespace), GBuffer("tvGr")) ||
        !xmp->RegisterNamespace(GBuffer(kInkNamespace), GBuffer("tvInk")))
        ThrowLastXMPError();
    const GBuffer graphics(kGraphicsNamespace);
    // XMP array items count from 1. The loop ends at the first missing item, so with three inks it
    // reads items 1 to 3 and stops at 4.
    for (int32_t item = 1;
         xmp->HasProperty(graphics, GBuffer(("inks[" + std::to_string(item) + "]").c_str()));
         ++item) {
        GBuffer name, book, method, attribute;
        const bool hasName = ReadField(*xmp, item, "name", name);
        const bool hasBook = ReadField(*xmp, item, "book", book);
        const bool hasMethod = ReadField(*xmp, item, "printingmethod", method);
        const bool hasAttribute = ReadField(*xmp, item, "attribute", attribute);
        // A name is required of every ink, but the other fields matter only while their filter is
        // on. An ink without a book is thus still gathered when just the method filter is set.
        if (!hasName || (mFilterByBook && !hasBook) || (mFilterByMethod && !hasMethod) ||
            (mFilterByAttribute && !hasAttribute))
            continue;
        // Filters that are on must all pass. Book and method are compared with the raw XMP texts,
        // so the filter value is "pms1000c" and not a PANTONE name.
        if ((mFilterByBook && !(book == mBookFilterValue)) ||
            (mFilterByMethod && !(method == mMethodFilterValue)))
            continue;
        if (mFilterByAttribute) {
            bool passes = true;
            // The index in kAttributes is the enum value: "varnish" is found at 2 and passes only
            // when the filter value is kVarnish. A text outside the table leaves passes true, so
            // that ink is kept.
            for (int32_t a = kNormal; a <= kTechnical; ++a)
                if (attribute == GBuffer(kAttributes[a]))
                    passes = a == mAttributeFilterValue;
            if (!passes)
                continue;
        }
        mSpotNames.Append(NormalizeInkName(name, hasBook ? book : GBuffer()));
    }
    // The result refers to the document itself, which is not selected; what the call leaves behind
    // is mSpotNames.
    return false;
}

bool GOVSelectSpotColorFromTolvaNormalizedPDFXMP::MatchSpotSpace(GOColorSpaceResource* space) {
    GOColorSpaceResource* base = GOColorSpaceResource::ResolveBaseSpace(space);
    if (!base || (base->GetType() != GOColorSpaceResource::kSeparation &&
                  base->GetType() != GOColorSpaceResource::kDeviceN))
        return false;
    // The type check alone gives no access to the colorants; GetColorantNames is called through
    // GOSpecialColorSpace.
    auto* special = dynamic_cast<GOSpecialColorSpace*>(base);
    if (!special)
        return false;
    GTable<GBuffer> colorants;
    try {
        special->GetColorantNames(colorants);
    } catch (const GException&) {
        // A space whose colorant names cannot be read counts as no match, so the exception does
        // not end the run.
        return false;
    }
    GOPage* page = GOContextStack::TopPage();
    bool matched = false;
    // The loops go on after a match so that every matching colorant is recorded. A DeviceN space
    // with two gathered inks records both.
    for (int32_t s = 0; s < mSpotNames.GetCount(); ++s) {
        for (int32_t c = 0; c < colorants.GetCount(); ++c) {
            if (!GBuffer::EqualInAnyEncoding(mSpotNames[s], colorants[c], true))
                continue;
            matched = true;
            // The match counts even without a current page; there is then just nowhere to record
            // it.
            if (page)
                page->SetColorantList(colorants[c]);
        }
    }
    return matched;
}

bool GOVSelectSpotColorFromTolvaNormalizedPDFXMP::SelectShading(GOShading* shading) {
    return shading && MatchSpotSpace(shading->GetColorSpace());
}

bool GOVSelectSpotColorFromTolvaNormalizedPDFXMP::SelectImageInterface(GOImageInterface* image) {
    if (!image)
        return false;
    // An image mask has no colours of its own and is painted with the current stencil colour, so
    // that colour's space is tested instead.
    if (image->IsImageMask())
        return MatchSpotSpace(image->GetStencilColor().GetColorSpace());
    return MatchSpotSpace(image->GetColorSpace());
}

bool GOVSelectSpotColorFromTolvaNormalizedPDFXMP::SelectText(GOText* text) {
    if (!text)
        return false;
    // Fill and stroke are tested in separate statements because MatchSpotSpace also records
    // colorants. Joined in one || expression, a matching fill would skip the stroke and its
    // colorants would go unrecorded.
    const bool fill = text->IsTextFilled() && MatchSpotSpace(text->GetFillColor().GetColorSpace());
    const bool stroke =
        text->IsTextStroked() && MatchSpotSpace(text->GetStrokeColor().GetColorSpace());
    return fill || stroke;
}

bool GOVSelectSpotColorFromTolvaNormalizedPDFXMP::SelectPath(GOPath* path) {
    if (!path)
        return false;
    // As with text, both paints are tested before the results are combined, so a stroke ink is
    // recorded even when the fill has matched. An unfilled or unstroked path does not have that
    // colour examined.
    const bool fill = path->IsFilled() && MatchSpotSpace(path->GetFillColor().GetColorSpace());
    const bool stroke =
        path->IsStroked() && MatchSpotSpace(path->GetStrokeColor().GetColorSpace());
    return fill || stroke;
}

void CreateSelectSpotColorFromTolvaNormalizedPDFXMP(GOVisitorRegistration&) {
    Register(new GOVSelectSpotColorFromTolvaNormalizedPDFXMP());
}
