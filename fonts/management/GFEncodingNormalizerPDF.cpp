/*
 * Turns text in some encoding into bytes and an encoding usable with a given font, and reports
 * through the callbacks OnNormalized and OnFailed. Source encodings that qualify are listed per
 * font and per kind, unembedded or embedded. NormalizeBytes tries those lists first and falls back
 * to a worker, chosen by font type and mode and kept per font. The lists hold the encodings; the
 * one-entry list cache and the two mListedInBoth pointers only point into them, so they must be
 * dropped with the lists.
 */
#include "fonts/management/GFEncodingNormalizerPDF.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GMemberScopeGuard.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "fonts/management/GFEncoding.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFEncodingNormalizerPDF_Base.h"
#include "fonts/management/GFEncodingNormalizerPDF_Composite.h"
#include "fonts/management/GFEncodingNormalizerPDF_Failing.h"
#include "fonts/management/GFEncodingNormalizerPDF_PreferSToC.h"
#include "fonts/management/GFEncodingNormalizerPDF_SUnEmbCEmb.h"
#include "fonts/management/GFEncodingNormalizerPDF_Simple.h"
#include "fonts/management/GFEncodingNormalizerPDF_Single.h"
#include "fonts/management/GFEncodingSimple.h"
#include "fonts/management/GFFontCFF.h"

namespace {

const GBuffer kComposite("GFEncodingComposite");
const GBuffer kSimple("GFEncodingSimple");
const GBuffer kWinAnsi("WinAnsiEncoding");
const GBuffer kMacRoman("MacRomanEncoding");
const GBuffer kBuiltIn("BuiltInEncoding");
const GBuffer kNotdef(".notdef");
const GBuffer kSpace("space");
// The glyph lookup mode under which a simple encoding reaches glyphs only by the font's own
// code table, which a new font dictionary cannot describe.
constexpr int32_t kCodeTableLookup = 1;

// Hashes by the identity of the shared stream object, not by its content. The shift drops low
// address bits, which alignment leaves mostly equal.
uint32_t HashOf(const GFParsedStream& stream) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(stream.GetParsedStreamImp()) >> 4);
}

bool IsCIDKeyedCFF(const GFFont& font) {
    return font.IsCFF() && GFFontCFF(font).IsCIDKeyed();
}

// Early returns leave both flags as they came in, so the caller must have cleared them.
void ClassifyComposite(GFEncodingComposite& encoding, bool& unembedded, bool& embedded) {
    GFFont font;
    if (!encoding.CopyFont(font) || encoding.HasEmptyFallbackSystemInfo() ||
        encoding.UsesEmptyFallbackCMap())
        return;
    // For TrueType the CIDToGIDMap decides, and exactly one flag is set: without a map the
    // encoding serves unembedded use, with one embedded use.
    if (font.IsTrueType()) {
        unembedded = encoding.GetCIDToGIDMap() == nullptr;
        embedded = !unembedded;
        return;
    }
    if (!font.IsCFF() || encoding.GetCIDToGIDMap() != nullptr)
        return;
    GBuffer registry;
    GBuffer ordering;
    int32_t supplement = 0;
    if (!GFFontCFF(font).GetCIDSystemInfo(registry, ordering, supplement))
        return;
    GBuffer ownRegistry;
    GBuffer ownOrdering;
    encoding.GetRegistry(ownRegistry);
    encoding.GetOrdering(ownOrdering);
    // Registry and ordering must match the font program's own, and the encoding's supplement may
    // be higher but not lower: 4 against the font's 2 fits, 1 against 2 does not.
    const bool fits = ownRegistry == registry && ownOrdering == ordering &&
                      encoding.GetSupplement() >= supplement;
    unembedded = fits;
    embedded = fits;
}

void ClassifySimple(GFEncodingSimple& encoding, bool reuseBuiltIn, bool& unembedded,
                    bool& embedded) {
    // Codes 0 and 32 may be left alone or be named .notdef and space; any other difference there
    // rules the encoding out for both kinds.
    const GBuffer* atZero = encoding.FindDifference(0);
    const GBuffer* atSpace = encoding.FindDifference(32);
    if ((atZero && *atZero != kNotdef) || (atSpace && *atSpace != kSpace))
        return;
    GFFont font;
    if (!encoding.CopyFont(font) || encoding.GetGlyphEncoding() != nullptr ||
        encoding.GetGlyphLookupMode() == kCodeTableLookup)
        return;
    const GBuffer& base = encoding.GetBaseEncodingName();
    if (base == kWinAnsi || base == kMacRoman) {
        // Type 1 programs are read only by their glyph names here, never as CID-keyed ones.
        if (!IsCIDKeyedCFF(font)) {
            unembedded = true;
            embedded = true;
        }
    } else if (base == kBuiltIn && reuseBuiltIn) {
        // A built-in base depends on the font program itself, so it can only qualify for embedded
        // use. TrueType also requires that there be no differences, while Type 1 and name-keyed
        // CFF fonts may have them.
        if (font.IsTrueType())
            embedded = !encoding.HasDifferences();
        else if (font.IsCFF() ? !GFFontCFF(font).IsCIDKeyed() : font.IsType1())
            embedded = true;
    }
}

} // namespace

uint32_t GFEncodingNormalizerPDF::ReuseKey::Hash() const {
    // Doubling leaves the lowest bit to the kind, so the two lists of one font hash differently: a
    // font hash of 10 gives 20 and 21.
    return HashOf(font) * 2u + kind;
}

uint32_t GFEncodingNormalizerPDF::FontKey::Hash() const {
    return HashOf(font);
}

// The one mode argument fills both fields; MakeNormalizer reads mMode for CFF and Type 1 fonts and
// mTrueTypeMode for TrueType ones.
GFEncodingNormalizerPDF::GFEncodingNormalizerPDF(int32_t mode, GFParsedStreamManager* manager)
    : mMode(mode), mTrueTypeMode(mode), mReuseBuiltIn(1), mManager(manager), mReuse(5),
      mNormalizers(5), mFailureReason(kNoReason), mListedInBoth(nullptr),
      mListedInBothFont(nullptr) {}

GFEncodingNormalizerPDF::~GFEncodingNormalizerPDF() = default;

bool GFEncodingNormalizerPDF::OnNormalized(const GBuffer& /*bytes*/,
                                           GSharedObject<GFEncoding> /*encoding*/,
                                           bool /*changed*/) {
    // Without an override a worker's result counts as refused and is rolled back.
    return false;
}

void GFEncodingNormalizerPDF::OnFailed() {}

void GFEncodingNormalizerPDF::Reset() {
    // The cached list pointer points into mReuse, so it is forgotten before the table is emptied.
    ForgetReusableList();
    mReuse.RemoveAll();
    mNormalizers.RemoveAll();
    mFailureReason = kNoReason;
    // Once the lists let go of the encoding, its address could be taken by a new one, which
    // Remember would then wrongly skip as already listed.
    mListedInBoth = nullptr;
    mListedInBothFont = nullptr;
}

void GFEncodingNormalizerPDF::Normalize(const GString& text, const GFFont& font, bool embedded) {
    NormalizeBytes(text.Bytes(), GSharedObject<GEncoding>(text.Encoding()), font, embedded, false);
}

void GFEncodingNormalizerPDF::Classify(GEncoding* encoding, bool& unembedded,
                                       bool& embedded) const {
    unembedded = false;
    embedded = false;
    if (!encoding)
        return;
    try {
        const GBuffer& name = encoding->GetName();
        // The name selects the branch and the cast confirms the type; an encoding failing either
        // test keeps both flags false.
        if (name == kComposite) {
            if (auto* composite = dynamic_cast<GFEncodingComposite*>(encoding))
                ClassifyComposite(*composite, unembedded, embedded);
        } else if (name == kSimple) {
            if (auto* simple = dynamic_cast<GFEncodingSimple*>(encoding))
                ClassifySimple(*simple, mReuseBuiltIn != 0, unembedded, embedded);
        }
    } catch (const GException&) {
        // An encoding whose font or CMap cannot answer is simply not offered again.
        unembedded = false;
        embedded = false;
    }
}

// Lists the encoding under its own font, which need not be the font the text is being normalized
// for. Kind 0 is unembedded and 1 embedded, the same numbering NormalizeBytes uses for its lookup.
void GFEncodingNormalizerPDF::Remember(GEncoding* encoding) {
    if (encoding == mListedInBoth)
        return;
    bool usable[2];
    Classify(encoding, usable[0], usable[1]);
    if (!usable[0] && !usable[1])
        return;
    auto* fontEncoding = dynamic_cast<GFEncoding*>(encoding);
    GFFont font;
    if (!fontEncoding || !fontEncoding->CopyFont(font))
        return;
    const GSharedObject<GFEncoding> held(fontEncoding);
    int32_t listed = 0;
    for (uint8_t kind = 0; kind < 2; ++kind) {
        const ReuseKey key{font, kind};
        EncodingList* list = mReuse.Find(key);
        // An existing entry counts even if this kind is no longer usable, and the check keeps the
        // encoding from being listed twice.
        if (list && list->IndexOf(held) >= 0) {
            ++listed;
            continue;
        }
        if (!usable[kind])
            continue;
        if (!list) {
            // The cache may hold a null for this very key, which would hide the new list, or a
            // pointer to an entry that the insertion moves.
            ForgetReusableList();
            mReuse.Set(key, EncodingList());
            list = mReuse.Find(key);
        }
        list->Append(held);
        ++listed;
    }
    // Only an encoding in both lists takes the shortcut at the top; one listed for a single kind
    // is classified again each time, as it may come to fit the other.
    if (listed == 2) {
        mListedInBoth = encoding;
        mListedInBothFont = fontEncoding;
    }
}

const GFEncodingNormalizerPDF::EncodingList*
GFEncodingNormalizerPDF::ReusableList(const GFFont& font, uint8_t kind) {
    const void* imp = font.GetParsedStreamImp();
    // The valid flag tells a remembered "no list" from nothing remembered, so fonts without lists
    // also skip the repeated lookup.
    if (!mLastReuseValid || mLastReuseFont != imp || mLastReuseKind != kind) {
        mLastReuseList = mReuse.Find(ReuseKey{font, kind});
        mLastReuseFont = imp;
        mLastReuseKind = kind;
        mLastReuseValid = true;
    }
    return mLastReuseList;
}

GTable<GSharedObject<GFEncoding>> GFEncodingNormalizerPDF::GetReusable(const GFFont& font,
                                                                       int32_t kind) const {
    // Any nonzero kind means embedded. The caller gets a copy of the list, empty when there is
    // none, which later changes to mReuse do not touch.
    const EncodingList* list = mReuse.Find(ReuseKey{font, static_cast<uint8_t>(kind != 0)});
    return list ? *list : EncodingList();
}

// The caller takes ownership of the new worker. CID-keyed CFF fonts cannot be served by simple
// encodings, so simple-only mode gives them the failing worker, as do fonts of other types in any
// mode. The workers that take it share this object's mPreferredCMaps.
GFEncodingNormalizerPDF_Base* GFEncodingNormalizerPDF::MakeNormalizer(const GFFont& font) {
    // Any mode other than simple-only or composite-only takes the first column.
    const int32_t column = mMode == kSimpleOnly || mMode == kCompositeOnly ? mMode : kEitherKind;
    if (font.IsCFF() || font.IsType1()) {
        const bool cidKeyed = font.IsCFF() && GFFontCFF(font).IsCIDKeyed();
        if (column == kCompositeOnly || (cidKeyed && column == kEitherKind))
            return new GFEncodingNormalizerPDF_Composite(font, mManager, &mPreferredCMaps);
        if (cidKeyed)
            return new GFEncodingNormalizerPDF_Failing();
        if (column == kSimpleOnly)
            return new GFEncodingNormalizerPDF_Simple(font);
        return new GFEncodingNormalizerPDF_PreferSToC(font, mManager, &mPreferredCMaps);
    }
    if (font.IsTrueType()) {
        if (mTrueTypeMode == kSimpleOnly)
            return new GFEncodingNormalizerPDF_Single(font, false, mManager, &mPreferredCMaps);
        if (mTrueTypeMode == kCompositeOnly)
            return new GFEncodingNormalizerPDF_Composite(font, mManager, &mPreferredCMaps);
        return new GFEncodingNormalizerPDF_SUnEmbCEmb(font, mManager, &mPreferredCMaps);
    }
    return new GFEncodingNormalizerPDF_Failing();
}

GFEncodingNormalizerPDF_Base* GFEncodingNormalizerPDF::GetNormalizer(const GFFont& font) {
    if (font.IsEmpty())
        return nullptr;
    const FontKey key{font};
    if (GSmartPtr<GFEncodingNormalizerPDF_Base>* found = mNormalizers.Find(key))
        return found->Get();
    // The modes are consulted only here, at a font's first use; the worker, even a failing one,
    // then stays until Reset.
    GSmartPtr<GFEncodingNormalizerPDF_Base> made(MakeNormalizer(font));
    mNormalizers.Set(key, made);
    return made.Get();
}

void GFEncodingNormalizerPDF::NormalizeBytes(const GBuffer& bytes,
                                             GSharedObject<GEncoding> encoding, const GFFont& font,
                                             bool embedded, bool skipRegistration) {
    mFailureReason = kNoReason;
    if (encoding.IsNull() || font.IsEmpty()) {
        OnFailed();
        return;
    }
    GEncoding* source = encoding.Get();
    // Runs before the list lookup, so that a source encoding belonging to this same font can be
    // found at once and its bytes handed back unchanged.
    if (!skipRegistration)
        Remember(source);
    // The listed encoding is known to be a font encoding: no cast needed.
    int32_t mode;
    // Any nonzero writing mode becomes 1, the form in which candidates are compared below.
    if (source == mListedInBoth)
        mode = mListedInBothFont->GetWritingMode() != 0 ? 1 : 0;
    else
        mode = GFEncodingNormalizerPDF_Base::WritingModeOf(source);
    if (const EncodingList* list = ReusableList(font, static_cast<uint8_t>(embedded))) {
        // The most recently listed encodings are tried first. After a callback the function must
        // return without touching the list or candidate again.
        for (int32_t i = list->GetCount() - 1; i >= 0; --i) {
            // The callback gets a handle of its own: the owner may reset the driver (and drop
            // the lists) from inside it.
            const GSharedObject<GFEncoding>& candidate = (*list)[i];
            if (candidate->GetWritingMode() != mode)
                continue;
            // Bytes already in the candidate's encoding are its conversion as they are.
            if (candidate.Get() == source) {
                OnNormalized(bytes, candidate, false);
                return;
            }
            GBuffer converted;
            if (candidate->ConvertFrom(bytes, source, converted) == kEncodingOk) {
                OnNormalized(converted, candidate, false);
                return;
            }
        }
    }
    // Called for its effect of creating the entry; as the font is not empty here, the lookup that
    // follows always finds one.
    GetNormalizer(font);
    // Held here as well: the owner may reset the driver from inside its callback.
    const GSmartPtr<GFEncodingNormalizerPDF_Base> worker = *mNormalizers.Find(FontKey{font});
    GBuffer out;
    GSharedObject<GFEncoding> outEncoding;
    bool changed = false;
    int32_t reason = kNoReason;
    if (worker->Normalize(bytes, source, embedded, out, outEncoding, changed, reason)) {
        // Rollback runs when the callback refuses or throws. Dismissing only after Commit means
        // that a throwing Commit is rolled back too.
        GMemberScopeGuard<GFEncodingNormalizerPDF_Base> rollback(
            worker.Get(), &GFEncodingNormalizerPDF_Base::Rollback);
        if (OnNormalized(out, outEncoding, changed)) {
            worker->Commit();
            rollback.Dismiss();
        }
        return;
    }
    // Only these two reasons are passed on, any other becomes kNoReason. The field is set before
    // OnFailed so that an override can read it.
    mFailureReason = reason == kNoUnicode || reason == kNoEncoding ? reason : kNoReason;
    OnFailed();
}
