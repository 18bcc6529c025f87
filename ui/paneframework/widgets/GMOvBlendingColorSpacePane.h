#pragma once

#include "core/memory/GNonCopyable.h"
#include "core/memory/GSharedObject.h"
#include "model/resources/GOColorSpaceResource.h"

#include <QMetaType>
#include <QWidget>

#include <cstdint>

class GovTaggingPane;
class QComboBox;
class QLabel;

// The signal carries the space through Qt's meta-types, which need the complete class.
using GOUniformColorSpaceP = GSharedObject<GOColorSpaceResource>;
Q_DECLARE_METATYPE(GOUniformColorSpaceP)

// Picks one blending colour space: none, a device space, a calibrated space or a device space
// tagged with an ICC profile, and announces the choice as a colour space (null for none). The
// owner keeps the announced value and shows a stored one with SetBlendingColorSpace.
class GMOvBlendingColorSpacePane : public QWidget, public GNonCopyable {
    Q_OBJECT

public:
    // The message ids the fixed entries carry as item data.
    enum : int32_t {
        kNoneEntry = 5204460,
        kGrayEntry = 47000,
        kRGBEntry = 47001,
        kCMYKEntry = 47002,
        kCalibratedGrayEntry = 47004,
        kCalibratedRGBEntry = 47005,
    };

    // Without a label text the choice box stands above the tagging pane.
    GMOvBlendingColorSpacePane(QWidget* parent, const QString& labelText);
    ~GMOvBlendingColorSpacePane() override;

    // Shows the space (null for none) without announcing it.
    void SetBlendingColorSpace(const GOUniformColorSpaceP& space);

    QComboBox* GetChoiceBox() const { return mChoice; }
    GovTaggingPane* GetTaggingPane() const { return mTagging; }

signals:
    void BlendingColorSpaceChanged(GOUniformColorSpaceP inBlendingColorSpace);

private:
    void FillChoices(GOColorSpaceResource* space);
    void OnChoiceChanged(int index);
    void OnProfileChanged();
    // The space an entry stands for: the shared device spaces, new calibrated spaces, the shown
    // ICC-based space; null for the None entry.
    GOUniformColorSpaceP SpaceOfEntry(int index) const;
    void ShowAndAnnounce(const GOUniformColorSpaceP& space);

    QLabel* mLabel = nullptr;
    QComboBox* mChoice;
    GovTaggingPane* mTagging;
    // The ICC-based space of the extra entry, kept alive while the entry is listed.
    GOUniformColorSpaceP mShownICCSpace;
};
