#pragma once

#include "core/text/GString.h"
#include "model/content/GOPageLabel.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Gives every page it is given a label of its own: the numbering style, the prefix and the
// number of the page's current label are replaced as chosen, the changed pages numbered
// consecutively from "Start".
class GOVChangePageLabels : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4891;
    enum : int32_t {
        kStyleActiveTag = 1,
        kStyleTag = 2,
        kPrefixActiveTag = 3,
        kPrefixTag = 4,
        kStartActiveTag = 5,
        kStartTag = 6
    };

    GOVChangePageLabels(bool styleActive, GOPageLabel::NumberStyle style, bool prefixActive,
                        const GString& prefix, bool startActive, int32_t start);
    // The running number is not copied.
    GOVChangePageLabels(const GOVChangePageLabels& other);
    ~GOVChangePageLabels() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    bool Validate(GString& why) const override;
    // Each run numbers from "Start" again.
    void PrepareRun() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    int32_t ChangePage(GOPage* page) override;
    void ConfigurationCreated() override;

    bool GetStyleActive() const { return mStyleActive; }
    GOPageLabel::NumberStyle GetStyle() const { return mStyle; }
    bool GetPrefixActive() const { return mPrefixActive; }
    const GString& GetPrefix() const { return mPrefix; }
    bool GetStartActive() const { return mStartActive; }
    int32_t GetStart() const { return mStart; }

private:
    bool mStyleActive;
    GOPageLabel::NumberStyle mStyle;
    bool mPrefixActive;
    GString mPrefix;
    bool mStartActive;
    int32_t mStart;
    int32_t mRunningNumber;
};

void CreateChangePageLabels(GOVisitorRegistration& registration);
