/*
 * Chooses a subsetter for a font program, feeds it the glyphs of texts and cuts the subset once.
 * Init settles at the start whether the job can work: without a subsetter the object stays usable,
 * but AddText returns false and GetResult gives no stream. AddText repeats the set-up's messages
 * to the caller. The first GetResult closes the job to further texts until Init is called again.
 */
#include "fonts/management/GFSubsetJob.h"

#include "core/streams/GInStream.h"
#include "fonts/formats/GFCFFFontSet.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/formats/GFSubsetterCFF.h"
#include "fonts/formats/GFSubsetterTT.h"
#include "fonts/formats/GFType1ToCFF.h"
#include "fonts/management/GFEncoding.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFKinds.h"
#include "fonts/management/GFReport.h"

namespace {

enum : int32_t {
    kInvalidFont = 700204,
    kGFSubsetJobNoSubsetting = 700205,
    kUnsupportedFont = 700206,
    kFontNotFound = 700209,
    kOtherFont = 700210,
    kAfterCompletion = 700212,
    kEmptyFontName = 700216,
};

// Embedding a subset for viewing and printing.
constexpr int32_t kUseSubsetEmbedding = 3;

bool IsSubsetPrefix(const GBuffer& name) {
    // The name must go on after the "+", so "ABCDEF+" alone is no prefix and stripping cannot
    // empty a name. The test also guards the read at index 6.
    if (name.Length() <= 7 || name.Data()[6] != '+')
        return false;
    for (int32_t k = 0; k < 6; ++k) {
        const char c = name.Data()[k];
        if (c < 'A' || c > 'Z')
            return false;
    }
    return true;
}

} // namespace

void StripSubsetPrefixes(GBuffer& name) {
    // Prefixes can be stacked: "ABCDEF+GHIJKL+Foo" becomes "GHIJKL+Foo", then "Foo".
    while (IsSubsetPrefix(name))
        name = GBuffer(name.Data() + 7, name.Length() - 7);
}

GFSubsetJob::GFSubsetJob(const GFFont& font, const GBuffer& fontName, bool validate,
                         std::set<GBuffer>* tags)
    : mReport(std::make_unique<GFReport>()), mFinished(false) {
    Init(font, fontName, validate, tags);
}

GFSubsetJob::~GFSubsetJob() = default;

void GFSubsetJob::Init(const GFFont& font, const GBuffer& fontName, bool validate,
                       std::set<GBuffer>* tags) {
    mReport = std::make_unique<GFReport>();
    mFont = font;
    mFinished = false;
    mFontName = fontName;
    mSubsetter.reset();
    mResult.reset();
    mSubsetName = GBuffer();
    mResultKind = GName();
    GFReport& report = *mReport;
    GFFontImp* imp = nullptr;
    try {
        imp = font.IsEmpty() ? nullptr : font.GetImp();
    } catch (const GFException&) {
        imp = nullptr;
    }
    if (!imp) {
        report.ReportCode(kInvalidFont);
    } else if (!font.IsUseAllowed(kUseSubsetEmbedding)) {
        report.ReportCode(kGFSubsetJobNoSubsetting);
    } else if (imp->IsKindOf(GFKinds::FontCFF())) {
        mSubsetter = std::make_unique<GFSubsetterCFF>(font, &report);
    } else if (imp->IsKindOf(GFKinds::FontTrueType())) {
        mSubsetter = std::make_unique<GFSubsetterTT>(font, &report);
    } else if (imp->IsKindOf(GFKinds::FontType1()) || imp->IsKindOf(GFKinds::FontMMType1())) {
        // Type 1 programs are converted first and then subset as CFF. A null conversion leaves
        // mSubsetter empty for the checks below.
        std::unique_ptr<GFCFFFontSet> converted = ConvertType1ToCFF(
            imp->GetFace(), imp->IsKindOf(GFKinds::FontMMType1()), validate, &report);
        if (converted)
            mSubsetter = std::make_unique<GFSubsetterCFF>(font, std::move(converted), &report);
    }
    // An error reported during set-up discards even a subsetter already made. kUnsupportedFont is
    // added only when no other error explains why there is none.
    if (report.HasErrors())
        mSubsetter.reset();
    else if (!mSubsetter)
        report.ReportCode(kUnsupportedFont);
    if (!mSubsetter)
        return;
    mSubsetter->SetUsedTags(tags);
    mSubsetter->SetCheckType2(validate);
    // A name given by the caller wins over the font's own. If both are empty the job still goes on
    // with a warning.
    if (mFontName.Length() == 0)
        font.GetPostScriptName(mFontName);
    StripSubsetPrefixes(mFontName);
    if (mFontName.Length() == 0)
        report.ReportWarningCode(kEmptyFontName);
}

bool GFSubsetJob::AddText(const GBuffer& text, GFEncoding& encoding, GFReport* report) {
    GFReport scratch;
    // With a null report the messages go to a local one, whose errors still decide the return
    // value.
    GFReport& sink = report ? *report : scratch;
    sink.Clear();
    if (mFinished) {
        sink.ReportCode(kAfterCompletion);
        return false;
    }
    sink.Merge(*mReport);
    if (sink.HasErrors() || !mSubsetter)
        return false;
    if (!encoding.HasFont()) {
        sink.ReportCode(kFontNotFound);
    } else if (encoding.GetFont().GetImp() != mFont.GetImp()) {
        sink.ReportCode(kOtherFont);
    } else {
        mSubsetter->AddGlyphs(text, encoding, &sink);
    }
    return !sink.HasErrors();
}

bool GFSubsetJob::IsGlyphUsed(int32_t glyph) {
    return mSubsetter && mSubsetter->IsGlyphIncluded(glyph);
}

void GFSubsetJob::Finish() {
    if (mFinished)
        return;
    // Set before the work, so if CreateSubset throws, a later GetResult does not start it a second
    // time.
    mFinished = true;
    if (mReport->HasErrors() || !mSubsetter)
        return;
    GBuffer tag;
    mSubsetter->MakeSubsetTag(tag);
    mSubsetName = tag;
    mSubsetName += mFontName;
    mSubsetter->CreateSubset(mResult, mSubsetName, mResultKind, mReport.get());
}

void GFSubsetJob::GetResult(std::unique_ptr<GInStream>& out, GBuffer& name, GName& kind) {
    Finish();
    out.reset(mResult ? mResult->Clone() : nullptr);
    name = mSubsetName;
    kind = mResultKind;
}
