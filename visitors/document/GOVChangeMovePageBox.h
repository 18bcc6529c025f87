#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Moves one page box of each selected page: an anchor of it onto the same anchor of another box,
// its lower-left corner to a given point, or by a translation; in the page's displayed
// orientation when asked. The other boxes stay as they are.
class GOVChangeMovePageBox : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4729;
    enum MoveType : int32_t { kAlignAnchor = 0, kMoveOrigin = 1, kTranslate = 2 };
    // Record tags.
    enum : int32_t {
        kMoveTypeTag = 0,
        kSourceBoxTag = 1,
        kTargetBoxTag = 2,
        kAnchorPointTag = 3,
        kNewOriginXTag = 4,
        kNewOriginYTag = 5,
        kUseRotationTag = 6,
        kXTranslationTag = 7,
        kYTranslationTag = 8,
    };
    // Displacements within this distance in both directions leave the page alone.
    static constexpr double kTolerance = 0.001;

    GOVChangeMovePageBox();
    ~GOVChangeMovePageBox() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    int32_t GetMoveType() const { return mMoveType; }
    int32_t GetSourceBox() const { return mSourceBox; }
    int32_t GetTargetBox() const { return mTargetBox; }
    int32_t GetAnchorPoint() const { return mAnchorPoint; }
    bool GetUseRotation() const { return mUseRotation; }
    // Type 1's new lower-left corner and type 2's distances.
    double GetNewOriginX() const { return mNewOriginX; }
    double GetNewOriginY() const { return mNewOriginY; }
    double GetXTranslation() const { return mXTranslation; }
    double GetYTranslation() const { return mYTranslation; }

    int32_t ChangePage(GOPage* page) override;

private:
    int32_t mMoveType;
    int32_t mSourceBox;
    int32_t mTargetBox;
    int32_t mAnchorPoint;
    double mNewOriginX;
    double mNewOriginY;
    bool mUseRotation;
    double mXTranslation;
    double mYTranslation;
};

// Registers the prototype: the bleed box onto the lower-left corner of the media box.
void CreateChangeMovePageBox(GOVisitorRegistration& registration);
