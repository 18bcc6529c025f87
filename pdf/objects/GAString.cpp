#include "pdf/objects/GAString.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAObjectFactory.h"
#include "pdf/objects/GAStringImp.h"

#include <cstdint>

namespace {

GTable<GEncoding*>& Candidates() {
    static GTable<GEncoding*> candidates;
    return candidates;
}

} // namespace

GAString::GAString(const GAObject& object) : GAObject(object, Checked{}) {
    if (!object->AsString())
        throw GAExWrongObjectType();
}

GAString::GAString(const GADoc& doc, const GBuffer& bytes, uint32_t creationKind)
    : GAObject(doc.GetObjectFactory()->CreateString(bytes, creationKind)->AsObject()) {}

GAString::GAString(const GADoc& doc, const GString& text, uint32_t creationKind)
    : GAObject(doc.GetObjectFactory()->CreateTextString(text, creationKind)->AsObject()) {}

GBuffer GAString::GetBytes() const {
    GBuffer out;
    GetBytes(out);
    return out;
}

void GAString::GetBytes(GBuffer& out) const {
    mImp->AsString()->GetBytes(out);
}

GString GAString::GetText() const {
    GString out;
    GetText(out);
    return out;
}

void GAString::GetText(GString& out) const {
    GBuffer bytes;
    GetBytes(bytes);
    DecodeText(bytes, out);
}

void GAString::SetWriteAsHex(bool hex) const {
    mImp->AsString()->SetWriteAsHex(hex);
}

bool GAString::IsWriteAsHex() const {
    return mImp->AsString()->IsWriteAsHex();
}

void GAString::EncodeText(const GString& text, int32_t stringEncoding, GBuffer& out) {
    // Plain bytes are kept only when they read back as the same text: PDFDocEncoding bytes that
    // begin like a byte-order mark, or ASCII control codes that PDFDocEncoding maps to accents,
    // take the marked Unicode form instead.
    const auto readsBack = [&text](const GBuffer& bytes) {
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.Data());
        const int32_t n = bytes.Length();
        if (n >= 2 &&
            ((data[0] == 0xFE && data[1] == 0xFF) || (data[0] == 0xFF && data[1] == 0xFE)))
            return false;
        if (n >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF)
            return false;
        GString back;
        DecodeText(bytes, back);
        return back == text;
    };
    if (stringEncoding == 1) {
        if (text.EncodeInto(out, GAsciiEncodingGet()) == 1 && readsBack(out))
            return;
        out = GBuffer("\xEF\xBB\xBF", 3);
        out += text.Encode(GUtf8EncodingGet());
        return;
    }
    if (text.EncodeInto(out, GPDFDocEncodingGet()) == 1 && readsBack(out))
        return;
    GBuffer units = text.Encode(GUnicodeEncodingGet());
    // Machine order to big-endian, as PDF text strings have it.
    const uint16_t probe = 1;
    if (*reinterpret_cast<const uint8_t*>(&probe) == 1)
        units.SwapBytes16();
    out = GBuffer("\xFE\xFF", 2);
    // A reader drops the first language mark, from one escape (U+001B) to the next, of UTF-16
    // text: a text holding escapes of its own gets an empty mark in front to be dropped instead.
    const auto* unit = reinterpret_cast<const uint8_t*>(units.Data());
    for (int32_t i = 0; i + 1 < units.Length(); i += 2) {
        if (unit[i] == 0 && unit[i + 1] == 0x1B) {
            out += GBuffer("\x00\x1B\x00\x1B", 4);
            break;
        }
    }
    out += units;
}

void GAString::DecodeText(const GBuffer& bytes, GString& out) {
    if (GBuffer::DetectAndDecode(bytes, out, Candidates()))
        return;
    out.Assign(bytes, GPDFDocEncodingGet(), true);
}

void GAString::SetCandidateEncodings(const GTable<GEncoding*>& encodings) {
    Candidates() = encodings;
}

void GAString::ClearCandidateEncodings() {
    Candidates().RemoveAll();
}
