/*
 * Replaces fonts embedded as OpenType programs with copies that embed TrueType or bare CFF data.
 * ChangeTextBase looks up a text's font in mOutcomes and calls Examine when it meets the font for
 * the first time. Examine rewrites a clone and answers with the font itself, the clone or a
 * failure; the text is then given the clone, or keeps its font. ConfigurationCreated supplies the
 * configurations for the reports, and FinishRun clears the outcomes.
 */
#include "visitors/conformance/GOVChangeStripOpenType.h"

#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFFontOTFCFF.h"
#include "fonts/management/GFFontPermissions.h"
#include "fonts/management/GFKinds.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"
#include "model/resources/GOFontDictParts.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "report/values/GrValueString.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <memory>

namespace {
namespace changestripopentype {

const int32_t kAllContentKinds = 83;
const int32_t kTextKinds = 26;
const uint32_t kWorkflowFlags = 0x2000;
const int32_t kNameMessage = 473350;
const int32_t kSuccessMessage = 4310550;
const int32_t kFailureCategory = 15;
const int32_t kType0 = 3;
const int32_t kNoFailure = -1;
// Indexed by GOVChangeStripOpenType::Failure.
const int32_t kFailureMessages[] = {4310551, 4310552, 4310553, 4310554, 4310555};

// The descriptor's /FontFile3 when it is a stream of /Subtype /OpenType.
bool OpenTypeFontFile(const GADict& descriptor, GAStream& out) {
    // Each object's type is tested before the matching cast. A FontFile3 of another subtype, such
    // as Type1C, is refused, and out is assigned only on success.
    const GAObject file = descriptor.Get("FontFile3");
    if (file.GetType() != GAObjectImp::kStream)
        return false;
    const GAObject subtype = GAStream(file).GetDict().Get("Subtype");
    if (subtype.GetType() != GAObjectImp::kName || !GAName(subtype).EqualsChars("OpenType"))
        return false;
    out = GAStream(file);
    return true;
}

} // namespace changestripopentype
} // namespace

GOVChangeStripOpenType::GOVChangeStripOpenType() : mSuccess(nullptr), mFailures() {
    using namespace changestripopentype;
    mStrategy.AddKinds(GOObjectKindSet(kAllContentKinds) | GOObjectKindSet(kTextKinds));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
}

// The outcomes and record configurations belong to a run.
GOVChangeStripOpenType::GOVChangeStripOpenType(const GOVChangeStripOpenType& other)
    : GOVDefaultChange(other), mSuccess(nullptr), mFailures() {}

GOVChangeStripOpenType::~GOVChangeStripOpenType() = default;

GOVisitorBase* GOVChangeStripOpenType::Clone() const {
    return new GOVChangeStripOpenType(*this);
}

int32_t GOVChangeStripOpenType::GetVersion() const {
    return 1;
}

void GOVChangeStripOpenType::GetName(GString& out) const {
    LookupLocalizedString(changestripopentype::kNameMessage, out);
}

void GOVChangeStripOpenType::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeStripOpenType::ReadSettings(const GOTaggedRecord&) {
    return true;
}

// kNoFailure, which is -1, and other values outside 0 to 4 give null; ChangeTextBase then falls
// back to the general failure.
GrRecordConfiguration* GOVChangeStripOpenType::GetFailureConfiguration(int32_t failure) const {
    return failure >= 0 && failure < kFailureCount ? mFailures[failure] : nullptr;
}

GOVChangeStripOpenType::Outcome GOVChangeStripOpenType::Examine(GOFontResource& font) {
    using namespace changestripopentype;
    // Returned unaltered, this outcome has neither replacement nor failure and ends up reported as
    // a general failure. The reference held in it keeps the font alive while its address serves as
    // the key in mOutcomes, so no other font can take that address.
    Outcome outcome{GSharedObject<GOFontResource>(&font), GSharedObject<GOFontResource>(),
                    kNoFailure};
    // Naming the font as its own replacement tells ChangeTextBase that there is nothing to do and
    // nothing to report.
    if (!font.IsOpenType()) {
        outcome.replacement = outcome.font;
        return outcome;
    }
    GFFont program;
    if (!font.GetFontProgram(program) || program.IsEmpty()) {
        outcome.failure = kParseFailure;
        return outcome;
    }
    // Fonts carry no mark of a subset still being gathered: none is waited for here.
    const bool trueType = program.IsTrueType();
    const bool cff = program.IsOpenTypeCFF();
    // A bare CFF program is marked CIDFontType0C below only when it is CID-keyed, so a Type0 font
    // with a name-keyed program has no fitting form. Testing this before the clone is made avoids
    // needless work.
    if (cff && font.GetFontType() == kType0 && !GFFontOTFCFF(program).IsCIDKeyed()) {
        outcome.failure = kNonCIDFailure;
        return outcome;
    }
    GSharedObject<GOFontResource> copy;
    try {
        // All rewriting happens on a deep clone, so a failure halfway through leaves the original
        // font usable for its texts.
        GOCloneStrategyDeepRes strategy(font.GetPDFObject().GetDoc(), true);
        copy = GSharedObject<GOFontResource>(
            dynamic_cast<GOFontResource*>(strategy.CloneResource(&font)));
        // The failure is still kNoFailure here, so a clone that could not be made is reported as a
        // general failure.
        if (copy.IsNull())
            return outcome;
        const GAObject descriptorObject = copy->GetFontDescriptor();
        GAStream openType;
        if (descriptorObject.GetType() == GAObjectImp::kDict &&
            OpenTypeFontFile(GADict(descriptorObject), openType)) {
            const GADict descriptor(descriptorObject);
            // The TrueType branch hands on the data of the whole font file, while the CFF branch
            // takes just the CFF table out of it. Only the CFF branch asks for the subset-and-edit
            // permission.
            if (trueType) {
                std::unique_ptr<GInStream> data(openType.OpenData(true));
                WriteFontFile(descriptor, *data, GFKinds::FontTrueType());
            } else if (cff) {
                if (!program.IsUseAllowed(kFontUseSubsetEdit)) {
                    outcome.failure = kLicenseFailure;
                    return outcome;
                }
                const GFFontOTFCFF openTypeCFF(program);
                std::unique_ptr<GInStream> data(openTypeCFF.NewCFFTableStream());
                WriteFontFile(descriptor, *data, GFKinds::FontCFF());
                // Has to follow WriteFontFile: FontFile3 is fetched again so that the subtype goes
                // onto the newly written stream and not the old OpenType one. Name-keyed programs
                // keep the subtype WriteFontFile gave them.
                if (openTypeCFF.IsCIDKeyed())
                    GAStream(descriptor.Get("FontFile3"))
                        .GetDict()
                        .Put("Subtype", GAName(descriptor.GetDoc(), GBuffer("CIDFontType0C"),
                                               GAObjectImp::kCreateDirect));
            } else {
                outcome.failure = kParseFailure;
                return outcome;
            }
            // Drops what the copy cached from the old program before IsOpenType is asked below.
            copy->ReleaseCaches();
        }
    } catch (const GException&) {
        // What the font layer cannot read or write leaves the font as it was.
        outcome.failure = kParseFailure;
        return outcome;
    }
    // The copy is accepted only if it no longer counts as OpenType. One whose descriptor had no
    // OpenType FontFile3 to rewrite fails this test if it still does, and is reported as a general
    // failure.
    if (!copy->IsOpenType())
        outcome.replacement = copy;
    return outcome;
}

int32_t GOVChangeStripOpenType::ChangeTextBase(GOTextBase* textBase) {
    GOFontResource* font = textBase ? textBase->GetFontResource() : nullptr;
    if (!font)
        return 0;
    // Failures are kept as well as copies, so a font used by 100 texts is examined once, yet its
    // result is reported for each text. A text that already holds a rewritten copy is left alone,
    // since Examine returns a font that is not OpenType as its own replacement.
    auto found = mOutcomes.find(font);
    if (found == mOutcomes.end())
        found = mOutcomes.emplace(font, Examine(*font)).first;
    const Outcome& outcome = found->second;
    // Comes before the null test because an unchanged font also has a non-null replacement and
    // would otherwise be reported as a success.
    if (outcome.replacement.Get() == font)
        return 0;
    if (!outcome.replacement.IsNull()) {
        textBase->SetFontResource(outcome.replacement.Get());
        Report(mSuccess, *outcome.replacement);
        return kChangedMask;
    }
    // The text keeps its font, so 0 is returned although a record may be added.
    GrRecordConfiguration* failure = GetFailureConfiguration(outcome.failure);
    Report(failure ? failure : mFailures[kGeneralFailure], *font);
    return 0;
}

// The record names the font passed in: the copy on success, the original on failure.
void GOVChangeStripOpenType::Report(GrRecordConfiguration* configuration, GOFontResource& font) {
    if (!configuration || !IsRecordEnabled(configuration))
        return;
    AddInstance(configuration);
    const GName key("FontName");
    if (IsKeyEnabled(configuration, key)) {
        GString name;
        font.GetFontName(name, true);
        AddValue(configuration, key, GrValueRef(new GrValueString(name)));
    }
}

void GOVChangeStripOpenType::ConfigurationCreated() {
    using namespace changestripopentype;
    mSuccess = CreateDefaultRecordConfiguration(GetSeverity());
    if (mSuccess)
        SetRecordMessage(mSuccess, kSuccessMessage);
    // kFailureMessages is indexed by the same value, so it needs one entry for each Failure, in
    // enum order: kNonCIDFailure is 4 and takes 4310555.
    for (int32_t i = 0; i < kFailureCount; ++i) {
        mFailures[i] = CreateRecordConfiguration(GetReportMode(), kFailureCategory);
        if (mFailures[i])
            SetRecordMessage(mFailures[i], kFailureMessages[i]);
    }
}

void GOVChangeStripOpenType::FinishRun() {
    // Releases the fonts held for this run; the next run examines its fonts afresh.
    mOutcomes.clear();
    GOVDefaultChange::FinishRun();
}

void CreateChangeStripOpenType(GOVisitorRegistration&) {
    Register(new GOVChangeStripOpenType);
}
