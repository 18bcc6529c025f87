/*
 * Keeps reflow commands in one heap-allocated list per glyph, created with the glyph's first
 * command and freed with its contents by Remove or the destructor.
 */
#include "visitors/textedit/GtxReflowRecord.h"

#include "visitors/textedit/GtxEditTextReflowCommand.h"

#include <memory>

GtxReflowRecord::~GtxReflowRecord() {
    for (int32_t i = mCommands.Next(0); i >= 0; i = mCommands.Next(i + 1)) {
        CommandList* list = mCommands.ValueAt(i);
        list->DeleteAll();
        delete list;
    }
}

void GtxReflowRecord::Add(GtxEditTextGlyphBase* glyph, GtxEditTextReflowCommand* command) {
    // Holds the command until the list has it, so a failure on the way does not leak it.
    std::unique_ptr<GtxEditTextReflowCommand> owned(command);
    CommandList** found = mCommands.Find(glyph);
    CommandList* list = found ? *found : nullptr;
    if (!list) {
        auto fresh = std::make_unique<CommandList>();
        mCommands.Set(glyph, fresh.get());
        list = fresh.release();
    }
    list->Append(owned.get());
    owned.release();
}

const GtxReflowRecord::CommandList* GtxReflowRecord::Find(GtxEditTextGlyphBase* glyph) {
    CommandList** found = mCommands.Find(glyph);
    return found ? *found : nullptr;
}

void GtxReflowRecord::Remove(GtxEditTextGlyphBase* glyph) {
    CommandList** found = mCommands.Find(glyph);
    if (!found)
        return;
    CommandList* list = *found;
    // The entry goes before the list is freed, so the dictionary never holds a dangling pointer.
    mCommands.Remove(glyph);
    list->DeleteAll();
    delete list;
}
