#pragma once

#include "core/containers/GTable.h"
#include "report/values/GrValue.h"
#include "report/values/GrValueGroup.h"

// Every distinct value of a key, kept in the order they arrived; shown sorted.
class GrGroupAll : public GrValueGroup {
public:
    GrGroupAll() = default;
    ~GrGroupAll() override;

    GrValueGroupPtr CreateEmpty() const override;
    GrValueGroupPtr Clone() const override;
    bool Accepts(const GrValue&) const override { return true; }
    // Keeps the first of equal values.
    void Add(GrValue* value, int32_t pageIndex) override;
    // The values' texts in ascending order, joined by ", "; "<MISSING VALUE!!>" without values.
    void GetText(GString& out) const override;
    // "AllValues", appended as stored.
    void Read(const GAObject& stored) override;
    GAObject Write(const GADoc& doc) const override;
    int32_t GetType() const override { return kAll; }

    int32_t GetCount() const { return mValues.GetCount(); }
    GrValue* GetAt(int32_t index) const { return mValues[index].Get(); }

private:
    GTable<GrValueRef> mValues;
};
