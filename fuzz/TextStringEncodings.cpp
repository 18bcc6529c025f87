// Takes the input as one string's bytes behind a control byte and sends it through the
// classification and re-encoding of text strings: directly for both targets and both kinds,
// and inside a new document (as the catalog's /Lang, an embedded file's /UF and a string below
// /Encrypt) through the check, the collecting walk and the replacement pass. Whatever the bytes,
// a replacement has the target's form, keeps the text when the target can hold it, is not
// counted again, and the string below /Encrypt is never touched.
#include "core/encodings/GEncoding.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "fuzz/FuzzSupport.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADeepProcessingStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocParams.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAPartialProcessingStrategy.h"
#include "pdf/objects/GAString.h"
#include "visitors/document/GAVReplaceObjects.h"
#include "visitors/structure/GAVCheckTextStringEncoding.h"
#include "visitors/structure/GAVGenerateReencodedTextStrings.h"
#include "visitors/structure/GAVTextStringPathTracker.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr size_t kMaxStringBytes = 1 << 16;

// Whether the text survives encoding into the target's Unicode form. Text holding U+0000 is left
// out (the reader of marked UTF-8 strings does not take it back as UTF-8), and so is text holding
// U+001B, which in Unicode text strings opens and closes a language escape that readers drop.
bool TargetHoldsText(const GString& text, int32_t mode) {
    GBuffer scratch;
    if (text.EncodeInto(scratch, GUtf8EncodingGet()) != kEncodingOk || scratch.FindByte(0) >= 0 ||
        scratch.FindByte(0x1B) >= 0)
        return false;
    return mode == 1 || text.EncodeInto(scratch, GUnicodeEncodingGet()) == kEncodingOk;
}

void CheckDirect(const GBuffer& bytes, int32_t mode) {
    GString text;
    GAString::DecodeText(bytes, text);
    for (GAVTextStringPathTracker::Kind kind :
         {GAVTextStringPathTracker::kUnicodeRequired, GAVTextStringPathTracker::kTextString}) {
        const bool strict = kind == GAVTextStringPathTracker::kUnicodeRequired;
        GBuffer out;
        if (!GAVTextStringPathTracker::Reencode(bytes, mode, kind, out))
            continue;
        Check(!GAVTextStringPathTracker::NeedsReencoding(out, mode, strict));
        if (TargetHoldsText(text, mode)) {
            GString back;
            GAString::DecodeText(out, back);
            Check(back == text);
        }
    }
}

GADict NewDict(const GADoc& doc) {
    return GADict(doc, GAObjectImp::kCreateDirect);
}

void CheckInDocument(const GBuffer& bytes, int32_t setting) {
    GADoc doc;
    doc.CreateNew();
    try {
        doc.GetParams().mStringEncoding = setting;
        const GADict root = doc.GetRoot();
        const GADict spec = NewDict(doc);
        spec.Put(GName("Type"), GAName(doc, GBuffer("Filespec"), GAObjectImp::kCreateDirect));
        spec.Put(GName("UF"), GAString(doc, bytes, GAObjectImp::kCreateDirect));
        const GAArray names(doc, GAObjectImp::kCreateDirect);
        names.Append(GAString(doc, GBuffer("a"), GAObjectImp::kCreateDirect));
        names.Append(spec);
        const GADict files = NewDict(doc);
        files.Put(GName("Names"), names);
        const GADict tree = NewDict(doc);
        tree.Put(GName("EmbeddedFiles"), files);
        root.Put(GName("Names"), tree);
        root.Put(GName("Lang"), GAString(doc, bytes, GAObjectImp::kCreateDirect));
        const GADict encrypt = NewDict(doc);
        encrypt.Put(GName("O"), GAString(doc, bytes, GAObjectImp::kCreateDirect));
        const GADict extra = NewDict(doc);
        extra.Put(GName("Encrypt"), encrypt);
        root.Put(GName("Extra"), extra);

        int32_t before = 0;
        {
            GADeepProcessingStrategy strategy;
            GAVCheckTextStringEncoding check(doc, false, setting);
            root.Process(check, strategy);
            before = check.GetCount();
        }
        GAPartialProcessingStrategy collect(false, false);
        GAVGenerateReencodedTextStrings generate(doc, false);
        root.Process(generate, collect);
        Check(generate.GetTracker().GetDepth() == 1);
        const GAVReplacementMap& map = generate.GetReplacements();
        Check(map.GetCount() <= before);
        if (!map.IsEmpty()) {
            GAPartialProcessingStrategy replace(false, false);
            GAVReplaceObjects put(map);
            root.Process(put, replace);
        }
        Check(GAString(encrypt.Get(GName("O"))).GetBytes() == bytes);
        GADeepProcessingStrategy again;
        GAVCheckTextStringEncoding recheck(doc, false, setting);
        root.Process(recheck, again);
        Check(recheck.GetCount() == before - map.GetCount());
    } catch (const GException&) {
        // The object layer's refusals are answers too.
    }
    doc.Close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = GAInitializePDFLayer();
    Check(started);
    if (size == 0 || size - 1 > kMaxStringBytes)
        return 0;
    const int32_t setting = data[0] % 3;
    const GBuffer bytes(reinterpret_cast<const char*>(data + 1), int32_t(size - 1));
    for (int32_t mode : {0, 1}) {
        for (bool strict : {true, false})
            (void)GAVTextStringPathTracker::NeedsReencoding(bytes, mode, strict);
        CheckDirect(bytes, mode);
    }
    CheckInDocument(bytes, setting);
    return 0;
}
