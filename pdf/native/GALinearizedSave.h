#pragma once

#include <cstdint>

class GALinearizer;
class GAObject;
class GASaveInfoTable;
class GOutStream;

// Writes a document as a linearized file, after the header that the save driver wrote: the
// linearization dictionary, the first-page cross-reference section, the primary hint stream,
// the placed objects (first serialized once into a private temporary file), a space, and the
// main cross-reference section. The parts before the objects are laid out in memory pass after
// pass until every reserve holds what is finally written into it; nothing but the header
// reaches the output before the last pass.
class GALinearizedSave {
public:
    // Template of the temporary file that receives the placed objects.
    static constexpr const char* kTempPattern = "Osv_SavingLinearized_XXXXXX";
    // Room left in the linearization dictionary's reserve for its final entries.
    static constexpr int64_t kDictionarySlack = 80;
    // Fixed part of the first-page cross-reference table's reserve, and its bytes per entry.
    static constexpr int64_t kXRefTableSlack = 77;
    static constexpr int64_t kXRefEntryBytes = 20;

    // The caller built the linearizer over the document's factory and destroys it afterwards.
    // The table ends holding the final offsets. Throws on failure; the temporary file is gone
    // either way.
    static void SaveLinearized(GALinearizer& linearizer, GOutStream& out, int64_t headerLength,
                               GASaveInfoTable& table, int32_t firstPageIndex);

    // Length of the object framed as number 0 obj (leading "\r" and trailing "\rendobj"
    // included). The object itself may be direct: only its body is written.
    static int64_t MeasureObject(const GAObject& object, uint32_t number);
    // The framed object as above; answers the bytes written.
    static int64_t WriteFramed(GOutStream& out, const GAObject& object, uint32_t number);
    // n spaces; nothing for 0 or less.
    static void WriteSpaces(GOutStream& out, int64_t n);
};
