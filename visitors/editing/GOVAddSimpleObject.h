#pragma once

#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "model/GOPage.h"
#include "model/elements/GOColorSpec.h"
#include "visitors/framework/GOVDefaultAdd.h"

#include <cstdint>
#include <memory>
#include <vector>

class GOContentObject;
class GOFontResource;
class GOPathSegments;
class GOVisitorRegistration;
class GrRecordConfiguration;

// "Add object": on every selected page a line, a rectangle (plain, rounded, inverted or
// chamfered corners), an ellipse or a one-line text, filled and/or stroked, in front of or
// behind the page content. A line is placed at its page-box anchor here; the other objects are
// made at the origin and placed by the move to the box anchor and the offset that follow in the
// run list. The text's placeholders are expanded per page; its font goes into each document once
// per run. Text that cannot be added is reported on every selected page instead.
class GOVAddSimpleObject : public GOVDefaultAdd {
public:
    static constexpr int32_t kVisitorID = 2058;
    enum ObjectKind : int32_t { kLine = 1, kRectangle = 2, kEllipse = 3, kText = 4 };
    enum CornerStyle : int32_t { kRectangular = 0, kRounded = 1, kInverted = 2, kChamfered = 3 };
    enum : int32_t {
        kObjectTag = 0,
        kForegroundTag = 1,
        kObjectRelativeTag = 2,
        kBoxRelativeTag = 3,
        kBoxTag = 4,
        kBoxOffsetTag = 5,
        kFromTag = 6,
        kToTag = 7,
        kWidthTag = 8,
        kHeightTag = 9,
        kTextTag = 10,
        kFontSizeTag = 11,
        kStrokeWidthTag = 12,
        kPageOffsetTag = 16,
        kUsePageRotationTag = 17,
        kUsePageScalingTag = 18,
        kUseBoxWidthTag = 19,
        kUseBoxHeightTag = 20,
        kWidthBoxTag = 21,
        kHeightBoxTag = 22,
        kRoundedTag = 23,
        kRadiusTag = 24,
        kCornerStyleTag = 25,
    };
    // Half the circle constant: the control offset of a quarter arc per unit of diameter.
    static constexpr double kEllipseKappa = 0.2761423749153967;
    static constexpr double kCircleKappa = 0.5522847498307935;

    GOVAddSimpleObject();
    // Copies the settings and the document font; no record configurations, no failure.
    GOVAddSimpleObject(const GOVAddSimpleObject& other);
    ~GOVAddSimpleObject() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    int32_t OperandCount() const override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void PrepareRun() override;
    void FinishRun() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    int32_t AddOnVisitPage(GOPage* page, AddedObjects& added) override;

    // The version a record of the current settings is written as.
    int32_t StoredVersion() const;
    // Width and height of a rectangle or ellipse on the page, in page space.
    void ComputeSize(GOPage& page, double& width, double& height) const;
    // The outline of a rectangle w x h with the corner style and the raw radius (already
    // divided by the user unit when asked, sign kept); of an ellipse in the box (0, 0)-(w, h).
    static void RectangleSegments(double w, double h, int32_t style, double radius,
                                  GOPathSegments& out);
    static void EllipseSegments(double w, double h, GOPathSegments& out);
    // A font for the text made from the font's program or name, of the kinds its own kind may
    // become; null when none can be made.
    static GOFontResource* MakeFontForText(GOFontResource& font, const GString& text);

    // The records of the text failures: "Add text failed", no font, font unusable, characters
    // missing, no encoding; null before the record configuration is made.
    std::vector<GrRecordConfiguration*> GetTextFailureRecords() const {
        return {mNoTextRecord, mNoFontRecord, mUnusableFontRecord, mMissingCharactersRecord,
                mNoEncodingRecord};
    }

    // The settings, public as the panes and tests read them.
    int32_t mObject = kLine;
    bool mForeground = true;
    int32_t mObjectRelative = 0;
    int32_t mBoxRelative = 1;
    GOPage::PageBoxType mBox = GOPage::kMediaBox;
    double mBoxOffsetX = 0;
    double mBoxOffsetY = 0;
    bool mUsePageRotation = true;
    bool mUsePageScaling = true;
    double mFromX = 0;
    double mFromY = 0;
    double mToX = 100;
    double mToY = 100;
    double mWidth = 200;
    double mHeight = 100;
    bool mUseBoxWidth = false;
    bool mUseBoxHeight = false;
    GOPage::PageBoxType mWidthBox = GOPage::kMediaBox;
    GOPage::PageBoxType mHeightBox = GOPage::kMediaBox;
    CornerStyle mCornerStyle = kRectangular;
    double mRadius = 10;
    GString mText;
    double mFontSize = 12;
    double mStrokeWidth = 1;
    GOColorSpec mFillColor;
    bool mHasFillColor = false;
    GOColorSpec mStrokeColor;
    bool mHasStrokeColor = true;
    GSharedObject<GOFontResource> mFont;

private:
    // Sets the failure record when the text cannot be added with the font.
    void PrepareFont();
    bool IsBound(const char* key) const;
    std::unique_ptr<GOContentObject> BuildObject(GOPage& page);

    GrRecordConfiguration* mNoTextRecord = nullptr;
    GrRecordConfiguration* mNoFontRecord = nullptr;
    GrRecordConfiguration* mUnusableFontRecord = nullptr;
    GrRecordConfiguration* mMissingCharactersRecord = nullptr;
    GrRecordConfiguration* mNoEncodingRecord = nullptr;
    GrRecordConfiguration* mFailure = nullptr;
    GSharedObject<GOFontResource> mDocumentFont;
};

QZV_VALUE_TYPE_CODE(1056, GOVAddSimpleObject::CornerStyle);

// Registers the prototype.
void CreateAddSimpleObject(GOVisitorRegistration&);
