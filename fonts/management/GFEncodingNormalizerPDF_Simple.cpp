/*
 * Fits texts into one-byte encodings, called slots, by giving free codes to glyph names a slot
 * lacks. Normalize collects the names into mNames, ChooseSlot finds or makes a slot, and the text
 * is converted with it. The changes stay tentative: mCurrent, mUndo and mUndoToUnicode record them
 * until Commit marks the text's codes as used or Rollback takes them back. Used codes keep their
 * names, so texts already accepted remain readable while the slot fills up.
 */
#include "fonts/management/GFEncodingNormalizerPDF_Simple.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GMemberScopeGuard.h"
#include "core/streams/GException.h"
#include "core/text/GShortString.h"
#include "core/text/GString.h"
#include "fonts/management/GFCMapServices.h"
#include "fonts/management/GFSimpleEncodingSetup.h"

#include <cstring>

namespace {

// Glyph names of the form "afii" + digits say nothing of their character to a PDF reader
// without a ToUnicode CMap.
bool IsAfiiNumberName(const GBuffer& name) {
    // At least one digit must follow the prefix: "afii10017" matches, "afii" and "afii12x" do not.
    if (name.Length() <= 4 || std::memcmp(name.Data(), "afii", 4) != 0)
        return false;
    for (int32_t i = 4; i < name.Length(); ++i) {
        if (name.Data()[i] < '0' || name.Data()[i] > '9')
            return false;
    }
    return true;
}

} // namespace

GFEncodingNormalizerPDF_Simple::PrivateEncoding::~PrivateEncoding() = default;

GFEncodingNormalizerPDF_Simple::GFEncodingNormalizerPDF_Simple(const GFFont& font)
    : GFEncodingNormalizerPDF_Base(font), mUndoToUnicode(false), mCurrent(nullptr) {}

GFEncodingNormalizerPDF_Simple::~GFEncodingNormalizerPDF_Simple() = default;

GFEncodingSimple* GFEncodingNormalizerPDF_Simple::GetSlotEncoding(int32_t slot) const {
    return mSlots.at(static_cast<size_t>(slot))->encoding.Get();
}

bool GFEncodingNormalizerPDF_Simple::IsCodeUsed(int32_t slot, int32_t code) const {
    return mSlots.at(static_cast<size_t>(slot))->used.at(static_cast<size_t>(code)) != 0;
}

bool GFEncodingNormalizerPDF_Simple::IsSlotCommitted(int32_t slot) const {
    return mSlots.at(static_cast<size_t>(slot))->committed != 0;
}

bool GFEncodingNormalizerPDF_Simple::SlotNeedsToUnicode(int32_t slot) const {
    return mSlots.at(static_cast<size_t>(slot))->needsToUnicode != 0;
}

bool GFEncodingNormalizerPDF_Simple::EncodedCode(Slot& slot, const GBuffer& name, uint8_t& code) {
    GShortString found;
    slot.encoding->GlyphNameToCode(name, found);
    if (found.Length() != 1)
        return false;
    GBuffer own;
    // The way back must give exactly the same name from the slot's own table; a code found under
    // another name does not count as encoded.
    if (!slot.encoding->OwnCodeToGlyphName(found, own) || own != name)
        return false;
    code = found.Data()[0];
    return true;
}

// True at once for a text without names, so the first slot takes an empty text unchanged.
bool GFEncodingNormalizerPDF_Simple::IsFullyEncoded(Slot& slot) {
    for (int32_t i = mNames.GetCount() - 1; i >= 0; --i) {
        uint8_t code;
        if (!EncodedCode(slot, mNames[i], code))
            return false;
    }
    MarkAfiiNames(slot);
    return true;
}

bool GFEncodingNormalizerPDF_Simple::AssignCodes(Slot& slot, GDict<GBuffer, int32_t>& codes,
                                                 GTable<UndoEntry>& undo) {
    // Works on a copy, since nothing in the slot may change before it is clear that the whole text
    // fits. The first pass also reserves codes that already serve this text, so the second cannot
    // give them to another name.
    std::array<uint8_t, 256> taken = slot.used;
    GTable<uint8_t> encoded;
    encoded.Reserve(mNames.GetCount());
    for (int32_t i = 0; i < mNames.GetCount(); ++i) {
        uint8_t code;
        const bool isEncoded = EncodedCode(slot, mNames[i], code);
        if (isEncoded)
            taken[code] = 1;
        else if (mNames[i].IsEmpty())
            return false;
        encoded.Append(isEncoded ? 1 : 0);
    }
    int32_t cursor = 0;
    for (int32_t i = 0; i < mNames.GetCount(); ++i) {
        // A name met earlier in the same text already has its code.
        if (encoded[i] || codes.Find(mNames[i]))
            continue;
        GBuffer previous;
        for (;; ++cursor) {
            // The cursor only moves forward, and running past 255 means the slot has no room for
            // this text.
            if (cursor > 255)
                return false;
            if (taken[static_cast<size_t>(cursor)])
                continue;
            // A free code may still carry a name, which is then overridden and kept in previous
            // for the undo. With 0 and 32 taken and code 1 free, the first new name gets 1 and the
            // next starts looking at 2.
            const bool named = slot.encoding->CodeToGlyphName(
                GShortString(static_cast<unsigned char>(cursor)), previous);
            if (!named) {
                previous = GBuffer();
                break;
            }
            if (!previous.IsEmpty())
                break;
        }
        codes.Set(mNames[i], cursor);
        undo.Append(UndoEntry{static_cast<uint8_t>(cursor), previous});
        ++cursor;
    }
    return true;
}

bool GFEncodingNormalizerPDF_Simple::TryAdd(Slot& slot) {
    GDict<GBuffer, int32_t> codes(5);
    // Entries join the undo list only with the differences they describe.
    GTable<UndoEntry> undo;
    // A refusal here leaves the slot as it was, so ChooseSlot can go on to the next one.
    if (!AssignCodes(slot, codes, undo))
        return false;
    // The slot is current before its first change, so that a failure from here on is undone.
    mCurrent = &slot;
    // The undo entries must be complete before the first SetDifference, or a failure halfway would
    // leave differences nobody removes.
    for (int32_t i = 0; i < undo.GetCount(); ++i)
        mUndo.Append(undo[i]);
    for (int32_t i = codes.Next(0); i >= 0; i = codes.Next(i + 1))
        slot.encoding->SetDifference(static_cast<uint8_t>(codes.ValueAt(i)), codes.KeyAt(i));
    // The old CMap does not know the new codes. Where needsToUnicode is set, Normalize generates
    // another.
    if (slot.encoding->HasToUnicodeCMap())
        slot.encoding->RemoveToUnicodeCMap();
    MarkAfiiNames(slot);
    return true;
}

void GFEncodingNormalizerPDF_Simple::MarkAfiiNames(Slot& slot) {
    if (slot.needsToUnicode)
        return;
    for (int32_t i = mNames.GetCount() - 1; i >= 0; --i) {
        GShortString code;
        slot.encoding->GlyphNameToCode(mNames[i], code);
        // A code in use is 0, 32 or one tested with an earlier text, so it needs no second look.
        if (code.Length() == 1 && slot.used[code.Data()[0]])
            continue;
        if (IsAfiiNumberName(mNames[i])) {
            slot.needsToUnicode = 1;
            mUndoToUnicode = true;
            return;
        }
    }
}

std::unique_ptr<GFEncodingNormalizerPDF_Simple::Slot> GFEncodingNormalizerPDF_Simple::NewSlot() {
    auto slot = std::make_unique<Slot>();
    slot->encoding = new PrivateEncoding;
    BuildSimpleEncodingForText(GetFont(), false, GString(), *slot->encoding);
    // Remembers that the encoding came with a ToUnicode CMap, so that one is made again after
    // TryAdd removes it.
    slot->needsToUnicode = slot->encoding->HasToUnicodeCMap() ? 1 : 0;
    slot->committed = 0;
    slot->used.fill(0);
    // Codes 0 and 32 count as used from the start, so AssignCodes does not hand them to other
    // names.
    slot->used[0] = 1;
    slot->used[32] = 1;
    return slot;
}

GFEncodingNormalizerPDF_Simple::Slot* GFEncodingNormalizerPDF_Simple::ChooseSlot() {
    // Every slot is asked for a ready fit before any is changed: if the second slot has all the
    // names, it is chosen even when the first has room.
    for (const auto& slot : mSlots) {
        if (IsFullyEncoded(*slot))
            return slot.get();
    }
    for (const auto& slot : mSlots) {
        if (TryAdd(*slot))
            return slot.get();
    }
    // A fresh slot only after the last one took a text: one that could not take this text
    // does not lead to another.
    if (!mSlots.empty() && !mSlots.back()->committed)
        return nullptr;
    mSlots.push_back(NewSlot());
    Slot& fresh = *mSlots.back();
    // A fresh slot that fails stays in the list uncommitted and blocks further slots until some
    // text is committed to it.
    if (IsFullyEncoded(fresh) || TryAdd(fresh))
        return &fresh;
    return nullptr;
}

bool GFEncodingNormalizerPDF_Simple::Normalize(const GBuffer& bytes, GEncoding* source,
                                               bool /*embedded*/, GBuffer& outBytes,
                                               GSharedObject<GFEncoding>& outEncoding,
                                               bool& changed, int32_t& reason) {
    changed = false;
    reason = 0;
    try {
        // Drops whatever an earlier text left uncommitted; afterwards the guard does the same on
        // each way out except success, exceptions included.
        Rollback();
        GMemberScopeGuard<GFEncodingNormalizerPDF_Simple> undo(
            this, &GFEncodingNormalizerPDF_Simple::Rollback);
        // Set ahead of the checks, so the refusals below, and a GException, report 2 unless the
        // names could not be collected.
        reason = 2;
        if (WritingModeOf(source) != 0)
            return false;
        bool allInFont = false;
        if (!CollectGlyphNames(bytes, source, mNames, allInFont)) {
            reason = 1;
            return false;
        }
        // A name the program lacks would be shown as its .notdef glyph.
        if (!allInFont)
            return false;
        Slot* slot = ChooseSlot();
        if (!slot)
            return false;
        // Needed when the slot fitted without TryAdd, which would have set it; Commit and Rollback
        // act on mCurrent.
        mCurrent = slot;
        if (slot->needsToUnicode && !slot->encoding->HasToUnicodeCMap())
            GenerateToUnicodeCMap(*slot->encoding);
        if (slot->encoding->ConvertFrom(bytes, source, outBytes) != kEncodingOk)
            return false;
        outEncoding = slot->encoding.Get();
        // False when the text found all its codes in place and no flag was raised, even if the
        // slot itself is new.
        changed = mUndo.GetCount() > 0 || mUndoToUnicode;
        undo.Dismiss();
        return true;
    } catch (const GException&) {
        return false;
    }
}

void GFEncodingNormalizerPDF_Simple::Commit() {
    // Without names there is nothing to protect, so an empty text does not mark its slot as
    // committed.
    if (mCurrent && mNames.GetCount() > 0) {
        for (int32_t i = 0; i < mNames.GetCount(); ++i) {
            GShortString code;
            mCurrent->encoding->GlyphNameToCode(mNames[i], code);
            // From now on AssignCodes treats the code as taken, which keeps its name fixed for
            // later texts.
            if (code.Length() == 1)
                mCurrent->used[code.Data()[0]] = 1;
        }
        mCurrent->committed = 1;
    }
    EndTransaction();
}

void GFEncodingNormalizerPDF_Simple::Rollback() {
    if (mCurrent)
        Undo(*mCurrent);
    EndTransaction();
}

void GFEncodingNormalizerPDF_Simple::Undo(Slot& slot) {
    for (int32_t i = 0; i < mUndo.GetCount(); ++i) {
        const UndoEntry& entry = mUndo[i];
        slot.encoding->RemoveDifference(entry.code);
        GBuffer now;
        if (!slot.encoding->CodeToGlyphName(GShortString(entry.code), now))
            now = GBuffer();
        // Removing the difference may already bring the old name back. If code 65 was "A"
        // underneath and became "B", removal is enough; if it was a difference "C" over "A", "C"
        // must be set again.
        if (now != entry.previous)
            slot.encoding->SetDifference(entry.code, entry.previous);
    }
    // MarkAfiiNames raises the flag only from 0, so 0 is the exact earlier state.
    if (mUndoToUnicode)
        slot.needsToUnicode = 0;
}

// Runs after Commit or Undo has read the names and entries; with mCurrent null, another Rollback
// changes nothing.
void GFEncodingNormalizerPDF_Simple::EndTransaction() {
    mCurrent = nullptr;
    mUndo.RemoveAll();
    mUndoToUnicode = false;
    mNames.RemoveAll();
}
