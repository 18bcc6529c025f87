#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the pages whose boxes have a property: a box defined or not (option 666), trim box and
// crop or art box both defined and different (667), a box reaching beyond the media box (668),
// the bleed box around a second box by a compared distance on chosen sides (669). Distances
// compare with a tolerance of 0.5 point under the coordinates rounding rule.
class GOVSelectByPageBoxProps : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 3118;
    enum : int32_t { kDefined = 666, kDifferent = 667, kTooLarge = 668, kBleedAround = 669 };
    enum : int32_t { kTrimAndCrop = 101, kTrimAndArt = 102 };
    enum : int32_t {
        kBoxTag = 1,
        kSelectIfNotDefinedTag = 2,
        kSelectOptionTag = 3,
        kPageBox2Tag = 4,
        kCompareOperationTag = 5,
        kPointsTag = 6
    };

    GOVSelectByPageBoxProps(int32_t option, int32_t box, int32_t box2, double points,
                            int32_t compareOperation, bool selectIfNotDefined, bool left,
                            bool right, bool top, bool bottom, bool mirror);
    GOVSelectByPageBoxProps(const GOVSelectByPageBoxProps& other);
    ~GOVSelectByPageBoxProps() override;

    int32_t GetOption() const { return mOption; }
    int32_t GetBox() const { return mBox; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool SelectPage(GOPage* page) override;
    bool SelectObject(GOObject* object) override;

private:
    bool Test(GOPage* page) const;

    int32_t mOption;
    int32_t mBox;
    int32_t mBox2;
    double mPoints;
    int32_t mCompareOperation;
    bool mSelectIfNotDefined;
    bool mLeft, mRight, mTop, mBottom, mMirror;
    bool mLastResult;
};

// Reports the pages whose boxes have one of the four properties, one id per property (3119 to
// 3122), through a page-box property selection built from its settings.
class GOVCheckPageBoxProps : public GOVDefaultCheck {
public:
    enum : int32_t {
        kDefinedCheck = 314,
        kDifferentCheck = 315,
        kTooLargeCheck = 316,
        kBleedCheck = 317
    };
    enum : int32_t {
        kCheckOptionTag = 1,
        kPageBoxTag = 2,
        kPageBox2Tag = 3,
        kPointsTag = 4,
        kCompareOperationTag = 5,
        kBleedLeftTag = 6,
        kBleedRightTag = 7,
        kBleedTopTag = 8,
        kBleedBottomTag = 9,
        kMirrorMarginsTag = 10
    };

    GOVCheckPageBoxProps(int32_t checkOption, int32_t pageBox, int32_t pageBox2, double points,
                         int32_t compareOperation);
    GOVCheckPageBoxProps(const GOVCheckPageBoxProps& other);
    ~GOVCheckPageBoxProps() override;

    int32_t GetCheckOption() const { return mCheckOption; }
    void SetSides(bool left, bool right, bool top, bool bottom, bool mirror);
    // 1 with all four sides and no mirroring, else 2.
    int32_t StoredVersion() const;
    const GOVSelectByPageBoxProps* GetCandidate() const;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    void CheckPage(GOPage* page) override;

private:
    void BuildCandidate();

    int32_t mCheckOption;
    int32_t mPageBox;
    int32_t mPageBox2;
    double mPoints;
    int32_t mCompareOperation;
    bool mLeft, mRight, mTop, mBottom, mMirror;
};

void CreateSelectByPageBoxProps(GOVisitorRegistration&);
void CreateCheckPageBoxProps(GOVisitorRegistration&);
