#pragma once

#include "core/geometry/GMatrix.h"
#include "core/memory/GSharedObject.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <memory>

class GOPage;
class GOVChangeMatrix;
class GOVisitorRegistration;
class GString;

// Scales each selected page to a target size: every box it holds about the lower-left corner of
// the source box as the page is displayed, and, when asked, the content with it. Width and
// height are each an absolute size, a percentage of the current one, or follow the other's
// factor.
class GOVChangeScaleEntirePage : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4303;
    enum ScaleMode : int32_t { kAbsolute = 0, kPercent = 1, kProportional = 2 };
    // Record tags.
    enum : int32_t {
        kSourceBoxTag = 1,
        kTargetWidthTag = 2,
        kTargetHeightTag = 3,
        kNonProportionalTag = 4,
        kScaleContentTag = 5,
        kWidthPercentTag = 6,
        kHeightPercentTag = 7,
        kWidthModeTag = 8,
        kHeightModeTag = 9,
    };
    // Factors this close to 1 leave the page alone.
    static constexpr double kEpsilon = 1.6e-5;

    GOVChangeScaleEntirePage();
    // The settings; no page, no matrix visitor, the identity and the flag cleared.
    GOVChangeScaleEntirePage(const GOVChangeScaleEntirePage& other);
    ~GOVChangeScaleEntirePage() override;

    GOVisitorBase* Clone() const override;
    // The newest settings version this class reads and writes.
    int32_t GetVersion() const override;
    // The oldest version that holds the current settings: the one a record is written with.
    int32_t GetStoredVersion() const;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    // The percentages from per cent.
    void LoadSettings() override;
    void ConfigurationCreated() override;

    bool GetScaleBoxesNonProportionally() const { return mBoxesNonProportional; }
    bool GetScaleContentNonProportionally() const { return mContentNonProportional; }
    bool GetScaleContent() const { return mScaleContent; }
    double GetWidthPercent() const { return mWidthPercent; }
    double GetHeightPercent() const { return mHeightPercent; }
    int32_t GetWidthMode() const { return mWidthMode; }
    int32_t GetHeightMode() const { return mHeightMode; }

    void LeavePage(GOPage* page) override;

    int32_t ChangePage(GOPage* page) override;
    int32_t ChangeAnnotation(GOAnnotation* annotation) override;
    int32_t ChangeElement(GOElement* element) override;
    int32_t ChangeClipText(GOClipText* clipText) override;
    int32_t ChangeClipPath(GOClipPath* clipPath) override;

private:
    // The matrix visitor for the current page, made afresh for another page.
    GOVChangeMatrix& MatrixVisitor();
    int32_t ChangeClip(GOClippingObject* clip);

    int32_t mSourceBox;
    double mTargetWidth;
    double mTargetHeight;
    bool mBoxesNonProportional;
    bool mScaleContent;
    bool mContentNonProportional;
    double mWidthPercent;
    double mHeightPercent;
    int32_t mWidthMode;
    int32_t mHeightMode;

    GMatrix mContentMatrix;
    bool mContentMatrixInForce;
    GSharedObject<GOPage> mMatrixPage;
    std::unique_ptr<GOVChangeMatrix> mMatrixVisitor;
};

void CreateChangeScaleEntirePage(GOVisitorRegistration& registration);
