#pragma once

#include "core/containers/GObserverT.h"
#include "core/memory/GSharedObject.h"
#include "ui/paneframework/widgets/GMOvColorRemapConversions.h"

#include <QWidget>

#include <cstdint>
#include <memory>

class GCurrentColorProvider;
class GMOvColorExampleCard;
class GMOvColorRemapColorSpacePane;
class GMOvColorRemapData;
class GMOvColorRemapGrayToCMYKPane;
class GMOvColorRemapOverprintPane;
class GMOvColorRemapToColorspacePane;
class GOColorPatchContents;
class GOColorRemapRule;
class GOColorSpaceResource;
class GOColorSpec;
class GQUIDoubleSpinBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QStackedLayout;

// The observer side by the name the meta-object answers a cast for.
using GObserver = GObserverT<>;

// The editor of one colour-remap rule: what it matches ("Remap:"), what a match becomes ("To:",
// with the gray-to-CMYK option below) and the overprint of remapped objects ("Overprint:").
// Every user change runs one handler that writes the rule, announces valueChanged() once and
// shows the rule again; what is enabled, visible and shown follows from the rule alone. The
// pick buttons need the host's colour lookup, the grab buttons its current-colour hook.
class GMOvColorRemapDataPane : public QWidget, public GObserver {
    Q_OBJECT

public:
    // The rule is borrowed and must outlive the pane.
    GMOvColorRemapDataPane(GOColorRemapRule* rule, bool showPickButtons);
    ~GMOvColorRemapDataPane() override;

    void UpdateFromRule();
    void Changed(Subject* subject) override;

    // The page of the source stack for a source kind; -1 for an unknown kind.
    static int32_t SourcePageIndex(int32_t sourceType);
    // A percentage as the RGB range boxes show it: percent, or 0 to 255 when the preference says
    // so.
    static double RgbToDisplay(double percent);

signals:
    void valueChanged();

private:
    QWidget* BuildSourceSide();
    QWidget* BuildSourceColorPage(QWidget* parent);
    QWidget* BuildSourceRangePage(QWidget* parent);
    QWidget* BuildSourceChannelPage(QWidget* parent);
    QWidget* BuildTargetSide();
    QWidget* BuildTargetColorPage(QWidget* parent);
    QWidget* BuildTargetChannelPage(QWidget* parent);
    void ConnectHandlers();
    void UpdateGrabActions();
    void StoreRanges();
    // The source kind the source popup's entry stands for.
    int32_t SourceTypeOfEntry(int entry) const;
    // Ends a handler: announces the change and shows the rule again.
    void Done();

    void OnSourceTypeChosen();
    void OnSourceKindChosen();
    void OnSourceSlidersChanged();
    void OnTargetSlidersChanged();
    void OnRangeSpaceChosen();
    void OnRangeBoxChanged();
    void OnSourceChannelChosen();
    void OnTargetChannelChosen();
    void OnTargetTypeChosen();
    void OnTargetKindChosen();
    void OnICCBoxChanged();
    void OnSubPaneChanged();
    // Grabbing and picking: the colour (cloned into the scratch document for grabs) as the
    // source or target colour, or its Separation as the spot.
    void GrabColor(bool fill, bool target);
    void GrabSpot(bool fill, bool target);
    void PickColor(bool target);
    void PickSpot(bool target);

    bool mShowPickButtons = false;
    bool mUpdating = false;
    std::unique_ptr<GMOvColorRemapData> mData;
    GSharedObject<GOColorSpaceResource> mDefaultSeparation;
    GCurrentColorProvider* mProvider = nullptr;
    bool mOwnsProvider = false;
    std::unique_ptr<GOColorPatchContents> mSourceColorPatch;
    std::unique_ptr<GOColorPatchContents> mSourceChannelPatch;
    std::unique_ptr<GOColorPatchContents> mTargetChannelPatch;
    std::unique_ptr<GOColorPatchContents> mTargetColorPatch;

    // Source side.
    QComboBox* mSourceTypePopup = nullptr;
    QLabel* mAllOtherLabel = nullptr;
    QStackedLayout* mSourceStack = nullptr;
    GMOvColorRemapColorSpacePane* mColorSpacePane = nullptr;
    GMOvColorRemapColorPage mSourcePage;
    QStackedLayout* mSourceColorStack = nullptr;
    QCheckBox* mICCBox = nullptr;
    GMOvColorExampleCard* mSourceColorCard = nullptr;
    QComboBox* mRangePopup = nullptr;
    QStackedLayout* mRangeStack = nullptr;
    // Gray; red, green, blue; cyan, magenta, yellow, black: From and To each.
    GQUIDoubleSpinBox* mRangeFrom[8] = {};
    GQUIDoubleSpinBox* mRangeTo[8] = {};
    QLabel* mRGBUnits[3] = {};
    QComboBox* mSourceChannelPopup = nullptr;
    QLabel* mSourceSpotLabel = nullptr;
    GMOvColorExampleCard* mSourceChannelCard = nullptr;

    // Target side.
    QComboBox* mTargetTypePopup = nullptr;
    QComboBox* mTargetChannelPopup = nullptr;
    QStackedLayout* mTargetStack = nullptr;
    GMOvColorRemapToColorspacePane* mToColorSpacePane = nullptr;
    GMOvColorRemapColorPage mTargetPage;
    QStackedLayout* mTargetColorStack = nullptr;
    GMOvColorExampleCard* mTargetColorCard = nullptr;
    QLabel* mTargetSpotLabel = nullptr;
    GMOvColorExampleCard* mTargetChannelCard = nullptr;

    QStackedLayout* mGrayToCMYKStack = nullptr;
    GMOvColorRemapGrayToCMYKPane* mGrayToCMYKPane = nullptr;
    GMOvColorRemapOverprintPane* mOverprintPane = nullptr;
};
