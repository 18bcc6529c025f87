#pragma once

#include "core/geometry/GPositionSupport.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "model/GOPage.h"
#include "model/elements/GOColorSpec.h"
#include "visitors/framework/GOVDefaultAdd.h"

#include <cstdint>

class GOFontResource;
class GOVisitorRegistration;
class GrRecordConfiguration;
struct GOVBarcodeParameters;

// "Add barcode": one barcode per selected page, made by the installed barcode encoder for the
// symbology "Type" indexes, over the box of the selected objects or at a position (absolute or
// anchored to a page box) of the size given, rotated in quarter turns beside the rectangle. The
// action draws nothing itself; a page the encoder makes nothing for is reported as failed and
// left as it was.
class GOVAddBarcode : public GOVDefaultAdd {
public:
    static constexpr int32_t kVisitorID = 4881;
    enum WidthReductionType : int32_t { kReductionAbsolute = 0, kReductionRelative = 1 };
    enum RotationType : int32_t { kRotate0 = 0, kRotate90 = 1, kRotate180 = 2, kRotate270 = 3 };
    enum QuietZoneType : int32_t { kQuietZoneDefault = 0, kQuietZoneGiven = 1 };
    enum PositionSizeType : int32_t { kFromSelection = 0, kPositionAndSize = 1 };
    enum PositionType : int32_t { kAbsolute = 0, kRelative = 1 };
    enum DataMatrixShape : int32_t { kSquare = 0, kRectangular = 1 };
    enum : int32_t {
        kTypeTag = 1,
        kValueTag = 2,
        kIgnoreCheckDigitsTag = 3,
        kReductionTypeTag = 4,
        kReductionTag = 5,
        kFontTag = 6,
        kFontSizeTag = 7,
        kCreateGroupTag = 8,
        kPositionSizeTypeTag = 9,
        kPositionTypeTag = 10,
        kAlignBarcodeTag = 11,
        kAlignPageBoxTag = 12,
        kPageBoxTag = 13,
        kHorizontalTag = 14,
        kVerticalTag = 15,
        kSizeWidthTag = 16,
        kSizeHeightTag = 17,
        kSizeLockTag = 18,
        kRotationTag = 19,
        kQuietZoneTypeTag = 20,
        kQuietZoneLeftTag = 21,
        kQuietZoneRightTag = 22,
        kQuietZoneTopTag = 23,
        kQuietZoneBottomTag = 24,
        kQuietZoneLockTag = 25,
        kCreateBackgroundTag = 26,
        kTranslateEscapesTag = 27,
        kDataMatrixShapeTag = 28,
        kDataMatrixSizeTag = 29,
    };

    GOVAddBarcode();
    // Copies the settings and shares the font; the copy makes its own record configurations.
    GOVAddBarcode(const GOVAddBarcode& other);
    ~GOVAddBarcode() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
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

    // The placement rectangle on the page (display coordinates, lower-left corner and extent
    // kept as left, bottom, right, top) and the rotation in degrees that goes with it.
    GRectBase<double> Placement(GOPage& page) const;
    int32_t RotationDegrees() const;
    // What the encoder is asked for on the page, the value's placeholders expanded.
    void FillParameters(GOPage& page, GOVBarcodeParameters& out) const;
    // The name of the selected type in the encoder's list; empty outside it.
    GString TypeName() const;
    // The versions a record of the current settings lists.
    GTable<int32_t> StoredVersions() const;

    GrRecordConfiguration* GetAddedRecord() const { return mAdded; }
    GrRecordConfiguration* GetFailedRecord() const { return mFailed; }

    // The settings, public as the panes and tests read them.
    int32_t mType = 13;
    GString mValue;
    bool mTranslateEscapeCharacters = false;
    bool mIgnoreCheckDigits = false;
    WidthReductionType mReductionType = kReductionAbsolute;
    double mReductionAbsoluteValue = 0;
    double mReductionRelativeValue = 0;
    GSharedObject<GOFontResource> mFont;
    double mFontSize = 10.0;
    bool mCreateGroup = true;
    bool mCreateBackground = true;
    GOColorSpec mBackground;
    GOColorSpec mForeground;
    PositionSizeType mPositionSizeType = kPositionAndSize;
    PositionType mPositionType = kRelative;
    double mAbsoluteHorizontal = 0;
    double mAbsoluteVertical = 0;
    GPositionSupport::Position mAlignBarcode = GPositionSupport::kCentre;
    GPositionSupport::Position mAlignPageBox = GPositionSupport::kCentre;
    GOPage::PageBoxType mPageBox = GOPage::kMediaBox;
    double mRelativeHorizontal = 0;
    double mRelativeVertical = 0;
    double mSizeWidth = 99.2126;
    double mSizeHeight = 73.7008;
    bool mSizeLock = false;
    RotationType mRotation = kRotate0;
    QuietZoneType mQuietZoneType = kQuietZoneDefault;
    double mQuietZoneLeft = 0;
    double mQuietZoneRight = 0;
    double mQuietZoneTop = 0;
    double mQuietZoneBottom = 0;
    bool mQuietZoneLock = true;
    DataMatrixShape mDataMatrixShape = kSquare;
    int32_t mDataMatrixSize = 0;

private:
    void ResetForRead();
    void CloneColorsInto(const GADoc& doc);

    GrRecordConfiguration* mAdded = nullptr;
    GrRecordConfiguration* mFailed = nullptr;
};

QZV_VALUE_TYPE_CODE(1051, GOVAddBarcode::WidthReductionType);
QZV_VALUE_TYPE_CODE(1052, GOVAddBarcode::RotationType);
QZV_VALUE_TYPE_CODE(1053, GOVAddBarcode::QuietZoneType);
QZV_VALUE_TYPE_CODE(1054, GOVAddBarcode::PositionSizeType);
QZV_VALUE_TYPE_CODE(1055, GOVAddBarcode::PositionType);
QZV_VALUE_TYPE_CODE(1066, GOVAddBarcode::DataMatrixShape);

// Registers the prototype.
void CreateAddBarcode(GOVisitorRegistration&);
