#pragma once

#include "core/containers/GTable.h"
#include "fonts/formats/GFCFFObject.h"
#include "fonts/formats/GFReportCFF.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class GBuffer;
class GFCFFFontSet;
class GFReport;
class GInStream;

// Writes a CFF object model as one compact CFF program: header, the four top-level INDEXes,
// then everything the DICTs point to in a fixed order, each shared object once, with every
// offset computed. The font set is never changed, so it can be written any number of times.
class GFCFFToCFF {
public:
    explicit GFCFFToCFF(const GFCFFFontSet& fontSet);
    GFCFFToCFF(const GFCFFToCFF&) = delete;
    GFCFFToCFF& operator=(const GFCFFToCFF&) = delete;
    virtual ~GFCFFToCFF();

    // On success the stream (a memory stream owning the bytes) replaces the one held before.
    bool Convert(std::unique_ptr<GInStream>& stream, GFReport* report);
    // On success the bytes are in a new buffer.
    bool WriteFontSet(std::unique_ptr<GBuffer>& buffer, GFReport* report);

    // The size of the program written with operand width 1, 3 or 5; -1 for a model that cannot
    // be written (an INDEX of more items than its count holds).
    int64_t ComputeTotalSize(int32_t width);

private:
    bool ChooseWidth(GFReport* report);
    int64_t SizeOfTree(const GFCFFObject* object, std::unordered_set<const GFCFFObject*>& counted,
                       bool& tooMany);
    template <class Visit>
    void ForEachPassValue(const std::vector<const GFCFFDict*>& dicts, Visit visit);
    void CollectDicts(const GFCFFObject* object, std::unordered_set<const GFCFFObject*>& seen,
                      std::vector<const GFCFFDict*>& dicts);
    void WriteObject(const GFCFFObject* object);
    bool ResolveFixups();
    void Reset();

    const GFCFFFontSet& mFontSet;
    GFReportCFF mReport;
    std::unique_ptr<GBuffer> mOutput;
    int32_t mWidth;
    int64_t mTotal;
    GTable<CFFFixup> mFixups;
    std::unordered_map<const GFCFFObject*, int32_t> mWritten;
};
