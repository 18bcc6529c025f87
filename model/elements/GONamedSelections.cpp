/*
 * Ties each selection id to two records: a bit in the user flags of the objects, and a copy of the
 * page's colorant program in mStates. MarkObject handles the first, SaveState and RestoreState the
 * second, and id 0 is ignored by all three. The stored programs are raw pointers owned by this
 * class.
 */
#include "model/elements/GONamedSelections.h"

#include "model/GOObject.h"
#include "model/GOPage.h"
#include "model/native/GOColorantSelectionProgram.h"

#include <memory>

namespace {
constexpr int32_t kFirstSelectionBit = 3;
constexpr int32_t kLastSelectionBit = 27;
} // namespace

GONamedSelections::GONamedSelections(int32_t registryOption)
    : GONamesRegistry(registryOption != 0), mStates(5) {
    // Bits 0 to 2 and 28 to 31 are not handed out as ids.
    for (int32_t bit = kFirstSelectionBit; bit <= kLastSelectionBit; ++bit)
        AddFreeId(uint32_t{1} << bit);
}

GONamedSelections::~GONamedSelections() {
    // Next gives the next used index, negative at the end; the table holds plain pointers, so the
    // programs are deleted one by one.
    for (int32_t i = mStates.Next(0); i >= 0; i = mStates.Next(i + 1))
        delete mStates.ValueAt(i);
}

void GONamedSelections::MarkObject(GOObject& object, uint32_t id, bool selected) const {
    if (id == 0)
        return;
    if (selected)
        object.SetUserFlags(id);
    else
        object.ClearUserFlags(id);
}

void GONamedSelections::SaveState(uint32_t id, const GOPage& page) {
    if (id == 0)
        return;
    const GOColorantSelectionProgram& program = page.GetColorantProgram();
    GOColorantSelectionProgram** stored = mStates.Find(static_cast<int32_t>(id));
    if (program.GetStepCount() == 0) {
        // An empty selection leaves nothing to restore: an older state must not come back.
        if (stored) {
            delete *stored;
            mStates.Remove(static_cast<int32_t>(id));
        }
        return;
    }
    // The program already stored is emptied and refilled, so the pointer in the table stays the
    // same.
    if (stored) {
        (*stored)->Clear();
        program.CopyLastExpressionTo(**stored);
        return;
    }
    // The unique_ptr owns the copy until the table has taken the pointer; an exception before
    // release frees it.
    auto copy = std::make_unique<GOColorantSelectionProgram>();
    program.CopyLastExpressionTo(*copy);
    mStates.Set(static_cast<int32_t>(id), copy.get());
    copy.release();
}

void GONamedSelections::RestoreState(uint32_t id, GOPage& page) const {
    if (id == 0)
        return;
    GOColorantSelectionProgram* const* stored = mStates.Find(static_cast<int32_t>(id));
    if (stored)
        page.SetColorantProgram(**stored);
}

bool GONamedSelections::HasState(uint32_t id) const {
    return mStates.Find(static_cast<int32_t>(id)) != nullptr;
}
