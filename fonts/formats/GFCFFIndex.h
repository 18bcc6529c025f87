#pragma once

#include "fonts/formats/GFCFFData.h"

class GBuffer;

// One complete INDEX (count, offSize, offsets, data) in its CFF byte form.
class GFCFFIndex : public GFCFFData {
public:
    enum : int32_t { kMaxCount = 65535 };

    // An INDEX of count 0.
    GFCFFIndex();
    explicit GFCFFIndex(const GTable<GBuffer>& items);
    ~GFCFFIndex() override;

    int64_t Read(const uint8_t* data, int64_t length, bool copy, GFReportCFF& report) override;

    // The INDEX's length at data, or -1 (reported unless the data end inside the header).
    static int64_t Measure(const uint8_t* data, int64_t length, GFReportCFF& report);

    int32_t GetCount() const;
    // Callers keep 0 <= i <= count.
    int64_t GetItemStart(int32_t i) const;
    void GetItem(int32_t i, GBuffer& out) const;
    void GetItems(GTable<GBuffer>& out) const;
    // False, with the INDEX unchanged, for more items than a 16-bit count holds.
    bool SetItems(const GTable<GBuffer>& items);
    bool ReplaceItem(int32_t i, const GBuffer& item);
    bool KeepItems(const GTable<int>& numbers);

    // The INDEX bytes of the given items of this INDEX, in the list's order.
    bool BuildSubset(const GTable<int>& numbers, GBuffer& out) const;

private:
    int32_t GetOffSize() const;
    // The bytes of item i, checked against the buffer: empty when they fall outside it.
    void ItemSpan(int32_t i, int64_t& start, int64_t& length) const;
};

// The two bytes of an INDEX of count 0.
void MakeEmptyCFFIndex(GBuffer& out);
