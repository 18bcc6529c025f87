#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Gives every text, the texts of clip paths included, the word spacing asked for, in units of the
// text's font size, so that it keeps its proportion whatever size the text is set at.
class GOVChangeWordSpacing : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 1015;
    enum : int32_t { kSpacingTag = 1 };

    explicit GOVChangeWordSpacing(double spacing);
    ~GOVChangeWordSpacing() override;

    double GetSpacing() const { return mSpacing; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    int32_t ChangeTextBase(GOTextBase* text) override;

private:
    double mSpacing;
};

// Registers the prototype: 1 em.
void CreateChangeWordSpacing(GOVisitorRegistration&);
