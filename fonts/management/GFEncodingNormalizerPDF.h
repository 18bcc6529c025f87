#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/memory/GSmartPtr.h"
#include "core/text/GBuffer.h"
#include "fonts/management/GFFont.h"

#include <cstdint>

class GEncoding;
class GFEncoding;
class GFEncodingNormalizerPDF_Base;
class GFParsedStreamManager;
class GString;

// Re-encodes text for a target font program: finds an encoding already known to fit the font,
// or has the font's worker build or extend one, and hands bytes and encoding to the owner through
// OnNormalized. The owner accepts or rejects; a rejection (or an exception from the callback)
// undoes the worker's tentative change. A text that cannot be re-encoded reaches OnFailed, with
// the reason in GetFailureReason.
class GFEncodingNormalizerPDF {
public:
    enum Mode : int32_t { kEitherKind = 0, kSimpleOnly = 1, kCompositeOnly = 2 };
    enum Reason : int32_t { kNoReason = 0, kNoUnicode = 1, kNoEncoding = 2 };

    // The manager (borrowed) finds the CMaps and sets the new encodings up. Only modes 0, 1 and
    // 2 are valid.
    GFEncodingNormalizerPDF(int32_t mode, GFParsedStreamManager* manager);
    GFEncodingNormalizerPDF(const GFEncodingNormalizerPDF&) = delete;
    GFEncodingNormalizerPDF& operator=(const GFEncodingNormalizerPDF&) = delete;
    virtual ~GFEncodingNormalizerPDF();

    // The encoding is the owner's from now on. The base lets it go and rejects.
    virtual bool OnNormalized(const GBuffer& bytes, GSharedObject<GFEncoding> encoding,
                              bool changed);
    virtual void OnFailed();
    // Forgets every remembered encoding and every worker, and the failure reason.
    virtual void Reset();

    void Normalize(const GString& text, const GFFont& font, bool embedded);
    // With skipRegistration the source encoding is not remembered for reuse.
    void NormalizeBytes(const GBuffer& bytes, GSharedObject<GEncoding> encoding, const GFFont& font,
                        bool embedded, bool skipRegistration);

    int32_t GetMode() const { return mMode; }
    int32_t GetTrueTypeMode() const { return mTrueTypeMode; }
    int32_t GetFailureReason() const { return mFailureReason; }
    bool GetReuseBuiltIn() const { return mReuseBuiltIn != 0; }
    void SetReuseBuiltIn(bool reuse) { mReuseBuiltIn = reuse ? 1 : 0; }
    // CMap name stems for new composite encodings; the default list while empty.
    GTable<GBuffer>& GetPreferredCMaps() { return mPreferredCMaps; }
    // The worker serving the font, made on first use; null only for an empty handle.
    GFEncodingNormalizerPDF_Base* GetNormalizer(const GFFont& font);
    bool HasNormalizer(const GFFont& font) const {
        return !font.IsEmpty() && mNormalizers.Find(FontKey{font}) != nullptr;
    }
    // The encodings remembered for the font for embedded (kind 1) or unembedded (kind 0) use,
    // in the order they were remembered; empty when there are none.
    GTable<GSharedObject<GFEncoding>> GetReusable(const GFFont& font, int32_t kind) const;

    // Whether an existing encoding could serve its font unembedded and embedded.
    void Classify(GEncoding* encoding, bool& unembedded, bool& embedded) const;

private:
    struct ReuseKey {
        GFParsedStream font;
        uint8_t kind;
        bool operator==(const ReuseKey& other) const {
            return font == other.font && kind == other.kind;
        }
        uint32_t Hash() const;
    };
    struct FontKey {
        GFParsedStream font;
        bool operator==(const FontKey& other) const { return font == other.font; }
        uint32_t Hash() const;
    };
    using EncodingList = GTable<GSharedObject<GFEncoding>>;

    void Remember(GEncoding* encoding);
    // The remembered encodings of the font for the kind, or null; the last answer is kept, as
    // runs come font after font.
    const EncodingList* ReusableList(const GFFont& font, uint8_t kind);
    void ForgetReusableList() { mLastReuseValid = false; }
    GFEncodingNormalizerPDF_Base* MakeNormalizer(const GFFont& font);

    int32_t mMode;
    int32_t mTrueTypeMode;
    uint8_t mReuseBuiltIn;
    GFParsedStreamManager* mManager;
    GDict<ReuseKey, EncodingList> mReuse;
    GTable<GBuffer> mPreferredCMaps;
    GDict<FontKey, GSmartPtr<GFEncodingNormalizerPDF_Base>> mNormalizers;
    int32_t mFailureReason;
    // The last encoding found in both lists of its font: remembering it again changes nothing.
    // The lists hold it, so the pointer cannot stand for another object until Reset.
    const GEncoding* mListedInBoth;
    GFEncoding* mListedInBothFont;
    // The last answer of ReusableList. The lists hold their fonts, so a font with a list keeps
    // its address; any change of the lists drops the answer.
    bool mLastReuseValid = false;
    const void* mLastReuseFont = nullptr;
    uint8_t mLastReuseKind = 0;
    const EncodingList* mLastReuseList = nullptr;
};
