#pragma once

#include "core/containers/GDict.h"
#include "fonts/management/GFEncodingNormalizerPDF_Base.h"
#include "fonts/management/GFEncodingSimple.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// Packs the glyphs of its font into simple encodings of its own (slots of 256 codes), giving a
// glyph a free code the first time a text needs it. The new codes are tentative until Commit;
// Rollback takes them back, so a rejected text leaves its codes free for the next one.
class GFEncodingNormalizerPDF_Simple : public GFEncodingNormalizerPDF_Base {
public:
    // The encodings this worker owns and extends; they answer to the name of any simple
    // encoding.
    class PrivateEncoding : public GFEncodingSimple {
    public:
        PrivateEncoding() = default;
        ~PrivateEncoding() override;
    };

    explicit GFEncodingNormalizerPDF_Simple(const GFFont& font);
    ~GFEncodingNormalizerPDF_Simple() override;

    bool Normalize(const GBuffer& bytes, GEncoding* source, bool embedded, GBuffer& outBytes,
                   GSharedObject<GFEncoding>& outEncoding, bool& changed, int32_t& reason) override;
    void Commit() override;
    void Rollback() override;

    // What the slots hold, for the owner's diagnostics.
    int32_t GetSlotCount() const { return static_cast<int32_t>(mSlots.size()); }
    GFEncodingSimple* GetSlotEncoding(int32_t slot) const;
    // Whether a committed text holds the code (0 and 32 always are).
    bool IsCodeUsed(int32_t slot, int32_t code) const;
    bool IsSlotCommitted(int32_t slot) const;
    bool SlotNeedsToUnicode(int32_t slot) const;

private:
    struct Slot {
        GSharedObject<PrivateEncoding> encoding;
        std::array<uint8_t, 256> used;
        uint8_t committed;
        uint8_t needsToUnicode;
    };
    struct UndoEntry {
        uint8_t code;
        GBuffer previous;
    };

    // The code the slot's encoding gives the name, when it stands for that very name.
    static bool EncodedCode(Slot& slot, const GBuffer& name, uint8_t& code);
    bool IsFullyEncoded(Slot& slot);
    bool AssignCodes(Slot& slot, GDict<GBuffer, int32_t>& codes, GTable<UndoEntry>& undo);
    bool TryAdd(Slot& slot);
    void MarkAfiiNames(Slot& slot);
    std::unique_ptr<Slot> NewSlot();
    void Undo(Slot& slot);
    void EndTransaction();
    Slot* ChooseSlot();

    GTable<GBuffer> mNames;
    GTable<UndoEntry> mUndo;
    bool mUndoToUnicode;
    Slot* mCurrent;
    std::vector<std::unique_ptr<Slot>> mSlots;
};
