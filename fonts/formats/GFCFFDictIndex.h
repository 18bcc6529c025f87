#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSmartPtr.h"
#include "fonts/formats/GFCFFObject.h"

// An INDEX whose items are DICTs, held as the DICTs themselves.
class GFCFFDictIndex : public GFCFFObject {
public:
    GFCFFDictIndex();
    ~GFCFFDictIndex() override;

    int64_t GetSize(int32_t width) const override;
    void Write(int32_t width, GBuffer& out, GTable<CFFFixup>& fixups) const override;
    int64_t Read(const uint8_t* data, int64_t length, bool copy, GFReportCFF& report) override;
    // Reads every DICT (which -1) or only item which.
    int64_t ReadAt(const uint8_t* data, int64_t length, bool copy, GFReportCFF& report,
                   int32_t which);

    int32_t GetCount() const { return mDicts.GetCount(); }
    GFCFFDict* GetDict(int32_t i) const;
    // The handle shares its count with every DICT entry that holds the same DICT.
    const GSmartPtr<GFCFFObject>& GetSharedDict(int32_t i) const { return mDicts[i]; }
    // False, with nothing appended, for an object that is no DICT.
    bool AppendDict(const GSmartPtr<GFCFFObject>& dict);
    void RemoveAll() { mDicts.RemoveAll(); }

    // The offSize and the whole size for an operand width. An empty DICT INDEX is the two bytes
    // of count 0, like any empty INDEX.
    void ComputeLayout(int32_t width, int32_t& offSize, int64_t& size) const;

private:
    // Held by their common base, so that a DICT that is also an entry's value has one count.
    GTable<GSmartPtr<GFCFFObject>> mDicts;
};
