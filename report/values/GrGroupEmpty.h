#pragma once

#include "report/values/GrValueGroup.h"

// Takes no values and shows nothing.
class GrGroupEmpty : public GrValueGroup {
public:
    GrGroupEmpty() = default;
    ~GrGroupEmpty() override;

    GrValueGroupPtr CreateEmpty() const override;
    GrValueGroupPtr Clone() const override;
    bool Accepts(const GrValue&) const override { return false; }
    void Add(GrValue* value, int32_t pageIndex) override;
    void GetText(GString& out) const override;
    void Read(const GAObject& stored) override;
    // The null object.
    GAObject Write(const GADoc& doc) const override;
    int32_t GetType() const override { return kEmpty; }
};
