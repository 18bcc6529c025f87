/*
 * Serves a text with a composite encoding, trying those already made before asking the manager for
 * a CMap. Normalize calls FindCached first; if that finds nothing, ChooseCMap picks a CMap and
 * EncodingForCMap fetches or builds the encoding for it. Both share mEncodings, keyed by CMap and
 * embedding, where a null value marks a pair that gave no encoding. A finished encoding is not
 * altered for a text, so changed stays false and the base's empty Commit and Rollback are enough.
 */
#include "fonts/management/GFEncodingNormalizerPDF_Composite.h"

#include "core/encodings/GEncoding.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "fonts/formats/GFCMapImp.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFFontCFF.h"
#include "fonts/management/GFKinds.h"
#include "fonts/management/GFParsedStreamImp.h"
#include "fonts/management/GFParsedStreamManager.h"

#include <cstdint>

namespace {

const GBuffer kAdobe("Adobe");
const GBuffer kIdentity("Identity");

// Registry and ordering must both match; a CMap with just one of the two stays open to reuse in
// FindCached.
bool GFEncodingNormalizerPDF_CompositeIsAdobeIdentity(const GFCMapCID& cmap) {
    GBuffer registry;
    GBuffer ordering;
    cmap.GetImp()->GetRegistry(registry);
    cmap.GetImp()->GetOrdering(ordering);
    return registry == kAdobe && ordering == kIdentity;
}

// A CFF or Type 1 program with glyph names (not CID-keyed): shown unembedded only by a simple
// font.
bool IsNameKeyedOutlineFont(const GFFont& font) {
    const GFParsedStreamImp* imp = font.GetParsedStreamImp();
    if (imp->IsKindOf(GFKinds::FontCFF()))
        return !GFFontCFF(font).IsCIDKeyed();
    return imp->IsKindOf(GFKinds::FontType1());
}

} // namespace

uint32_t GFEncodingNormalizerPDF_Composite::Key::Hash() const {
    const auto address = reinterpret_cast<uintptr_t>(cmap.GetParsedStreamImp());
    // The embedding takes the lowest bit, so the two entries of one CMap get neighbouring hashes:
    // address 0x1230 gives 291 after the shift, then 582 unembedded and 583 embedded.
    return static_cast<uint32_t>(address >> 4) * 2u + embedded;
}

GFEncodingNormalizerPDF_Composite::GFEncodingNormalizerPDF_Composite(
    const GFFont& font, GFParsedStreamManager* manager, const GTable<GBuffer>* preferred)
    : GFEncodingNormalizerPDF_Base(font), mManager(manager), mPreferred(preferred), mEncodings(5) {}

GFEncodingNormalizerPDF_Composite::~GFEncodingNormalizerPDF_Composite() = default;

bool GFEncodingNormalizerPDF_Composite::FindCached(const GBuffer& bytes, GEncoding* source,
                                                   bool embedded, int32_t mode, GBuffer& outBytes,
                                                   GSharedObject<GFEncoding>& outEncoding) {
    const uint8_t wanted = embedded ? 1 : 0;
    for (int32_t i = mEncodings.Next(0); i >= 0; i = mEncodings.Next(i + 1)) {
        const Key& key = mEncodings.KeyAt(i);
        const GSharedObject<GFEncodingComposite>& encoding = mEncodings.ValueAt(i);
        // Null entries are the failures EncodingForCMap recorded. The writing mode must match as
        // well, or a vertical text could be given a horizontal encoding.
        if (key.embedded != wanted || encoding.IsNull() || key.cmap.GetWritingMode() != mode ||
            GFEncodingNormalizerPDF_CompositeIsAdobeIdentity(key.cmap))
            continue;
        // The first encoding that converts the whole text wins, in the order of the dictionary's
        // slots.
        if (encoding->ConvertFrom(bytes, source, outBytes) == kEncodingOk) {
            outEncoding = encoding.Get();
            return true;
        }
    }
    return false;
}

bool GFEncodingNormalizerPDF_Composite::Normalize(const GBuffer& bytes, GEncoding* source,
                                                  bool embedded, GBuffer& outBytes,
                                                  GSharedObject<GFEncoding>& outEncoding,
                                                  bool& changed, int32_t& reason) {
    changed = false;
    reason = 0;
    try {
        const int32_t mode = WritingModeOf(source) != 0 ? 1 : 0;
        if (FindCached(bytes, source, embedded, mode, outBytes, outEncoding))
            return true;
        if (!mManager)
            throw GFException(GFException::kNoData);
        const GString text(bytes, source, true);
        GFCMapCID cmap;
        static const GTable<GBuffer> kNoPreference;
        // The choice sees the text itself, so a later text of the same font may lead to another
        // CMap and a second encoding.
        mManager->ChooseCMap(GetFont(), embedded, text, mode,
                             mPreferred ? *mPreferred : kNoPreference, cmap);
        const GSharedObject<GFEncodingComposite> encoding = EncodingForCMap(cmap, embedded);
        // The conversion can still fail, as a chosen CMap is no promise that each character of the
        // text has a code.
        if (!encoding.IsNull() && encoding->ConvertFrom(bytes, source, outBytes) == kEncodingOk) {
            outEncoding = encoding.Get();
            return true;
        }
        // Asked for only after a refusal. If anything above throws a GException, reason is still
        // 0.
        reason = UnicodeReason(bytes, source);
        return false;
    } catch (const GException&) {
        return false;
    }
}

GSharedObject<GFEncodingComposite>
GFEncodingNormalizerPDF_Composite::EncodingForCMap(const GFCMapCID& cmap, bool embedded) {
    const Key key{cmap, static_cast<uint8_t>(embedded ? 1 : 0)};
    if (const GSharedObject<GFEncodingComposite>* cached = mEncodings.Find(key))
        return *cached;
    const GFFont& font = GetFont();
    if (!mManager)
        throw GFException(GFException::kNoData);
    // The null goes in before the attempt, so if the setup throws, the pair remains marked and
    // later calls return null without trying again. The checks for font and manager come earlier
    // and leave no entry when they throw.
    mEncodings.Set(key, GSharedObject<GFEncodingComposite>());
    if (!embedded && IsNameKeyedOutlineFont(font))
        return GSharedObject<GFEncodingComposite>();
    GSharedObject<GFEncodingComposite> encoding(new GFEncodingComposite);
    mManager->SetupCompositeEncoding(font, embedded, cmap, *encoding);
    // Replaces the null only after the setup has succeeded, so a half-made encoding does not get
    // into the cache.
    mEncodings.Set(key, encoding);
    return encoding;
}
