/*
 * Turns ink names into text elements and puts them on a page. MakeSeparationLabel decodes the name
 * and calls RunTextCreator, which lends the creator an output list and starts the normaliser;
 * OnNormalized fills that list and OnFailed clears the success flag. Font resources are cached in
 * the creator, so one creator should serve all labels that are to share them. Exceptions thrown on
 * the way become a plain false in RunTextCreator.
 */
#include "visitors/marks/GOVTextCreator.h"

#include "core/encodings/GEncoding.h"
#include "core/encodings/GPlatformEncoding.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fonts/management/GFEncoding.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFKinds.h"
#include "fonts/management/GFParsedStream.h"
#include "fonts/management/GFParsedStreamManager.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOText.h"

#include <cstdint>
#include <utility>

namespace {

const int32_t kTextCreatorNoFontResource = 2450;
// Embedding for use: what a label font must allow.
const int32_t kTextCreatorUseKind = 1;

GFParsedStreamManager* TextCreatorManager() {
    GOObjectFactory* factory = GOObjectFactory::Instance();
    return factory != nullptr ? factory->GetParsedStreamManager() : nullptr;
}

} // namespace

uint32_t GOVTextCreator::EncodingKey::Hash() const {
    // The low four bits of an address vary little because of alignment, so they are dropped.
    // Widening to 64 bits keeps the shift by 32 defined where pointers have only 32 bits.
    const auto bits = reinterpret_cast<uintptr_t>(encoding);
    return uint32_t(bits >> 4) ^ uint32_t(uint64_t(bits) >> 32);
}

GOVTextCreator::GOVTextCreator(GODocument* document)
    : GFEncodingNormalizerPDF(kEitherKind, TextCreatorManager()), mDocument(document), mFonts(5) {}

GOVTextCreator::~GOVTextCreator() = default;

bool GOVTextCreator::OnNormalized(const GBuffer& bytes, GSharedObject<GFEncoding> encoding,
                                  bool changed) {
    mSuccess = true;
    if (encoding.IsNull())
        throw GOSimpleException(kTextCreatorNoFontResource);
    GOFontResource* font = GetFontResource(*encoding);
    // The normaliser grew the encoding for this text: the resource must cover the new codes.
    if (changed)
        font->SetEncoding(*encoding);
    const GString text(bytes, encoding.Get(), true);
    auto made = std::make_unique<GOText>(text, font);
    // Without an output list the new element is simply destroyed at the end of the call.
    if (mOutput != nullptr)
        mOutput->push_back(std::move(made));
    return mSuccess;
}

void GOVTextCreator::OnFailed() {
    mSuccess = false;
}

GOFontResource* GOVTextCreator::GetFontResource(GFEncoding& encoding) {
    if (CachedFont* cached = mFonts.Find(EncodingKey{&encoding}))
        return cached->font.Get();
    GBuffer postScriptName;
    encoding.GetFont().GetPostScriptName(postScriptName);
    GOObjectFactory* factory = GOObjectFactory::Instance();
    if (factory == nullptr || mDocument == nullptr)
        throw GOSimpleException(kTextCreatorNoFontResource);
    const GString name(postScriptName, GUtf8EncodingGet(), false);
    GOFontResource* made =
        factory->CreateFontResourceForEncoding(name, encoding, mDocument->GetPDFDoc(), 2);
    if (made == nullptr)
        throw GOSimpleException(kTextCreatorNoFontResource);
    // The entry holds the encoding as well as the font: the key is a bare address, and while the
    // reference lasts no other encoding can take that address. The pointer returned is borrowed
    // from this cache.
    CachedFont entry{GSharedObject<GFEncoding>(&encoding), GSharedObject<GOFontResource>(made)};
    mFonts.Set(EncodingKey{&encoding}, entry);
    return made;
}

bool LoadFontByName(const GString& name, GFFont& font) {
    GBuffer bytes;
    name.EncodeInto(bytes, GUtf8EncodingGet());
    GFParsedStreamManager* manager = TextCreatorManager();
    GFParsedStream found;
    try {
        // The order of the tests matters: the manager is checked before it is used, and the result
        // is examined only after a successful find. On this exit the caller's font is left as it
        // was.
        if (manager == nullptr || bytes.Length() == 0 ||
            !manager->Find(bytes, GFKinds::Font(), found, 1) || found.IsEmpty() || !found.IsFont())
            return true;
        font = GFFont(found);
        // Negated because true means unusable. The font has already been assigned here, so a
        // refused font is still handed to the caller.
        return !font.IsUseAllowed(kTextCreatorUseKind);
    } catch (const GException&) {
        // A font file that cannot be read is no usable font.
        font = GFFont();
        return true;
    }
}

bool RunTextCreator(GOVTextCreator& creator, const GString& text, const GFFont& font,
                    GOVTextCreator::TextList& out) {
    // The creator only borrows the caller's list. GException is caught below so that the pointer
    // is cleared again before the list can go out of scope.
    creator.SetOutput(&out);
    creator.SetSuccess(true);
    try {
        creator.Normalize(text, font, true);
    } catch (const GException&) {
        creator.SetSuccess(false);
    }
    creator.SetOutput(nullptr);
    return creator.GetSuccess();
}

void MakeSeparationLabel(GOVTextCreator& creator, GOPage& page, const GBuffer& name,
                         const GFFont& font, double size, bool coloured, const GOColorSpec& color,
                         std::vector<GOElement*>& out, int32_t& status) {
    GString text;
    GTable<GEncoding*> candidates;
    // UTF-8 is offered before the system code page. If neither fits, the second call passes no
    // candidates and leaves the choice to DetectAndDecode.
    candidates.Append(GUtf8EncodingGet());
    if (GPlatformEncoding* ansi = GetSystemAnsiEncoding())
        candidates.Append(ansi);
    if (!GBuffer::DetectAndDecode(name, text, candidates))
        GBuffer::DetectAndDecode(name, text, GTable<GEncoding*>());
    // Owns the elements until they are moved to the page, so both early returns discard them. The
    // status is only ever raised to 1, never reset, which lets one variable collect failures over
    // many labels.
    GOVTextCreator::TextList made;
    if (!RunTextCreator(creator, text, font, made)) {
        status = 1;
        return;
    }
    GOContent* content = page.GetContent();
    if (content == nullptr) {
        status = 1;
        return;
    }
    for (std::unique_ptr<GOText>& label : made) {
        label->SetFontSize(size);
        if (coloured)
            label->SetFillColor(color);
        // With overprint on, the label does not knock out other inks beneath it; mode 1 extends
        // this to DeviceCMYK components that are 0.
        label->SetFillOverprint(true);
        label->SetOverprintMode(true);
        // The raw pointer must be taken before the move empties label. The page content owns the
        // element afterwards, and out merely refers to it.
        out.push_back(label.get());
        content->Append(std::move(label));
    }
}
