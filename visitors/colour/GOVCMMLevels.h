#pragma once

#include "visitors/framework/GOVSettings.h"

#include <cstdint>

class GOVisitorRegistration;

// "Save current color management settings": pushes a level on both colour settings stacks when
// a page is visited, so that a colour-management action after it writes into a level of its
// own. When the page ends, whatever it pushed and nobody removed is removed again.
class GOVPushCMMLevel : public GOVSettings {
public:
    static constexpr int32_t kVisitorID = 4804;

    GOVPushCMMLevel();
    GOVPushCMMLevel(const GOVPushCMMLevel& other);
    ~GOVPushCMMLevel() override;

    // The level count before the last push; -1 before the first.
    int32_t GetRememberedLevelCount() const { return mLevelCount; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void VisitPage(GOPage* page) override;
    void FinishPage(GOPage* page) override;

private:
    int32_t mLevelCount;
};

// "Restore previous color management settings": removes one level of both colour settings
// stacks when a page is visited, but never one that was there when the page began.
class GOVPopCMMLevel : public GOVSettings {
public:
    static constexpr int32_t kVisitorID = 4805;

    GOVPopCMMLevel();
    GOVPopCMMLevel(const GOVPopCMMLevel& other);
    ~GOVPopCMMLevel() override;

    int32_t GetRememberedLevelCount() const { return mLevelCount; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void BeginPage(GOPage* page) override;
    void VisitPage(GOPage* page) override;

private:
    int32_t mLevelCount;
};

void CreatePushCMMLevel(GOVisitorRegistration&);
void CreatePopCMMLevel(GOVisitorRegistration&);
