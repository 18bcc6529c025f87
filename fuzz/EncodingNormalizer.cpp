// Re-encodes text from the input for a target font: the input picks the target (DejaVu Sans or
// the first Noto Sans CJK face), the mode, the embedding and the source encoding, which is a
// simple encoding with Differences from the input or a composite encoding over a CMap program
// from the input; the rest is the text. The text goes through the normalizer as it is and again
// as UTF-16, and the owner accepts or rejects at the input's choice. Nothing may crash, hang or
// leak, and every accepted result of a text that says all its characters in Unicode must say them
// all again through its new encoding.
//
// Layout: byte 0 flags (bit 0 composite source, bit 1 Noto, bit 2 embedded, bits 3-4 mode,
// bits 5-6 base encoding of a simple source, bit 7 the source has the target as its font), byte 1
// the accept pattern; then for a simple source a count of differences and per difference a code,
// a name length and the name; for a composite source a two-byte length and the CMap program. The
// remaining bytes are the text.
#include "core/encodings/GEncoding.h"
#include "core/encodings/GUnicodeEncoding.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/management/GFCMapCID.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFEncodingNormalizerPDF.h"
#include "fonts/management/GFEncodingSimple.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFFontLayer.h"
#include "fonts/management/GFParsedStream.h"
#include "fonts/management/GFParsedStreamImp.h"
#include "fonts/management/GFParsedStreamManager.h"
#include "fuzz/FuzzSupport.h"

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kNoto = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kCMapFolder = "/usr/share/poppler/cMap/";
constexpr const char* kCollections[] = {
    "", "Adobe-Japan1/", "Adobe-GB1/", "Adobe-CNS1/", "Adobe-Korea1/", "Adobe-KR/"};
constexpr int32_t kMaxText = 512;
constexpr int32_t kMaxName = 40;
constexpr int32_t kMaxDifferences = 32;

bool IsFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

GFFont OpenFace(const char* path) {
    if (!IsFile(path))
        return GFFont();
    const GSharedObject<GFFontImp> face = GFGetFontLoader().OpenFontFromFile(GPathName(path), 0);
    return face.IsNull() ? GFFont() : GFFont(face.Get());
}

// Finds the published CMaps by name, each read once.
class PublishedCMaps : public GFParsedStreamManager {
public:
    bool Find(const GBuffer& name, const GName& type, GFParsedStream& out, int32_t) override {
        const std::string wanted = GBuffer::ToStdString(name);
        if (wanted.empty() || wanted.find('/') != std::string::npos)
            return false;
        auto known = mFound.find(wanted);
        if (known == mFound.end()) {
            GFParsedStream found;
            for (const char* collection : kCollections) {
                const std::string path = std::string(kCMapFolder) + collection + wanted;
                if (IsFile(path)) {
                    found = GFParsedStream(GPathName(path.c_str()));
                    break;
                }
            }
            known = mFound.emplace(wanted, found).first;
        }
        if (known->second.IsEmpty() || !known->second.GetParsedStreamImp()->IsKindOf(type))
            return false;
        out = known->second;
        return true;
    }

private:
    std::map<std::string, GFParsedStream> mFound;
};

struct Reader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;

    int Byte() { return at < size ? data[at++] : 0; }
    GBuffer Take(size_t n) {
        n = n < size - at ? n : size - at;
        const GBuffer bytes(data + at, static_cast<int32_t>(n));
        at += n;
        return bytes;
    }
};

// Accepts or rejects by the bits of the pattern in turn, and checks what it accepts.
class Owner : public GFEncodingNormalizerPDF {
public:
    Owner(int32_t mode, GFParsedStreamManager* manager, int pattern)
        : GFEncodingNormalizerPDF(mode, manager), mPattern(pattern) {}

    bool OnNormalized(const GBuffer& bytes, GSharedObject<GFEncoding> encoding,
                      bool /*changed*/) override {
        Check(!encoding.IsNull());
        const bool accept = ((mPattern >> (mCalls++ % 8)) & 1) != 0;
        if (!accept)
            return false;
        GTable<GShortString> codes;
        Check(encoding->SplitCodes(bytes, codes));
        // A text that says all its characters in Unicode says them all again once re-encoded.
        if (sourceSaysAll) {
            GBuffer back;
            Check(encoding->ToUnicode(bytes, GUnicodeEncodingGet(), back) == kEncodingOk);
        }
        return true;
    }
    void OnFailed() override {
        const int32_t reason = GetFailureReason();
        Check(reason >= 0 && reason <= 2);
    }

    bool sourceSaysAll = false;

private:
    int mPattern;
    int mCalls = 0;
};

GSharedObject<GEncoding> SimpleSource(Reader& in, int flags, const GFFont& target) {
    static const char* const kBases[] = {"WinAnsiEncoding", "StandardEncoding", "BuiltInEncoding",
                                         "MacRomanEncoding"};
    GSharedObject<GFEncodingSimple> encoding(new GFEncodingSimple);
    encoding->SetBaseEncodingName(GBuffer(kBases[(flags >> 5) & 3]));
    const int count = in.Byte() % (kMaxDifferences + 1);
    for (int i = 0; i < count; ++i) {
        const int code = in.Byte();
        const GBuffer name = in.Take(static_cast<size_t>(in.Byte() % (kMaxName + 1)));
        encoding->SetDifference(static_cast<uint8_t>(code), name);
    }
    if (flags & 0x80)
        encoding->SetFont(target);
    return GSharedObject<GEncoding>(encoding.Get());
}

GSharedObject<GEncoding> CompositeSource(Reader& in, int flags, const GFFont& target,
                                         GFParsedStreamManager& manager) {
    const size_t length = static_cast<size_t>(in.Byte()) << 8 | static_cast<size_t>(in.Byte());
    const GBuffer program = in.Take(length);
    GFParsedStream stream;
    try {
        GMemoryInStream input(program);
        stream = GFParsedStream(input);
    } catch (const GException&) {
        return GSharedObject<GEncoding>();
    }
    if (stream.IsEmpty() || !stream.IsCMap())
        return GSharedObject<GEncoding>();
    GSharedObject<GFEncodingComposite> encoding(new GFEncodingComposite);
    try {
        const GFCMapCID cmap(stream);
        manager.SetupCompositeEncoding((flags & 0x80) ? target : GFFont(), false, cmap, *encoding);
    } catch (const GException&) {
        return GSharedObject<GEncoding>();
    }
    return GSharedObject<GEncoding>(encoding.Get());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = [] {
        UseOwnScratchFolder();
        Check(InitializeFontLayer());
        return true;
    }();
    (void)started;
    static const GFFont dejaVu = OpenFace(kDejaVu);
    static const GFFont noto = OpenFace(kNoto);
    static PublishedCMaps manager;

    Reader in{data, size};
    const int flags = in.Byte();
    const int pattern = in.Byte();
    const GFFont& target = (flags & 2) ? noto : dejaVu;
    if (target.IsEmpty())
        return 0;
    const GSharedObject<GEncoding> source =
        (flags & 1) ? CompositeSource(in, flags, target, manager) : SimpleSource(in, flags, target);
    if (source.IsNull())
        return 0;
    const GBuffer text = in.Take(kMaxText);
    const bool embedded = (flags & 4) != 0;
    Owner owner((flags >> 3) & 3, &manager, pattern);
    try {
        GBuffer utf16;
        owner.sourceSaysAll = source->ToUnicode(text, GUnicodeEncodingGet(), utf16) == kEncodingOk;
        owner.NormalizeBytes(text, source, target, embedded, false);
        if (owner.sourceSaysAll) {
            owner.NormalizeBytes(utf16, GSharedObject<GEncoding>(GUnicodeEncodingGet()), target,
                                 embedded, false);
            owner.NormalizeBytes(utf16, GSharedObject<GEncoding>(GUnicodeEncodingGet()), target,
                                 !embedded, false);
        }
        owner.NormalizeBytes(text, source, target, embedded, true);
    } catch (const GException&) {
        // The kind tests of a font may raise; the owner sees nothing then.
    }
    return 0;
}
