/*
 * Serialises a font set into CFF bytes in two steps: write everything with placeholder offsets,
 * then patch them. ChooseWidth first sizes the output and fixes one operand width for all offsets.
 * WriteObject then notes each object's position in mWritten while the objects record fixups, and
 * ResolveFixups turns these into numbers once every position is known. Sizing and writing must
 * visit objects in the same order with the same rules for shared ones, or the chosen width may not
 * hold the real offsets.
 */
#include "fonts/formats/GFCFFToCFF.h"

#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "fonts/formats/GFCFFDict.h"
#include "fonts/formats/GFCFFDictIndex.h"
#include "fonts/formats/GFCFFFontSet.h"
#include "fonts/formats/GFCFFIndex.h"
#include "fonts/formats/GFCFFOperands.h"

namespace {

enum : int32_t {
    kInvalidWidth = 700314,
    kObjectNotWritten = 700315,
    kInconsistentWidth = 700316,
    kLengthNotWritten = 700317,
    kOffsetNotWritten = 700318,
    kTooLarge = 700319,
};

constexpr int64_t kMaxTotal = 2147483647;

// The entries whose objects follow the top-level INDEXes, pass by pass.
const uint16_t kPassOperators[] = {kCFFOpEncoding, kCFFOpCharset, kCFFOpFDSelect, kCFFOpCharStrings,
                                   kCFFOpFDArray,  kCFFOpPrivate, kCFFOpSubrs};

// An operand of width 3 or 5 spends one byte on its prefix, leaving 2 or 4 for the number. Width 2
// is absent because ChooseWidth does not pick it.
int32_t HeaderOffSize(int32_t width) {
    switch (width) {
    case 1:
        return 1;
    case 3:
        return 2;
    case 5:
        return 4;
    default:
        return 0;
    }
}

} // namespace

GFCFFToCFF::GFCFFToCFF(const GFCFFFontSet& fontSet)
    : mFontSet(fontSet), mReport(nullptr, &fontSet), mWidth(0), mTotal(0) {
    mWritten.reserve(8);
}

GFCFFToCFF::~GFCFFToCFF() = default;

// Counts an object at its first visit and gives 0 for null or repeats, mirroring the skip in
// WriteObject. It does not follow the values inside a DICT; ForEachPassValue brings those in.
int64_t GFCFFToCFF::SizeOfTree(const GFCFFObject* object,
                               std::unordered_set<const GFCFFObject*>& counted, bool& tooMany) {
    if (!object || !counted.insert(object).second)
        return 0;
    if (object->GetKind() == CFFObjectKind::DictIndex) {
        // Its DICTs are inside its own bytes; an entry that points to one of them later points
        // into the INDEX, as the writer does.
        const GFCFFDictIndex& index = *static_cast<const GFCFFDictIndex*>(object);
        if (index.GetCount() > GFCFFIndex::kMaxCount)
            tooMany = true;
        for (int32_t i = 0; i < index.GetCount(); ++i)
            counted.insert(index.GetDict(i));
    }
    return object->GetSize(mWidth);
}

// The operator loop is the outer one, so each kind of object is written for all DICTs before the
// next kind starts. Shared values are visited repeatedly; the callbacks must skip repeats
// themselves.
template <class Visit>
void GFCFFToCFF::ForEachPassValue(const std::vector<const GFCFFDict*>& dicts, Visit visit) {
    for (const uint16_t op : kPassOperators) {
        for (const GFCFFDict* dict : dicts) {
            const int32_t i = dict->FindOperator(op);
            if (i < 0 || !dict->GetValue(i))
                continue;
            // An encoding or charset held as plain operands is a number in the DICT, with no
            // object of its own to place.
            if ((op == kCFFOpEncoding || op == kCFFOpCharset) &&
                dict->GetEntryKind(i) == CFFEntryKind::Operands)
                continue;
            visit(dict->GetValue(i));
        }
    }
}

int64_t GFCFFToCFF::ComputeTotalSize(int32_t width) {
    // SizeOfTree reads mWidth, so the trial width is put there for the count and the old one
    // restored afterwards.
    const int32_t saved = mWidth;
    mWidth = width;
    // Counted in the order of writing, so that an object shared in any way is counted exactly
    // where the writer puts it.
    std::unordered_set<const GFCFFObject*> counted;
    bool tooMany = false;
    // Starts with the four header bytes.
    int64_t total = 4;
    for (const GFCFFObject* top : {static_cast<const GFCFFObject*>(&mFontSet.names),
                                   static_cast<const GFCFFObject*>(&mFontSet.topDicts),
                                   static_cast<const GFCFFObject*>(&mFontSet.strings),
                                   static_cast<const GFCFFObject*>(&mFontSet.globalSubrs)})
        total += SizeOfTree(top, counted, tooMany);
    std::unordered_set<const GFCFFObject*> seen;
    std::vector<const GFCFFDict*> dicts;
    CollectDicts(&mFontSet.topDicts, seen, dicts);
    ForEachPassValue(
        dicts, [&](const GFCFFObject* value) { total += SizeOfTree(value, counted, tooMany); });
    mWidth = saved;
    return tooMany ? -1 : total;
}

// Offsets stay below the total, so a total that fits a width guarantees its offsets fit. Wider
// operands enlarge the DICTs, so each candidate is measured again: 32000 bytes at width 1 may
// become 33000 at width 3, which moves on to 5. Width 2 cannot encode small values and is not
// tried. A total of -1, from an overlong DICT INDEX, fails every test.
bool GFCFFToCFF::ChooseWidth(GFReport* report) {
    int64_t total = ComputeTotalSize(1);
    int32_t width = 0;
    if (total >= 0 && total <= 107) {
        width = 1;
    } else if (total >= 0 && total <= 32767) {
        total = ComputeTotalSize(3);
        if (total >= 0 && total <= 32767)
            width = 3;
    }
    if (width == 0 && total >= 0 && total <= kMaxTotal) {
        total = ComputeTotalSize(5);
        if (total >= 0 && total <= kMaxTotal)
            width = 5;
    }
    if (width == 0) {
        if (report)
            report->ReportCode(kTooLarge);
        return false;
    }
    mReport.SetTarget(report);
    mWidth = width;
    mTotal = total;
    mOutput.reset(new GBuffer);
    mOutput->Reserve(int32_t(total));
    mFixups.RemoveAll();
    mWritten.clear();
    return true;
}

// Lists a DICT before the DICTs nested in its values. The seen set keeps shared ones from being
// listed twice and ends cycles.
void GFCFFToCFF::CollectDicts(const GFCFFObject* object,
                              std::unordered_set<const GFCFFObject*>& seen,
                              std::vector<const GFCFFDict*>& dicts) {
    if (!object || !seen.insert(object).second)
        return;
    if (object->GetKind() == CFFObjectKind::Dict) {
        const GFCFFDict* dict = static_cast<const GFCFFDict*>(object);
        dicts.push_back(dict);
        for (int32_t i = 0; i < dict->GetCount(); ++i)
            CollectDicts(dict->GetValue(i), seen, dicts);
    } else if (object->GetKind() == CFFObjectKind::DictIndex) {
        const GFCFFDictIndex* index = static_cast<const GFCFFDictIndex*>(object);
        for (int32_t i = 0; i < index->GetCount(); ++i)
            CollectDicts(index->GetDict(i), seen, dicts);
    }
}

void GFCFFToCFF::WriteObject(const GFCFFObject* object) {
    if (!object || mWritten.count(object))
        return;
    // Recorded before Write, while the buffer length is still the object's start.
    mWritten.emplace(object, mOutput->Length());
    if (object->GetKind() == CFFObjectKind::DictIndex) {
        // Its DICTs are written inline; entries that point to one of them find it here.
        const GFCFFDictIndex* index = static_cast<const GFCFFDictIndex*>(object);
        int32_t offSize;
        int64_t size;
        index->ComputeLayout(mWidth, offSize, size);
        // The INDEX data follows a 2-byte count, a 1-byte offset size and count + 1 offsets. With
        // two DICTs, offSize 1 and a start at 100, the first DICT lies at 100 + 3 + 3 = 106; if it
        // takes 20 bytes, the second lies at 126.
        int64_t at = int64_t(mOutput->Length()) + 3 + (int64_t(index->GetCount()) + 1) * offSize;
        for (int32_t i = 0; i < index->GetCount(); ++i) {
            mWritten.emplace(index->GetDict(i), int32_t(at));
            at += index->GetDict(i)->GetSize(mWidth);
        }
    }
    object->Write(mWidth, *mOutput, mFixups);
}

// Runs after all objects are written. It overwrites placeholders in place at their reserved width,
// so no recorded position shifts.
bool GFCFFToCFF::ResolveFixups() {
    uint8_t* bytes = reinterpret_cast<uint8_t*>(mOutput->WritableCStr());
    for (int32_t i = 0; i < mFixups.GetCount(); ++i) {
        const CFFFixup& fixup = mFixups[i];
        int64_t relative = 0;
        // Without a relativeTo object the offset counts from the start of the output.
        if (fixup.relativeTo) {
            const auto found = mWritten.find(fixup.relativeTo);
            if (found == mWritten.end()) {
                mReport.ReportError(fixup.relativeTo, kObjectNotWritten);
                return false;
            }
            relative = found->second;
        }
        const auto target = mWritten.find(fixup.target);
        if (target == mWritten.end()) {
            mReport.ReportError(fixup.target, kObjectNotWritten);
            return false;
        }
        int32_t at = fixup.position;
        // Such an entry holds two operands, size then offset. At width 3 the size goes to the
        // fixup position and the offset 3 bytes later.
        if (fixup.isSizeOffset) {
            if (fixup.width != mWidth) {
                mReport.ReportError(fixup.target, kInconsistentWidth);
                return false;
            }
            const int64_t size = fixup.target->GetSize(mWidth);
            if (size > kMaxTotal || !PutCFFInteger(bytes + at, int32_t(size), fixup.width)) {
                mReport.ReportError(fixup.target, kLengthNotWritten);
                return false;
            }
            at += fixup.width;
        }
        // A target at 900 relative to an object at 700 stores 200, which at width 3 is the bytes
        // 28, 0, 200.
        const int64_t offset = int64_t(target->second) - relative;
        if (offset < -kMaxTotal || offset > kMaxTotal ||
            !PutCFFInteger(bytes + at, int32_t(offset), fixup.width)) {
            mReport.ReportError(fixup.target, kOffsetNotWritten);
            return false;
        }
    }
    return true;
}

bool GFCFFToCFF::WriteFontSet(std::unique_ptr<GBuffer>& buffer, GFReport* report) {
    // Clears the working state on every return path, so a failed write leaves nothing behind for
    // the next call.
    struct ResetAtEnd {
        GFCFFToCFF& mWriter;
        ~ResetAtEnd() { mWriter.Reset(); }
    } resetAtEnd{*this};
    if (!ChooseWidth(report))
        return false;
    const int32_t offSize = HeaderOffSize(mWidth);
    if (offSize == 0) {
        mReport.ReportErrorWithValue(nullptr, kInvalidWidth, mWidth);
        return false;
    }
    mOutput->AppendByte(mFontSet.GetMajorVersion());
    mOutput->AppendByte(mFontSet.GetMinorVersion());
    mOutput->AppendByte(4);
    mOutput->AppendByte(uint8_t(offSize));
    WriteObject(&mFontSet.names);
    WriteObject(&mFontSet.topDicts);
    WriteObject(&mFontSet.strings);
    WriteObject(&mFontSet.globalSubrs);

    std::unordered_set<const GFCFFObject*> seen;
    std::vector<const GFCFFDict*> dicts;
    CollectDicts(&mFontSet.topDicts, seen, dicts);
    // The DICTs are already in the output by now; this places the objects they refer to, whose
    // positions the fixups need.
    ForEachPassValue(dicts, [this](const GFCFFObject* value) { WriteObject(value); });
    if (!ResolveFixups())
        return false;
    // The caller's buffer is replaced only on success. Moving mOutput out first keeps the reset
    // from destroying the result.
    buffer = std::move(mOutput);
    return true;
}

bool GFCFFToCFF::Convert(std::unique_ptr<GInStream>& stream, GFReport* report) {
    std::unique_ptr<GBuffer> bytes;
    if (!WriteFontSet(bytes, report))
        return false;
    // After release() nothing here frees the bytes, so the stream has to own them.
    stream.reset(new GMemoryInStream(bytes.release()));
    return true;
}

// Also drops the report target and the object pointers held as keys in mWritten, which are
// meaningful only during one write.
void GFCFFToCFF::Reset() {
    mReport.SetTarget(nullptr);
    mOutput.reset();
    mWidth = 0;
    mTotal = 0;
    mFixups.RemoveAll();
    mWritten.clear();
}
