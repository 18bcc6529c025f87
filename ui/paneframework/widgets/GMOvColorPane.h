#pragma once

#include "core/containers/GObserverT.h"
#include "core/memory/GSharedObject.h"
#include "model/elements/GOColorSpec.h"

#include <QWidget>

#include <memory>

class GCurrentColorProvider;
class GMOvPickColorButtons;
class GMOvRenderedPane;
class GOColorPatchContents;
class GOColorSpaceResource;
class GQUIGrayColoredSliderGrid;
class GQUIRGBColoredSliderGrid;
class GovCmykSlidersView;
class QComboBox;
class QLabel;
class QLineEdit;
class QStackedLayout;

// The observer side by the name the meta-object answers a cast for.
using GObserver = GObserverT<>;

// The shown name of the alternate space of an ICCBased colour; empty without one.
QString DescribeAlternateSpace(GOColorSpaceResource* alternate);

// The colour entry of the configuration panes: a popup for the kind of colour (the user swatch
// or one of the device and calibrated spaces), a page of sliders for the components, the pick
// and grab buttons and a rendered patch of the colour. The user swatch stands for any other
// colour: a Separation shows its colorant name and tint, an ICCBased colour its profile and
// alternate, any other colour is kept as it is. A pane never touches a visitor; the mutator
// colour pane binds it.
//
// The value starts empty (shown as DeviceGray black). Setting a value and every user change are
// announced by ValueChanged once. The pick button needs the host's colour lookup and the grab
// button its current-colour provider; without them they are hidden.
class GMOvColorPane : public QWidget, public GObserver {
    Q_OBJECT

public:
    // Popup entries.
    enum : int32_t {
        kUserSwatch = 0,
        kDeviceGray = 1,
        kDeviceRGB = 2,
        kDeviceCMYK = 3,
        kCalibratedGray = 4,
        kCalibratedRGB = 5,
    };
    // Pages of the component stack.
    enum : int32_t {
        kSeparationPage = 0,
        kGrayPage = 1,
        kRGBPage = 2,
        kCMYKPage = 3,
        kICCPage = 4,
    };

    explicit GMOvColorPane(QWidget* parent);
    ~GMOvColorPane() override;

    // The caller copies what it keeps.
    const GOColorSpec& GetValue() const { return mCurrent; }
    void SetValue(const GOColorSpec& colour);
    // Gray, red, green, blue, cyan, magenta, yellow, black, tint: each becomes the line edit of
    // its component's entry box, which takes it over.
    void SetLineEdits(QLineEdit* gray, QLineEdit* red, QLineEdit* green, QLineEdit* blue,
                      QLineEdit* cyan, QLineEdit* magenta, QLineEdit* yellow, QLineEdit* black,
                      QLineEdit* tint);
    // The sliders of the components (same order); the entry boxes are left as they are.
    void SetComponentsDisabled(bool gray, bool red, bool green, bool blue, bool cyan, bool magenta,
                               bool yellow, bool black, bool tint);
    // Shows the current colour.
    virtual void UpdateWidgets();

    // A colour without colour space becomes the default swatch colour.
    void EnsureColorSpace(GOColorSpec& colour) const;
    // The Separation "Black" (DeviceCMYK 0 0 0 1) at full tint.
    GOColorSpec GetDefaultSwatchColor() const;

    void Changed(Subject* subject) override;

signals:
    void ValueChanged();

private slots:
    void GrabFill();
    void GrabStroke();
    void ColorChanged();
    void PickClicked();
    void UserDefinedSelection(int inIndex);

private:
    void BuildWidgets();
    // The user swatch and the labels of a colour shown under "User Swatch"; answers its page.
    int32_t ShowUserSwatch(const GOColorSpec& colour);
    // The current colour in the space of the popup entry; false when it cannot be.
    bool ConvertToSelectedSpace(int32_t index);
    // Grab Fill and Grab Stroke enabled exactly when the provider has that colour.
    void UpdateGrabActions();
    // The provider's colour, copied into the scratch document, becomes the current colour.
    void TakeGrabbedColor(const GOColorSpec* colour);

    QComboBox* mPopup = nullptr;
    GMOvPickColorButtons* mButtons = nullptr;
    QStackedLayout* mStack = nullptr;
    QLabel* mSeparationLabel = nullptr;
    GQUIGrayColoredSliderGrid* mTintGrid = nullptr;
    GQUIGrayColoredSliderGrid* mGrayGrid = nullptr;
    GQUIRGBColoredSliderGrid* mRGBGrid = nullptr;
    GovCmykSlidersView* mCMYKView = nullptr;
    QLabel* mAlternateLabel = nullptr;
    QLabel* mProfileLabel = nullptr;
    GMOvRenderedPane* mRenderedPane = nullptr;
    std::unique_ptr<GOColorPatchContents> mPatch;
    GSharedObject<GOColorSpaceResource> mDefaultSwatchSpace;
    GOColorSpec mUserSwatch;
    GOColorSpec mCurrent;
    // From the host's current-colour hook, if any.
    GCurrentColorProvider* mProvider = nullptr;
    bool mOwnsProvider = false;
    bool mAcceptingInput = true;
};
