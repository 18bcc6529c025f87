/*
 * Reads grabbed text objects glyph by glyph, joins what they read as into one text and notes where
 * runs of digits stand, both in that text and in the segment codes of their object. The
 * constructor does this once, and the later steps rely on the positions it found. To make a
 * numbered copy, the objects are cloned, the number is turned into font codes and the codes
 * replace the run in the one clone that holds it. Storing writes only the objects; loading passes
 * them through the constructor, which finds the text and the runs again.
 */
#include "visitors/editing/GOVGrabbedTextInfo.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "fonts/management/GFEncoding.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOObjectRepository.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextIterator.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <string>
#include <utility>

namespace {
namespace grabbedtextinfo {

// One glyph of a grabbed text: where its code stands and what it reads as.
struct Glyph {
    int32_t segment = 0;
    int32_t offset = 0;
    int32_t length = 0;
    GBuffer code;
    std::string unicode;
};

// Glyphs come in the iterator's order, each with its byte position in its segment, so that a run
// found here can later be cut out of the segment codes.
std::vector<Glyph> GlyphsOf(const GOText& text) {
    std::vector<Glyph> glyphs;
    GOTextIterator it = text.CreateTextIterator();
    while (it.Next()) {
        Glyph glyph;
        glyph.segment = it.GetSegmentIndex();
        glyph.offset = it.GetCodeOffset();
        it.GetCode(glyph.code);
        glyph.length = glyph.code.Length();
        GString unicode;
        // A glyph without a Unicode reading stays in the list with an empty string, because its
        // code still takes up bytes in the segment.
        if (it.GetUnicode(unicode))
            glyph.unicode = GString::ToStdString(unicode, GUtf8EncodingGet());
        glyphs.push_back(std::move(glyph));
    }
    return glyphs;
}

// Only ASCII digits count: a glyph that reads as one or more of them and nothing else.
bool IsDigitGlyph(const Glyph& glyph) {
    // Without this test a glyph that reads as nothing would pass the loop below and count as a
    // digit.
    if (glyph.unicode.empty())
        return false;
    for (const char c : glyph.unicode)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The UTF-16 length of well-formed UTF-8: one unit per character, two above the BMP.
int32_t Utf16Length(const std::string& utf8) {
    int32_t units = 0;
    // Continuation bytes (10xxxxxx) are skipped and the lead byte decides. C3 A9 is one character
    // and gives 1; F0 9F 98 80 lies above the BMP and gives 2.
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) == 0x80)
            continue;
        units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

// The code the grabbed objects of the font use for the digit; empty when none does.
GBuffer GrabbedDigitCode(const GOVGrabbedTextInfo::Objects& objects, const GOFontResource* font,
                         char digit) {
    // Fonts are compared by address, so a code counts only if it was grabbed with this very font
    // resource. The glyph must read as exactly the one digit: a glyph that reads as "12" can be
    // part of a run but gives no code for "1" or "2".
    for (const std::unique_ptr<GOContentObject>& object : objects) {
        const auto* text = dynamic_cast<const GOText*>(object.get());
        if (text == nullptr || text->GetFontResource() != font)
            continue;
        for (const Glyph& glyph : GlyphsOf(*text))
            if (glyph.unicode.size() == 1 && glyph.unicode[0] == digit && glyph.length > 0)
                return glyph.code;
    }
    return GBuffer();
}

// Codes are looked up one character at a time. For 305 the codes for 3, 0 and 5 are joined in that
// order, each from the grabbed glyphs first and from the font's encoding only if that search comes
// back empty. A minus sign goes through the same two steps.
GBuffer EncodeNumber(const GOVGrabbedTextInfo::Objects& objects, GOFontResource* font,
                     int64_t number) {
    const std::string digits = std::to_string(number);
    GBuffer codes;
    for (const char digit : digits) {
        GBuffer code = GrabbedDigitCode(objects, font, digit);
        if (code.IsEmpty() && font != nullptr) {
            if (GFEncoding* encoding = font->GetEncoding()) {
                const char one[2] = {digit, 0};
                GBuffer encoded;
                if (GString(one).EncodeInto(encoded, encoding) == 1)
                    code = encoded;
            }
        }
        codes += code;
    }
    return codes;
}

// The run's glyphs give way to the codes: the first segment of the run keeps what stands before
// the run and takes the codes, the last keeps what follows; the segments between go, with the
// spacing inside the run.
void ReplaceRun(GOText& text, const GOVGrabbedTextInfo::NumberRun& run, const GBuffer& codes) {
    // The checks on segments and offsets come before the first change, so a run that doesn't fit
    // the object leaves it untouched.
    const int32_t count = text.GetSegmentCount();
    if (run.firstSegment < 0 || run.lastSegment < run.firstSegment || run.lastSegment >= count)
        return;
    GBuffer first;
    text.CopySegmentCodes(run.firstSegment, first);
    GBuffer last;
    text.CopySegmentCodes(run.lastSegment, last);
    if (run.firstOffset < 0 || run.firstOffset > first.Length() || run.endOffset < 0 ||
        run.endOffset > last.Length())
        return;
    // What follows the run is copied before anything is written. With one-byte codes, "7 of 12"
    // and the run from 0 to 1, the rest is " of 12", and the codes for 15 give "15 of 12".
    GBuffer rest(last.Data() + run.endOffset, last.Length() - run.endOffset);
    GBuffer head(first.Data(), run.firstOffset);
    head += codes;
    if (run.lastSegment == run.firstSegment) {
        head += rest;
        text.SetSegmentCodes(run.firstSegment, head);
    } else {
        text.SetSegmentCodes(run.firstSegment, head);
        text.SetSegmentCodes(run.lastSegment, rest);
        // The displacement is cleared while the last segment still has its old index; the removals
        // below shift it down. They go from the back, so the indexes still to be removed stay
        // valid.
        text.SetDisplacement(run.lastSegment, 0);
        for (int32_t segment = run.lastSegment - 1; segment > run.firstSegment; --segment)
            text.RemoveSegment(segment);
    }
    text.ClearCaches();
    text.Changed();
}

} // namespace grabbedtextinfo
} // namespace

namespace gti = grabbedtextinfo;

GOVGrabbedTextInfo::GOVGrabbedTextInfo(Objects objects, const GMatrix& fileMatrix,
                                       const GMatrix& objectMatrix)
    : mObjects(std::move(objects)), mFileMatrix(fileMatrix), mObjectMatrix(objectMatrix) {
    // Must follow the move into mObjects, since the search reads the member and run.object is an
    // index into it.
    FindNumberRuns();
}

// Defined here because the header only forward-declares GOContentObject, and destroying the
// unique_ptr elements needs the complete type.
GOVGrabbedTextInfo::~GOVGrabbedTextInfo() = default;

void GOVGrabbedTextInfo::FindNumberRuns() {
    std::string text;
    int32_t units = 0;
    bool firstLine = true;
    // For a single object "page 7 of 12", the runs are start 5, length 1 and start 10, length 2. A
    // second text object would begin at unit 13, after the line break at 12. The index also counts
    // entries that are no text, so that it matches mObjects when copies are made.
    for (size_t index = 0; index < mObjects.size(); ++index) {
        const auto* object = dynamic_cast<const GOText*>(mObjects[index].get());
        if (object == nullptr)
            continue;
        if (!firstLine) {
            text += '\n';
            ++units;
        }
        firstLine = false;
        const std::vector<gti::Glyph> glyphs = gti::GlyphsOf(*object);
        NumberRun run;
        bool inRun = false;
        for (const gti::Glyph& glyph : glyphs) {
            const int32_t length = gti::Utf16Length(glyph.unicode);
            if (gti::IsDigitGlyph(glyph)) {
                if (!inRun) {
                    run = NumberRun();
                    run.start = units;
                    run.object = int32_t(index);
                    run.firstSegment = glyph.segment;
                    run.firstOffset = glyph.offset;
                    inRun = true;
                }
                run.length += length;
                run.lastSegment = glyph.segment;
                // The end moves only with a digit glyph, so a glyph without a reading is replaced
                // when it stands between two digits and kept when it follows the last one.
                run.endOffset = glyph.offset + glyph.length;
            } else if (inRun && length > 0) {
                mRuns.push_back(run);
                inRun = false;
            }
            // A glyph that reads as nothing neither ends nor extends a run.
            text += glyph.unicode;
            units += length;
        }
        if (inRun)
            mRuns.push_back(run);
    }
    mText = GString::FromStdString(text, GUtf8EncodingGet());
}

void GOVGrabbedTextInfo::MakeNumberObjects(int32_t sequence, int64_t number, Objects& out) const {
    // Sequence numbers start at 1 and the vector at 0: sequence 2 takes mRuns[1], while 0 or a
    // number past the end leaves run null.
    const NumberRun* run =
        sequence >= 1 && sequence <= int32_t(mRuns.size()) ? &mRuns[size_t(sequence - 1)] : nullptr;
    GOCloneStrategyShallow strategy;
    for (size_t index = 0; index < mObjects.size(); ++index) {
        if (!mObjects[index])
            continue;
        std::unique_ptr<GOObject> copy = mObjects[index]->Clone(strategy);
        auto* object = dynamic_cast<GOContentObject*>(copy.get());
        if (object == nullptr)
            continue;
        // Ownership passes over only after the cast has succeeded; a copy of another type is still
        // held by the first pointer and freed with it.
        copy.release();
        std::unique_ptr<GOContentObject> owned(object);
        // The codes are looked up in mObjects, not in the copy, so the sample itself keeps its
        // digits for the next number.
        if (run != nullptr && run->object == int32_t(index))
            if (auto* text = dynamic_cast<GOText*>(object))
                gti::ReplaceRun(*text, *run,
                                gti::EncodeNumber(mObjects, text->GetFontResource(), number));
        out.push_back(std::move(owned));
    }
}

bool GOVGrabbedTextInfo::UsesSubsetFont() const {
    for (const std::unique_ptr<GOContentObject>& object : mObjects) {
        const auto* text = dynamic_cast<const GOText*>(object.get());
        GOFontResource* font = text ? text->GetFontResource() : nullptr;
        if (font != nullptr && font->IsEmbedded() && font->IsSubset())
            return true;
    }
    return false;
}

void GOVGrabbedTextInfo::StoreObjects(const GOTaggedRecord& record, int32_t keyTag,
                                      const GBuffer& baseName) const {
    GOObjectRepository* repository = record.GetRepository();
    if (repository == nullptr)
        return;
    GBuffer key;
    // A name already held under the tag is used again, so storing twice on the same record keeps
    // one name. A new one is made only when the tag is absent, unreadable or empty.
    if (!record.Has(keyTag) || !record.ReadString(keyTag, key) || key.IsEmpty()) {
        key = baseName;
        repository->MakeUniqueName(key);
        record.WriteString(keyTag, key, true);
    }
    // The table holds plain pointers; mObjects still owns the objects.
    GTable<GOContentObject*> objects;
    for (const std::unique_ptr<GOContentObject>& object : mObjects)
        if (object)
            objects.Append(object.get());
    repository->StoreObjects(key, objects);
}

GSharedObject<GOVGrabbedTextInfo> GOVGrabbedTextInfo::Load(const GOTaggedRecord& record,
                                                           int32_t keyTag,
                                                           const GMatrix& fileMatrix,
                                                           const GMatrix& objectMatrix) {
    GOObjectRepository* repository = record.GetRepository();
    GBuffer key;
    if (repository == nullptr || !record.Has(keyTag) || !record.ReadString(keyTag, key))
        return GSharedObject<GOVGrabbedTextInfo>();
    Objects objects;
    repository->LoadObjects(key, objects);
    return GSharedObject<GOVGrabbedTextInfo>(
        new GOVGrabbedTextInfo(std::move(objects), fileMatrix, objectMatrix));
}
