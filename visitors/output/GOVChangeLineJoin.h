#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Gives every stroked path and every text whose render mode strokes the line join asked for:
// 0 miter, 1 round, 2 bevel.
class GOVChangeLineJoin : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 1009;
    enum : int32_t { kLineJoinTag = 1 };

    explicit GOVChangeLineJoin(int32_t value);
    ~GOVChangeLineJoin() override;

    int32_t GetLineJoin() const { return mValue; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    int32_t ChangePath(GOPath* path) override;
    int32_t ChangeText(GOText* text) override;

private:
    int32_t mValue;
};

// Registers the prototype: 0.
void CreateChangeLineJoin(GOVisitorRegistration&);
