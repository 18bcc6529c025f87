#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSmartPtr.h"

#include <cstdint>

class GOPage;
class GtxTextBlock;
class GtxTextInfoReport;
class GtxTextLineRecord;
class GtxTextRecognitionLine;

// Cuts the text items of one page into lines along their baselines and, in mode 1, into
// paragraph blocks, and hands out the lines or blocks that hold a selected text as records in
// reading order. Construct, Run, ExtractRecords, destroy; the records outlive the builder.
class GtxTextLineBuilder {
public:
    using RecordTable = GTable<GSmartPtr<GtxTextLineRecord>>;

    // Mode 0 lines only, 1 lines and blocks. The report is borrowed.
    GtxTextLineBuilder(GtxTextInfoReport* report, int32_t mode);
    // Gathers every text of the page, all marked selected, into a report of its own.
    GtxTextLineBuilder(GOPage& page, int32_t mode);
    GtxTextLineBuilder(const GtxTextLineBuilder&) = delete;
    GtxTextLineBuilder& operator=(const GtxTextLineBuilder&) = delete;
    ~GtxTextLineBuilder();

    void Run();
    void ExtractRecords(RecordTable& out);
    // A line record for every blank line with a selected item, appended without sorting.
    void AddBlankLineRecords(RecordTable& out);

    const GTable<GtxTextRecognitionLine*>& GetLines() const { return mLines; }
    const GTable<GtxTextRecognitionLine*>& GetBlankLines() const { return mBlankLines; }
    const GTable<GtxTextBlock*>& GetBlocks() const { return mBlocks; }

private:
    void BuildLines();
    void BuildBlocks();

    int32_t mMode;
    bool mOwnsReport;
    GtxTextInfoReport* mReport;
    GTable<GtxTextRecognitionLine*> mLines;
    GTable<GtxTextRecognitionLine*> mBlankLines;
    GTable<GtxTextBlock*> mBlocks;
};
