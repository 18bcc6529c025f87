#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSmartPtr.h"
#include "fonts/formats/GFCFFObject.h"

// One DICT as a list of entries: operator, value object (shared, null for an entry without
// operands) and entry kind, in DICT order.
class GFCFFDict : public GFCFFObject {
public:
    GFCFFDict();
    ~GFCFFDict() override;

    int64_t GetSize(int32_t width) const override;
    void Write(int32_t width, GBuffer& out, GTable<CFFFixup>& fixups) const override;
    int64_t Read(const uint8_t* data, int64_t length, bool copy, GFReportCFF& report) override;

    int32_t GetCount() const { return mOperators.GetCount(); }
    void AddEntry(uint16_t op, const GSmartPtr<GFCFFObject>& value, CFFEntryKind kind);
    int32_t FindOperator(uint16_t op) const;
    uint16_t GetOperator(int32_t i) const { return mOperators[i]; }
    GFCFFObject* GetValue(int32_t i) const { return mValues[i].Get(); }
    const GSmartPtr<GFCFFObject>& GetSharedValue(int32_t i) const { return mValues[i]; }
    CFFEntryKind GetEntryKind(int32_t i) const { return CFFEntryKind(mKinds[i]); }
    GFCFFObject* FindValue(uint16_t op) const;
    void SetValue(int32_t i, const GSmartPtr<GFCFFObject>& value) { mValues[i] = value; }
    void SetEntryKind(int32_t i, CFFEntryKind kind) { mKinds[i] = int32_t(kind); }
    // Replaces the first entry with the operator in place, or appends one.
    void SetOperator(uint16_t op, const GSmartPtr<GFCFFObject>& value, CFFEntryKind kind);
    void RemoveAt(int32_t i);
    bool RemoveOperator(uint16_t op);
    // to counts after the removal.
    void MoveEntry(int32_t from, int32_t to);
    void RemoveAll();

    // The operand bytes at data: the next entry's operands end at operandEnd and its operator
    // (or -1 when the DICT ends first) takes the bytes up to next. -2 for a byte 255.
    static int32_t ScanEntry(const uint8_t* data, int64_t length, int64_t start,
                             int64_t& operandEnd, int64_t& next);

private:
    GTable<uint16_t> mOperators;
    GTable<GSmartPtr<GFCFFObject>> mValues;
    GTable<int32_t> mKinds;
};
