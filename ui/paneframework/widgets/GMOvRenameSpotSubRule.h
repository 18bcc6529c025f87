#pragma once

#include "core/containers/GObserverT.h"
#include "core/containers/GSubjectT.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIWindow.h"

class GCurrentColorProvider;
class GOColorSpec;
class GvvLineEditWithVariable;
class QAction;
class QDialogButtonBox;
class QLabel;
class QToolButton;

using GSubject = GSubjectT<>;
using GObserver = GObserverT<>;

// One renaming of a spot colour: the current name and the new one, each as UTF-8 bytes.
struct GMOvRenameSpotRule {
    GBuffer mFrom;
    GBuffer mTo;
};

// The modal "Rename Spot Color Rule" window over one renaming: the names are typed, grabbed from
// the fill or stroke colour of the host's selection when that is a Separation colour, or picked
// from a colour library. It checks nothing: OK returns what the two fields hold.
class GMOvRenameSpotSubRule : public GQUIWindow, public GSubject, public GObserver {
    Q_OBJECT

public:
    // Runs the window over a copy of the rule (both names empty when its from name is); the
    // edited rule after OK, two empty names after Cancel.
    static GMOvRenameSpotRule EditRule(const GMOvRenameSpotRule& rule);

    explicit GMOvRenameSpotSubRule(const GMOvRenameSpotRule& rule);
    ~GMOvRenameSpotSubRule() override;

    const GMOvRenameSpotRule& GetRule() const { return mRule; }
    bool IsAccepted() const { return mAccepted; }

    // The provider's notification: the grab actions follow its colours.
    void Changed(GSubject* subject) override;

protected:
    void hideEvent(QHideEvent* event) override;

private slots:
    void FromSpotNameFieldTextChanged(const QString& inText);
    void ToSpotNameFieldTextChanged(const QString& inText);
    void FromGrab_FillActionClicked();
    void FromGrab_StrokeActionClicked();
    void ToGrab_FillActionClicked();
    void ToGrab_StrokeActionClicked();
    void FromColor_PickButtonClicked();
    void ToColor_PickButtonClicked();
    void OKButtonClicked();
    void CancelButtonClicked();

private:
    void UpdateGrabActions();
    // A Separation colour's colorant becomes the name of the field.
    void TakeSeparationName(const GOColorSpec* colour, bool toName);
    void PickName(bool toName);
    void ShowName(GvvLineEditWithVariable* field, const GBuffer& name);

    QLabel* mFromLabel = nullptr;
    QLabel* mToLabel = nullptr;
    GvvLineEditWithVariable* mFromField = nullptr;
    GvvLineEditWithVariable* mToField = nullptr;
    QToolButton* mFromPickButton = nullptr;
    QToolButton* mToPickButton = nullptr;
    QToolButton* mFromGrabButton = nullptr;
    QToolButton* mToGrabButton = nullptr;
    QAction* mFromGrabFill = nullptr;
    QAction* mFromGrabStroke = nullptr;
    QAction* mToGrabFill = nullptr;
    QAction* mToGrabStroke = nullptr;
    QDialogButtonBox* mButtons = nullptr;
    bool mAccepted = false;
    GMOvRenameSpotRule mRule;
    GCurrentColorProvider* mProvider = nullptr;
    bool mOwnsProvider = false;
};
