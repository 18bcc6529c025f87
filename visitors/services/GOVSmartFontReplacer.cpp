/*
 * Replaces the font of a text by finding an encoding that can hold its characters and a font
 * resource that carries that encoding. Replace first tries the template font directly; failing
 * that, it passes the text's codes to the encoding normalizer, whose OnNormalized and OnFailed
 * callbacks decide the outcome. Those callbacks reach the text through mText and report through
 * mSuccess and mMessage, which are valid only for the current Replace call. Fonts made on the way
 * are cached per document and encoding, so later texts share them.
 */
#include "visitors/services/GOVSmartFontReplacer.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/geometry/GPointBase.h"
#include "core/streams/GException.h"
#include "core/text/GShortString.h"
#include "fonts/management/GFEncoding.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFGlyphIdIterator.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOCloneStrategyMergeRes.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOObject.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"

#include <cmath>

namespace {

// A gap this many spaces wide is already far beyond any real layout; past it the rest of the gap
// stays an adjustment, so that a hostile adjustment cannot grow the text without bound.
constexpr int32_t kMaxSpacesPerGap = 1000;
// Advances that differ by more than this many units change the width of the text.
constexpr double kSmartReplacerWidthTolerance = 5.0;
// The GetFontType value treated as composite, both when the normalizer's mode is chosen and when a
// template is matched to an encoding.
constexpr int32_t kType0FontType = 3;

// With both flags false the answer is still kCompositeOnly, because only allowSimple is looked at
// after the first test.
int32_t SmartReplacerModeOf(bool allowSimple, bool allowComposite) {
    if (allowSimple && allowComposite)
        return GFEncodingNormalizerPDF::kEitherKind;
    return allowSimple ? GFEncodingNormalizerPDF::kSimpleOnly
                       : GFEncodingNormalizerPDF::kCompositeOnly;
}

// Unless any kind is allowed, the new encodings must be of the template's own kind, simple or
// composite. The resource is dereferenced in that case and must not be null.
int32_t SmartReplacerTemplateMode(const GSharedObject<GOFontResource>& resource, bool any) {
    if (any)
        return GFEncodingNormalizerPDF::kEitherKind;
    return resource->GetFontType() == kType0FontType ? GFEncodingNormalizerPDF::kCompositeOnly
                                                     : GFEncodingNormalizerPDF::kSimpleOnly;
}

GFParsedStreamManager* SmartReplacerStreamManager() {
    GOObjectFactory* factory = GOObjectFactory::Instance();
    return factory ? factory->GetParsedStreamManager() : nullptr;
}

GFFont SmartReplacerProgramOf(GOFontResource& font) {
    GFFont program;
    font.GetFontProgram(program);
    return program;
}

GString SmartReplacerNameOf(GOFontResource& font) {
    GString name;
    font.GetFontName(name, true);
    return name;
}

GADoc SmartReplacerDocOf(const GOFontResource& font) {
    return font.GetPDFObject().GetDoc();
}

// Compares the underlying document objects, so two separate GADoc handles to one document count as
// the same.
bool SmartReplacerSameDoc(const GADoc& a, const GADoc& b) {
    return a.GetDocImp() == b.GetDocImp();
}

// The document of the text: its font's, else the current one.
GADoc SmartReplacerTextDoc(const GOTextBase& text) {
    if (GOFontResource* font = text.GetFontResource())
        return SmartReplacerDocOf(*font);
    if (GODocument* document = GOContextStack::CurrentDocument())
        return document->GetPDFDoc();
    return GADoc();
}

bool SmartReplacerIsComposite(GFEncoding* encoding) {
    return dynamic_cast<GFEncodingComposite*>(encoding) != nullptr;
}

// The text keeps one glyph entry holding the codes.
void PackSmartReplacerCodes(GOTextBase& text, const GBuffer& codes) {
    // Entries are taken from the end so that entry 0, which receives all the codes, keeps its
    // index.
    while (text.GetSegmentCount() > 1)
        text.RemoveSegment(text.GetSegmentCount() - 1);
    text.SetSegmentCodes(0, codes);
    text.ClearCaches();
    text.Changed();
}

// Gaps of a TJ adjustment below -0.8 space widths after an entry become spaces at its end.
void SmartReplacerGapsToSpaces(GOTextBase& text) {
    GOFontResource* font = text.GetFontResource();
    if (font == nullptr)
        return;
    // Word spacing is scaled by 1000 to match the font's space width and the adjustments. The test
    // below also stops NaN; with a zero or negative width the loop further down would never close
    // a gap and would run to its limit.
    const double space = font->GetSpaceWidth() + text.GetRelativeWordSpacing() * 1000;
    if (!(space > 0) || !std::isfinite(space))
        return;
    GBuffer spaceCode;
    // A font that cannot encode a space leaves the text as it is.
    if (GString(" ").EncodeInto(spaceCode, font->GetEncoding()) != kEncodingOk ||
        spaceCode.Length() == 0)
        return;
    bool changed = false;
    for (int32_t i = 0; i < text.GetSegmentCount(); ++i) {
        // The displacement at i + 1 follows entry i, so the one at index 0, before the first
        // entry, is never turned into spaces.
        double gap = text.GetDisplacement(i + 1);
        GBuffer codes;
        text.CopySegmentCodes(i, codes);
        int32_t added = 0;
        // With a space of 250 the limit is -200: a gap of -600 takes one space and becomes -350,
        // takes another and becomes -100, and stops there as the remaining adjustment. A gap of
        // -240 takes one space and leaves +10.
        while (gap < -0.8 * space && added < kMaxSpacesPerGap) {
            codes += spaceCode;
            gap += space;
            ++added;
        }
        if (added == 0)
            continue;
        text.SetSegmentCodes(i, codes);
        text.SetDisplacement(i + 1, gap);
        changed = true;
    }
    if (changed) {
        text.ClearCaches();
        text.Changed();
    }
}

// The advance of the codes set in the font with the text's parameters: a copy of the text in
// its document, reduced to one glyph entry without adjustments, from its start to its end.
double SmartReplacerAdvance(GOTextBase& text, const GBuffer& codes, GOFontResource* font,
                            const GADoc& doc) {
    GOObject* object = text.GetObject();
    // Text that cannot be measured counts as 0 wide. When both measurements in TryCandidate end
    // this way, their difference is 0 and the width counts as unchanged.
    if (object == nullptr)
        return 0;
    GOCloneStrategyMergeRes strategy(doc);
    const std::unique_ptr<GOObject> copy = object->Clone(strategy);
    auto* measured = dynamic_cast<GOTextBase*>(copy.get());
    if (measured == nullptr)
        return 0;
    while (measured->GetSegmentCount() > 1)
        measured->RemoveSegment(measured->GetSegmentCount() - 1);
    measured->SetSegmentCodes(0, codes);
    measured->SetDisplacement(0, 0);
    measured->SetDisplacement(1, 0);
    measured->SetFontResource(font);
    // Caches are dropped only after codes, adjustments and font are all in place, so that the
    // baseline is worked out from the new values.
    measured->ClearCaches();
    GPointBase<double> start;
    GPointBase<double> end;
    if (!measured->GetBaseline(start, end))
        return 0;
    // The straight distance works for any direction of the baseline, so rotated and vertical texts
    // are measured alike: an offset of (3, 4) gives 5.
    return std::hypot(end.mX - start.mX, end.mY - start.mY);
}

} // namespace

// Sets no template, so TryTemplate declines each text and new fonts come from the object factory
// under the given name.
GOVSmartFontReplacer::GOVSmartFontReplacer(const GString& name, const GFFont& program, bool embed,
                                           bool allowSimple, bool allowComposite)
    : GFEncodingNormalizerPDF(SmartReplacerModeOf(allowSimple, allowComposite),
                              SmartReplacerStreamManager()),
      mName(name), mProgram(program), mEmbed(embed) {}

// The resource must not be null, as the base class and the members are initialised from it.
GOVSmartFontReplacer::GOVSmartFontReplacer(const GSharedObject<GOFontResource>& resource,
                                           bool anyEncoding)
    : GFEncodingNormalizerPDF(SmartReplacerTemplateMode(resource, anyEncoding),
                              SmartReplacerStreamManager()),
      mName(SmartReplacerNameOf(*resource)), mProgram(SmartReplacerProgramOf(*resource)),
      mTemplate(resource), mEmbed(resource->IsEmbedded()) {
    // Entering the template under its own encoding makes CachedFontFor return the resource itself,
    // not a clone, when the normalizer arrives at that encoding in the same document. It also
    // makes NeedsReplacement answer false for texts that already use the encoding.
    if (GFEncoding* encoding = resource->GetEncoding())
        CacheFont(SmartReplacerDocOf(*resource), GSharedObject<GFEncoding>(encoding), resource);
}

GOVSmartFontReplacer::~GOVSmartFontReplacer() = default;

int32_t GOVSmartFontReplacer::GetCachedFontCount() const {
    int32_t count = 0;
    for (const DocumentFonts& document : mCache)
        count += int32_t(document.fonts.size());
    return count;
}

bool GOVSmartFontReplacer::Replace(GOTextBase& text, GString& message, int32_t) {
    // Set for the length of this call only, since the normalizer's callbacks receive codes and an
    // encoding but not the text. It is cleared below after a GException as well.
    mText = &text;
    mSuccess = false;
    mMessage = GString();
    try {
        // Must come before the codes are collected, so that the added spaces are re-encoded with
        // the rest.
        if (GOVFontReplacer::GetMode() == 1)
            SmartReplacerGapsToSpaces(text);
        GBuffer codes;
        text.GetAllCodes(codes);
        if (!TryTemplate(text, codes)) {
            GOFontResource* font = text.GetFontResource();
            GFEncoding* encoding = font ? font->GetEncoding() : nullptr;
            // The old encoding is needed to interpret the codes and the font program to encode
            // them anew. NormalizeBytes' own result is not used; success arrives through mSuccess.
            if (encoding == nullptr || mProgram.IsEmpty())
                SetOutcome(GOTextBase::kChangeFontNotEncodable);
            else
                NormalizeBytes(codes, GSharedObject<GEncoding>(encoding), mProgram, mEmbed, false);
        }
    } catch (const GException& e) {
        mSuccess = false;
        mMessage = e.GetMessageText();
    }
    mText = nullptr;
    message = mMessage;
    return mSuccess;
}

// Encodings are compared by identity and across all cached documents. A text without a font or
// encoding is reported as needing replacement, although Replace can then only answer that it is
// not encodable.
bool GOVSmartFontReplacer::NeedsReplacement(GOTextBase& text) {
    GOFontResource* font = text.GetFontResource();
    const GFEncoding* encoding = font ? font->GetEncoding() : nullptr;
    if (encoding == nullptr)
        return true;
    for (const DocumentFonts& document : mCache)
        for (const CachedFont& cached : document.fonts)
            if (cached.encoding.Get() == encoding)
                return false;
    return true;
}

// The quick way: the template is used as it stands, which requires a text font from the same
// document with the same writing mode. A false return is no final failure, as Replace goes on to
// the normalizer.
bool GOVSmartFontReplacer::TryTemplate(GOTextBase& text, const GBuffer&) {
    if (mTemplate.IsNull())
        return false;
    GOFontResource* font = text.GetFontResource();
    if (font == nullptr ||
        !SmartReplacerSameDoc(SmartReplacerDocOf(*mTemplate), SmartReplacerDocOf(*font)))
        return false;
    if (mTemplate->IsVertical() != font->IsVertical())
        return false;
    int32_t code = GOTextBase::kChangeFontOk;
    // The code of a refusal is dropped here, because the normalizer may still succeed and
    // otherwise sets its own message.
    if (!text.ChangeFont(mTemplate.Get(), !GetFirstOption(), GetSecondOption(), code))
        return false;
    SetOutcome(code);
    // Only modes 1 and 2 merge the entries on this path, whereas TryCandidate merges them in every
    // mode.
    if (GOVFontReplacer::GetMode() == 1 || GOVFontReplacer::GetMode() == 2) {
        GBuffer packed;
        text.GetAllCodes(packed);
        PackSmartReplacerCodes(text, packed);
    }
    mSuccess = true;
    return true;
}

bool GOVSmartFontReplacer::OnNormalized(const GBuffer& bytes, GSharedObject<GFEncoding> encoding,
                                        bool) {
    // Without a current text there is nothing to apply the encoding to, so calls outside Replace
    // are turned down.
    if (encoding.IsNull() || mText == nullptr)
        return false;
    return TryCandidate(bytes, encoding, SmartReplacerIsComposite(encoding.Get()));
}

void GOVSmartFontReplacer::OnFailed() {
    mSuccess = false;
    switch (GetFailureReason()) {
    case GFEncodingNormalizerPDF::kNoUnicode:
        SetOutcome(GOTextBase::kChangeFontNoUnicode);
        break;
    case GFEncodingNormalizerPDF::kNoEncoding:
        SetOutcome(GOTextBase::kChangeFontNotEncodable);
        break;
    // For other reasons the message stays, so that one set by a rejected candidate, such as a
    // changed width, still reaches the caller.
    default:
        break;
    }
}

// Checks one proposed encoding and applies it if it passes. The text itself is not touched until
// all checks are done, so a rejected candidate leaves it as it was; the font made for it stays in
// the cache.
bool GOVSmartFontReplacer::TryCandidate(const GBuffer& codes,
                                        const GSharedObject<GFEncoding>& encoding, bool composite) {
    GOTextBase& text = *mText;
    if (GetFirstOption()) {
        GTable<GShortString> split;
        GFGlyphIdIterator glyphs(split, codes, *encoding);
        while (glyphs.Next()) {
            // Glyph index 0 is the font's missing-glyph shape, so with the first option a single
            // such character rejects the candidate.
            if (glyphs.GetGlyphIndex() == 0) {
                SetOutcome(GOTextBase::kChangeFontMissingMetrics);
                return false;
            }
        }
        // Next also ends the loop on a failure, so running out of glyphs is not yet proof that all
        // of them were read.
        if (glyphs.HasFailed()) {
            SetOutcome(GOTextBase::kChangeFontMissingMetrics);
            return false;
        }
    }
    const GADoc doc = SmartReplacerTextDoc(text);
    GOFontResource* font = CachedFontFor(encoding, doc);

    // A composite encoding may have grown for these codes: the measuring copy is given it anew.
    GSharedObject<GOFontResource> measuring(font);
    // Working on a clone keeps the cached font, which other texts may already use, unchanged until
    // the width is accepted.
    if (composite) {
        GOCloneStrategyDeepRes strategy(doc, true);
        auto* copy = dynamic_cast<GOFontResource*>(strategy.CloneResource(font));
        if (copy != nullptr) {
            measuring = GSharedObject<GOFontResource>(copy);
            copy->SetEncoding(*encoding);
        }
    }
    GBuffer oldCodes;
    text.GetAllCodes(oldCodes);
    const double newAdvance = SmartReplacerAdvance(text, codes, measuring.Get(), doc);
    const double oldAdvance = SmartReplacerAdvance(text, oldCodes, text.GetFontResource(), doc);
    // Written as a negated comparison so that NaN counts as a change. Advances of 1000 and 1004
    // pass; 1000 and 1006 set the message, but reject the candidate only with the second option,
    // and otherwise the text is replaced and the message kept.
    if (!(std::fabs(newAdvance - oldAdvance) <= kSmartReplacerWidthTolerance)) {
        SetOutcome(GOTextBase::kChangeFontWidthChanged);
        if (GetSecondOption())
            return false;
    }

    // One encoding can serve fonts in several documents, so each cached font that shares it is
    // given the current state, not just the one used here. This comes before the text is switched
    // to the font.
    if (composite)
        for (DocumentFonts& document : mCache)
            for (CachedFont& cached : document.fonts)
                if (cached.encoding.Get() == encoding.Get())
                    cached.font->SetEncoding(*encoding);

    text.SetFontResource(font);
    PackSmartReplacerCodes(text, codes);
    mSuccess = true;
    return true;
}

// Returns the font for this encoding in this document, making and caching it on first use. The
// cache holds a reference, which keeps the returned plain pointer valid.
GOFontResource* GOVSmartFontReplacer::CachedFontFor(const GSharedObject<GFEncoding>& encoding,
                                                    const GADoc& doc) {
    for (DocumentFonts& document : mCache) {
        if (!SmartReplacerSameDoc(document.doc, doc))
            continue;
        for (CachedFont& cached : document.fonts)
            if (cached.encoding.Get() == encoding.Get())
                return cached.font.Get();
    }
    GSharedObject<GOFontResource> font;
    const bool compositeTemplate =
        !mTemplate.IsNull() && mTemplate->GetFontType() == kType0FontType;
    // A template is cloned only for an encoding of its own kind; a simple template cannot carry a
    // composite encoding or the reverse. In other cases, or when cloning yields no font, the
    // factory builds one from the encoding.
    if (!mTemplate.IsNull() && !mProgram.IsEmpty() &&
        SmartReplacerIsComposite(encoding.Get()) == compositeTemplate) {
        GOCloneStrategyDeepRes strategy(doc, true);
        auto* copy = dynamic_cast<GOFontResource*>(strategy.CloneResource(mTemplate.Get()));
        if (copy != nullptr) {
            font = GSharedObject<GOFontResource>(copy);
            // The clone starts out from the template, so it has to be given the encoding it was
            // made for.
            copy->SetEncoding(*encoding);
        }
    }
    if (font.IsNull()) {
        GOObjectFactory* factory = GOObjectFactory::Instance();
        GOFontResource* made =
            factory ? factory->CreateFontResourceForEncoding(mName, *encoding, doc, mEmbed ? 2 : 1)
                    : nullptr;
        if (made == nullptr)
            throw GOSimpleException(kCannotMakeFontResource);
        font = GSharedObject<GOFontResource>(made);
    }
    CacheFont(doc, encoding, font);
    return font.Get();
}

// Keeps one entry per document. Duplicates are not checked for, so callers look the encoding up
// first, as CachedFontFor does.
void GOVSmartFontReplacer::CacheFont(const GADoc& doc, const GSharedObject<GFEncoding>& encoding,
                                     const GSharedObject<GOFontResource>& font) {
    for (DocumentFonts& document : mCache) {
        if (SmartReplacerSameDoc(document.doc, doc)) {
            document.fonts.push_back({encoding, font});
            return;
        }
    }
    mCache.push_back({doc, {{encoding, font}}});
}

// Sets the message only. Success is recorded separately in mSuccess, which lets a replacement
// succeed and still carry a notice.
void GOVSmartFontReplacer::SetOutcome(int32_t code) {
    GOTextBase::GetChangeFontMessage(code, mMessage);
}
