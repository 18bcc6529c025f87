/*
 * Tests names for valid UTF-8, with mNameType choosing which names are looked at. The Check
 * methods for painted objects act on types 0 and 1 and CheckDocument on types 2 and 3; for another
 * type they return without testing. Failures found by GAVCheckNameEncoding become instances
 * through Report. The type is held in the member and in the published NameType setting:
 * ReadSettings updates both, and LoadSettings copies the setting back into the member.
 */
#include "visitors/conformance/GOVCheckNameEncoding.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "visitors/document/GAVRunDeepWalk.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GAVCheckNameEncoding.h"

namespace {
namespace checknameencoding {

const int32_t kNameMessage = 494469;
const int32_t kDescriptionMessage = 494470;
// Description texts of the name types 0 to 3, report texts of 0 to 2.
const int32_t kFirstDescriptionText = 494472;
// The name type is added to this, so type 2 gives 4310228. The next number, 4310229, is already
// the record message for all names, so type 3 must not be looked up from this base.
const int32_t kFirstReportText = 4310226;
const int32_t kNamedRecordMessage = 4310225;
const int32_t kAllNamesRecordMessage = 4310229;
const uint32_t kWorkflowFlags = 0xE3FE3000;
const GBuffer kNameTypeKey("NameType");
// Structure trees and colour-space chains deeper than this are not followed further.
const int32_t kMaxDepth = 256;

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

// Marked-content references share the K entry with structure elements and are told apart by their
// Type, MCR. A dictionary without a Type name does not count as one.
bool IsMarkedContentReference(const GADict& dict) {
    const GAObject type = dict.Get(GName("Type"));
    return type.GetType() == GAObjectImp::kName && GAName(type).EqualsChars("MCR");
}

} // namespace checknameencoding
} // namespace

GOVCheckNameEncoding::GOVCheckNameEncoding(int32_t nameType) : mNameType(nameType) {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetID(kVisitorID);
    SetFlags(checknameencoding::kWorkflowFlags);
    SetSubID(0);
    PublishDefaults();
}

GOVCheckNameEncoding::GOVCheckNameEncoding(const GOVCheckNameEncoding& other) = default;

GOVCheckNameEncoding::~GOVCheckNameEncoding() = default;

GOVisitorBase* GOVCheckNameEncoding::Clone() const {
    return new GOVCheckNameEncoding(*this);
}

void GOVCheckNameEncoding::GetName(GString& out) const {
    LookupLocalizedString(checknameencoding::kNameMessage, out);
}

void GOVCheckNameEncoding::GetDescription(GString& out) const {
    using namespace checknameencoding;
    LookupLocalizedString(kDescriptionMessage, out);
    // A type outside 0 to 3 has no text of its own, and the description keeps its argument
    // unfilled. Type 3 takes text 494472 + 3 = 494475.
    if (mNameType < kFontNames || mNameType > kAllNames)
        return;
    GString text;
    LookupLocalizedString(kFirstDescriptionText + mNameType, text);
    out.ReplaceArgs(text);
}

int32_t GOVCheckNameEncoding::GetVersion() const {
    return 3;
}

void GOVCheckNameEncoding::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kNameTypeTag, mNameType);
    const int32_t version = mNameType <= kSeparationNames      ? 1
                            : mNameType == kStructureTypeNames ? 2
                                                               : 3;
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
}

bool GOVCheckNameEncoding::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kNameTypeTag, mNameType);
    PublishValues();
    return true;
}

void GOVCheckNameEncoding::PublishDefaults() {
    DeclareSetting(checknameencoding::kNameTypeKey, checknameencoding::LongValue(mNameType));
}

void GOVCheckNameEncoding::PublishValues() {
    SetSetting(checknameencoding::kNameTypeKey, checknameencoding::LongValue(mNameType));
}

void GOVCheckNameEncoding::LoadSettings() {
    const int32_t* type = GetValueAs<int32_t>(GetSetting(checknameencoding::kNameTypeKey).Get());
    // A setting that is missing or holds no int32_t falls back to 0, the font names.
    mNameType = type ? *type : 0;
}

void GOVCheckNameEncoding::ConfigurationCreated() {
    using namespace checknameencoding;
    if (mNameType == kAllNames) {
        SetMessage(kAllNamesRecordMessage);
        return;
    }
    // Types 0 to 2 share this record message, so the text that tells them apart is logged beside
    // it under the key NameType; type 1 logs 4310227.
    SetMessage(kNamedRecordMessage);
    if (mNameType >= kFontNames && mNameType < kAllNames)
        LogOwnStringIDNoInstance(GName("NameType"), kFirstReportText + mNameType);
}

void GOVCheckNameEncoding::Report() {
    AddOwnInstance();
    SetViolated();
}

// Nothing remembers the fonts already tested, so a badly named font is reported again for each
// text or clip text that uses it.
void GOVCheckNameEncoding::TestFontName(GOFontResource* font) {
    if (!font)
        return;
    GBuffer name;
    try {
        font->GetFontNameBytes(name, false);
    } catch (const GException&) {
        // A font without a name has no name to test.
        return;
    }
    if (!GAVCheckNameEncoding::IsValidUTF8(name))
        Report();
}

// Follows the base spaces down to a Separation or DeviceN space, so an Indexed space over a
// Separation space has the colorant name of the latter tested. A space of another kind ends the
// search without a report, as does a missing base.
void GOVCheckNameEncoding::TestColorants(GOColorSpaceResource* space) {
    using namespace checknameencoding;
    for (int32_t depth = 0; space && depth < kMaxDepth; ++depth) {
        const GOColorSpaceResource::ColorSpaceType type = space->GetType();
        if (type == GOColorSpaceResource::kSeparation || type == GOColorSpaceResource::kDeviceN) {
            const auto* special = dynamic_cast<const GOSpecialColorSpace*>(space);
            if (!special)
                return;
            GTable<GBuffer> names;
            special->GetColorantNames(names);
            // Each bad name adds an instance: a DeviceN space with three colorants, two of them
            // not valid UTF-8, gives two.
            for (int32_t i = 0; i < names.GetCount(); ++i)
                if (!GAVCheckNameEncoding::IsValidUTF8(names[i]))
                    Report();
            return;
        }
        if (type != GOColorSpaceResource::kIndexed &&
            type != GOColorSpaceResource::kShadingPattern &&
            type != GOColorSpaceResource::kUncoloredTilingPattern)
            return;
        GOColorSpaceResource* base = space->GetBaseSpace();
        // A space that is its own base has nothing further to offer. Longer cycles are ended by
        // kMaxDepth, after 256 spaces.
        if (base == space)
            return;
        space = base;
    }
}

void GOVCheckNameEncoding::CheckText(GOText* text) {
    if (!text)
        return;
    if (mNameType == kFontNames) {
        TestFontName(text->GetFontResource());
    } else if (mNameType == kSeparationNames) {
        if (text->IsTextFilled())
            TestColorants(text->GetFillColor().GetColorSpace());
        if (text->IsTextStroked())
            TestColorants(text->GetStrokeColor().GetColorSpace());
    }
}

void GOVCheckNameEncoding::CheckClipText(GOClipText* clipText) {
    if (clipText && mNameType == kFontNames)
        TestFontName(clipText->GetFontResource());
}

void GOVCheckNameEncoding::CheckPath(GOPath* path) {
    if (!path || mNameType != kSeparationNames)
        return;
    if (path->IsFilled())
        TestColorants(path->GetFillColor().GetColorSpace());
    if (path->IsStroked())
        TestColorants(path->GetStrokeColor().GetColorSpace());
}

void GOVCheckNameEncoding::CheckShading(GOShading* shading) {
    if (shading && mNameType == kSeparationNames)
        TestColorants(shading->GetColorSpace());
}

void GOVCheckNameEncoding::CheckImageInterface(GOImageInterface* image) {
    if (image && mNameType == kSeparationNames)
        TestColorants(image->GetColorSpace());
}

// Works depth first, testing the element's own type name before its kids. The first bad name ends
// the walk: false is passed up through each level, so a structure tree gives at most one instance
// however many of its names are bad.
bool GOVCheckNameEncoding::WalkStructureElement(const GADict& element, int32_t depth) {
    using namespace checknameencoding;
    // Top elements start at depth 0, so those down to depth 256 are tested and deeper ones count
    // as valid. The limit also stops a chain of K entries that leads back to itself.
    if (depth > kMaxDepth)
        return true;
    // A kid without a type name (an object reference, say) is no structure element: it is left
    // out and the rest of the tree is still examined.
    const GAObject type = element.Get(GName("S"));
    if (type.GetType() != GAObjectImp::kName)
        return true;
    if (!GAVCheckNameEncoding::IsValidUTF8(GAName(type).GetValue())) {
        Report();
        return false;
    }
    const GAObject kids = element.Get(GName("K"));
    if (kids.GetType() == GAObjectImp::kDict) {
        const GADict kid(kids);
        return IsMarkedContentReference(kid) || WalkStructureElement(kid, depth + 1);
    }
    if (kids.GetType() != GAObjectImp::kArray)
        return true;
    const GAArray array(kids);
    for (int32_t i = 0; i < array.GetCount(); ++i) {
        const GAObject kid = array.Get(i);
        // Kids that are not dictionaries, such as the integer marked-content identifiers PDF
        // allows here, have no type name to test.
        if (kid.GetType() != GAObjectImp::kDict || IsMarkedContentReference(GADict(kid)))
            continue;
        if (!WalkStructureElement(GADict(kid), depth + 1))
            return false;
    }
    return true;
}

void GOVCheckNameEncoding::CheckDocument(GODocument* document) {
    if (!document)
        return;
    const GADict root = document->GetPDFDoc().GetRoot();
    if (mNameType == kStructureTypeNames) {
        const GAObject tree = root.Get(GName("StructTreeRoot"));
        if (tree.GetType() != GAObjectImp::kDict)
            return;
        // The walk starts at the kids because the tree root is no structure element: without an S
        // entry, WalkStructureElement would return at once and test nothing below it.
        const GAObject kids = GADict(tree).Get(GName("K"));
        if (kids.GetType() == GAObjectImp::kDict) {
            WalkStructureElement(GADict(kids), 0);
        } else if (kids.GetType() == GAObjectImp::kArray) {
            const GAArray array(kids);
            for (int32_t i = 0; i < array.GetCount(); ++i) {
                const GAObject kid = array.Get(i);
                if (kid.GetType() == GAObjectImp::kDict && !WalkStructureElement(GADict(kid), 0))
                    return;
            }
        }
        return;
    }
    if (mNameType != kAllNames)
        return;
    // The walker is given the address of this flag, which therefore has to outlive the walk. Only
    // one instance is added for the document, however many names or keys are bad.
    bool allValid = true;
    GAVCheckNameEncoding walker(&allValid);
    RunDeepWalk(walker, root);
    if (!allValid)
        Report();
}

void CreateCheckNameEncoding(GOVisitorRegistration&) {
    Register(new GOVCheckNameEncoding(0));
}
