/*
 * Tests whether the glyph list declared for a subset font, the CharSet of a Type 1 font or the
 * CIDSet of a Type 0 font, covers the glyphs its font program holds. CheckTextBase only gathers
 * the fonts while the texts go by; EndOfDocument then runs TestFont once on each. TestFont picks
 * the comparison by font type and passes the finding to Report. mFonts and mGathered are filled
 * and emptied together, and the configurations from ConfigurationCreated must exist before the
 * fonts are tested.
 */
#include "visitors/conformance/GOVCheckGlyphSet.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFEncodingSimple.h"
#include "fonts/management/GFFont.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"
#include "model/elements/GOType0FontResource.h"
#include "model/resources/GOType1FontResource.h"
#include "report/values/GrValueString.h"
#include "visitors/conformance/FontMetadataRepair.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <algorithm>

namespace {
namespace checkglyphset {

const int32_t kAllContentKinds = 83;
const int32_t kGlyphSetKinds = 26;
const uint32_t kWorkflowFlags = 0x2000;
const int32_t kNameMessage = 433430;
const int32_t kNoCharSetMessage = 4310445;
const int32_t kNoCIDSetMessage = 4310446;
const int32_t kMissingGlyphMessage = 4310542;
const int32_t kMissingCIDMessage = 4310543;
const int32_t kType1Font = 1;
const int32_t kType0Font = 3;
// Glyph indexes and CIDs are 16-bit.
const int32_t kMaxGlyphs = 65536;

} // namespace checkglyphset
} // namespace

GOVCheckGlyphSet::GOVCheckGlyphSet()
    : mNoCharSet(nullptr), mNoCIDSet(nullptr), mMissingGlyph(nullptr), mMissingCID(nullptr) {
    using namespace checkglyphset;
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kAllContentKinds) |
                                  GOObjectKindSet(kGlyphSetKinds));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
    SetSubID(0);
}

// The gathered fonts and the record configurations belong to a run.
GOVCheckGlyphSet::GOVCheckGlyphSet(const GOVCheckGlyphSet& other)
    : GOVDefaultCheck(other), GOPDFXSupport::GOPartialPDFXCheck(other), mNoCharSet(nullptr),
      mNoCIDSet(nullptr), mMissingGlyph(nullptr), mMissingCID(nullptr) {}

GOVCheckGlyphSet::~GOVCheckGlyphSet() = default;

GOVisitorBase* GOVCheckGlyphSet::Clone() const {
    return new GOVCheckGlyphSet(*this);
}

int32_t GOVCheckGlyphSet::GetVersion() const {
    return 1;
}

void GOVCheckGlyphSet::GetName(GString& out) const {
    LookupLocalizedString(checkglyphset::kNameMessage, out);
}

void GOVCheckGlyphSet::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCheckGlyphSet::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVCheckGlyphSet::ConfigurationCreated() {
    using namespace checkglyphset;
    const int32_t severity = GetSeverity();
    const auto make = [this, severity](int32_t message) {
        GrRecordConfiguration* configuration = CreateDefaultRecordConfiguration(severity);
        if (configuration)
            SetRecordMessage(configuration, message);
        return configuration;
    };
    mNoCharSet = make(kNoCharSetMessage);
    mNoCIDSet = make(kNoCIDSetMessage);
    mMissingGlyph = make(kMissingGlyphMessage);
    mMissingCID = make(kMissingCIDMessage);
}

void GOVCheckGlyphSet::CheckTextBase(GOTextBase* textBase) {
    GOFontResource* font = textBase ? textBase->GetFontResource() : nullptr;
    // Only subset fonts are tested, and a font used by many texts is gathered once.
    if (font == nullptr || mGathered.count(font) != 0 || !font->IsSubset())
        return;
    mGathered.insert(font);
    // The table holds a shared reference, which keeps the raw pointer in mGathered valid until
    // EndOfDocument clears both.
    mFonts.Append(GSharedObject<GOFontResource>(font));
}

void GOVCheckGlyphSet::EndOfDocument(GODocument*) {
    using namespace checkglyphset;
    // Cleared first: a font whose test throws must not be tested again by a later run.
    GTable<GSharedObject<GOFontResource>> fonts = mFonts;
    mFonts.Resize(0);
    mGathered.clear();
    for (int32_t i = 0; i < fonts.GetCount(); ++i)
        TestFont(*fonts[i].Get());
}

// A font gives at most one finding, and the configuration doubles as the result: null means
// nothing to report. Fonts of other types, or whose class does not fit their type, pass without a
// test.
void GOVCheckGlyphSet::TestFont(GOFontResource& font) {
    using namespace checkglyphset;
    UseUniqueObjectID();
    GrRecordConfiguration* finding = nullptr;
    const int32_t type = font.GetFontType();
    if (type == kType1Font) {
        if (auto* type1 = dynamic_cast<GOType1FontResource*>(&font))
            finding = TestCharSet(*type1);
    } else if (type == kType0Font) {
        if (auto* type0 = dynamic_cast<GOType0FontResource*>(&font))
            finding = TestCIDSet(*type0);
    }
    if (finding)
        Report(finding, font);
}

// The CharSet lists the names of all glyphs the font program holds (.notdef aside): a glyph of
// the subset that it does not list is reported, and so is an empty CharSet of a program that
// holds glyphs.
GrRecordConfiguration* GOVCheckGlyphSet::TestCharSet(GOType1FontResource& font) const {
    using namespace checkglyphset;
    const std::shared_ptr<const GOType1FontResource::CharSet> names = font.GetCharSet();
    // Null means that there is no CharSet at all; an empty one is a CharSet that lists nothing and
    // goes on to the comparison.
    if (!names)
        return mNoCharSet;
    GFFont program;
    font.GetFontProgram(program);
    if (program.IsEmpty())
        return names->empty() ? nullptr : mMissingGlyph;
    // Keeps the loop within the 16-bit range whatever the program states: with 70000 glyphs, the
    // last one tested is 65535.
    const int32_t count = std::min(program.GetGlyphCount(), kMaxGlyphs);
    const GBuffer notdef(".notdef");
    for (int32_t glyph = 0; glyph < count; ++glyph) {
        GBuffer name;
        // A glyph without a name cannot be looked up in the CharSet, and .notdef need not be
        // listed, so neither counts as missing.
        if (!program.GetGlyphName(glyph, 0, name) || name.IsEmpty() || name == notdef)
            continue;
        // The first gap settles the result, as the report names the font and not the glyph.
        if (names->count(name) == 0)
            return mMissingGlyph;
    }
    return nullptr;
}

// The CIDSet holds every CID whose glyph the font program holds (CID 0 and glyph 0, .notdef,
// aside).
GrRecordConfiguration* GOVCheckGlyphSet::TestCIDSet(GOType0FontResource& font) const {
    using namespace checkglyphset;
    const std::shared_ptr<const GOType0FontResource::CIDSet> cids = font.GetCIDSet();
    if (!cids)
        return mNoCIDSet;
    GFFont program;
    font.GetFontProgram(program);
    // Without a program there are no glyphs to compare with, so a CIDSet that is present is
    // accepted.
    if (program.IsEmpty())
        return nullptr;
    const int32_t count = std::min(program.GetGlyphCount(), kMaxGlyphs);
    GFEncodingComposite& encoding = font.GetCompositeEncoding();
    // Walks the CIDs and not the glyphs, because the set is keyed by CID and the encoding is asked
    // from CID to glyph. In a program of 100 glyphs, a CID that leads to glyph 99 must be listed,
    // while one that leads to 0 or 100 is skipped.
    for (int32_t cid = 1; cid < kMaxGlyphs; ++cid) {
        int32_t glyph = -1;
        if (!encoding.CIDToGlyphIndex(cid, glyph) || glyph <= 0 || glyph >= count)
            continue;
        if (cids->count(cid) == 0)
            return mMissingCID;
    }
    return nullptr;
}

void GOVCheckGlyphSet::Report(GrRecordConfiguration* configuration, GOFontResource& font) {
    // Comes before the test for an enabled record, so switching the record off does not hide the
    // violation. The configuration is not null here, because TestFont calls this only with a
    // finding.
    SetViolated();
    if (!IsRecordEnabled(configuration))
        return;
    AddInstance(configuration);
    const GName fontKey("FontName");
    if (IsKeyEnabled(configuration, fontKey))
        AddValue(configuration, fontKey,
                 GrValueRef(new GrValueString(fontmetadatarepair::FontTitle(font))));
}

void CreateCheckGlyphSet(GOVisitorRegistration&) {
    Register(new GOVCheckGlyphSet);
}
