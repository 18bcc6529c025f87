#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Gives every stroked path and every text whose render mode strokes the line cap asked for:
// 0 butt, 1 round, 2 projecting square.
class GOVChangeLineCap : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 1008;
    enum : int32_t { kLineCapTag = 1 };

    explicit GOVChangeLineCap(int32_t value);
    ~GOVChangeLineCap() override;

    int32_t GetLineCap() const { return mValue; }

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
void CreateChangeLineCap(GOVisitorRegistration&);
