/*
 * Converts text into one fixed encoding for each pair of writing mode and embedding flag.
 * Normalize gets that encoding from EncodingFor, which builds it on first request and answers from
 * mEncodings afterwards, and then lets the encoding convert the bytes. A refusal comes back as
 * false with a null outEncoding, and a GException caught on the way ends the same way.
 */
#include "fonts/management/GFEncodingNormalizerPDF_Single.h"

#include "core/encodings/GEncoding.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFEncodingSimple.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFParsedStreamManager.h"
#include "fonts/management/GFSimpleEncodingSetup.h"

GFEncodingNormalizerPDF_Single::GFEncodingNormalizerPDF_Single(const GFFont& font, bool composite,
                                                               GFParsedStreamManager* manager,
                                                               const GTable<GBuffer>* preferred)
    : GFEncodingNormalizerPDF_Base(font), mComposite(composite), mManager(manager),
      mPreferred(preferred), mEncodings(5) {}

GFEncodingNormalizerPDF_Single::~GFEncodingNormalizerPDF_Single() = default;

GSharedObject<GFEncoding> GFEncodingNormalizerPDF_Single::EncodingFor(GEncoding* source,
                                                                      bool embedded) {
    const int32_t mode = WritingModeOf(source);
    if (mode != 0 && !mComposite)
        return GSharedObject<GFEncoding>();
    // A mode of 1 gives key 3 with embedding and 2 without, so the two settings never share an
    // entry.
    const int32_t key = mode * 2 + (embedded ? 1 : 0);
    if (const GSharedObject<GFEncoding>* cached = mEncodings.Find(key))
        return *cached;
    const GFFont& font = GetFont();
    // The null entry goes in before the build. If the build throws, later requests find this null
    // and do not try again.
    mEncodings.Set(key, GSharedObject<GFEncoding>());
    GSharedObject<GFEncoding> made;
    if (mComposite) {
        // Only the composite branch needs the manager; simple encodings are built without one.
        if (!mManager)
            throw GFException(GFException::kNoData);
        static const GTable<GBuffer> kNoPreference;
        GSharedObject<GFEncodingComposite> encoding(new GFEncodingComposite);
        mManager->PrepareCompositeEncodingWithCandidates(
            font, embedded, GString(), mode, mPreferred ? *mPreferred : kNoPreference, *encoding);
        made = encoding.Get();
    } else {
        GSharedObject<GFEncodingSimple> encoding(new GFEncodingSimple);
        BuildSimpleEncodingForText(font, embedded, GString(), *encoding);
        made = encoding.Get();
    }
    mEncodings.Set(key, made);
    return made;
}

bool GFEncodingNormalizerPDF_Single::Normalize(const GBuffer& bytes, GEncoding* source,
                                               bool embedded, GBuffer& outBytes,
                                               GSharedObject<GFEncoding>& outEncoding,
                                               bool& changed, int32_t& reason) {
    changed = false;
    reason = 0;
    try {
        outEncoding = EncodingFor(source, embedded);
        // Any result but kEncodingOk is a refusal, so a text with unmapped codes fails too.
        if (outEncoding.IsNull() ||
            outEncoding->ConvertFrom(bytes, source, outBytes) != kEncodingOk) {
            outEncoding = GSharedObject<GFEncoding>();
            reason = UnicodeReason(bytes, source);
            return false;
        }
        return true;
    } catch (const GException&) {
        // The reason stays 0 here, unlike the refusal above.
        outEncoding = GSharedObject<GFEncoding>();
        return false;
    }
}
