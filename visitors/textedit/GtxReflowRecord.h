#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"

class GtxEditTextGlyphBase;
class GtxEditTextReflowCommand;

// The commands a relayout made, glyph by glyph in the order made. Held through a shared handle:
// the move-text visitor keeps it after the editable text has handed it over. Owns every list
// and every command.
class GtxReflowRecord {
public:
    using CommandList = GTable<GtxEditTextReflowCommand*>;

    GtxReflowRecord() : mCommands(5) {}
    GtxReflowRecord(const GtxReflowRecord&) = delete;
    GtxReflowRecord& operator=(const GtxReflowRecord&) = delete;
    virtual ~GtxReflowRecord();

    // The record takes the command.
    void Add(GtxEditTextGlyphBase* glyph, GtxEditTextReflowCommand* command);
    // Null when no command was made for the glyph.
    const CommandList* Find(GtxEditTextGlyphBase* glyph);
    // Deletes the glyph's commands, so that they are not carried out twice.
    void Remove(GtxEditTextGlyphBase* glyph);
    int32_t GetGlyphCount() const { return mCommands.Count(); }

private:
    GDict<GtxEditTextGlyphBase*, CommandList*> mCommands;
};
