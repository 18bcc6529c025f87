#pragma once

#include "core/containers/GObserverT.h"
#include "core/containers/GTable.h"
#include "core/text/GString.h"
#include "ui/paneframework/GMOvVisitorPane.h"

#include <memory>

class GMOvGraphicsContentsPreviewPane;
class GMOvSelectAreaWidget;
class GMOvSelectionSource;
class GOVGrabbedTextInfo;
class GvvLineEditWithVariable;
class GvvUnitSpinBoxWithVariable;
class QButtonGroup;
class QComboBox;
class QPushButton;
class QTabWidget;

// The page number styled by example: a sample text grabbed from a page (shown when previews can
// be rendered, grabbed when the host gives a selection source), the digit run of it that becomes
// the number, where the number goes relative to a page box, how pages are counted, and the
// options of removing the old number, renumbering only and a white background.
class GMOvChangeAddPageNumber : public GMOvVisitorPane, public GObserverT<> {
    Q_OBJECT

public:
    GMOvChangeAddPageNumber(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeAddPageNumber() override;

    // The candidates for the sample text: the text itself, then for every run of the ASCII
    // digits a copy with that run replaced by "%pagenr%"; none for an empty text.
    static GTable<GString> BuildNumberSequences(const GString& text);

    // The selection source's notification: the grab button follows whether text is selected.
    void Changed(Subject* subject) override;

    void GrabSampleClicked();
    void SequenceIndexChanged(int index);
    void PositionFromArea();

private:
    void BuildPageNumberTab(QWidget* tab);
    void BuildOptionsTab(QWidget* tab);
    void TakeSelectionSource();
    // The sample stored under "GrabbedText"; a value of another type throws 2450.
    const GOVGrabbedTextInfo* StoredSample() const;
    void ShowSample(const GOVGrabbedTextInfo* sample);
    void FillSequenceList(const GOVGrabbedTextInfo* sample);

    QTabWidget* mTabs = nullptr;
    GMOvGraphicsContentsPreviewPane* mPreview = nullptr;
    QPushButton* mGrab = nullptr;
    GMOvSelectAreaWidget* mArea = nullptr;
    QComboBox* mReferenceBox = nullptr;
    QComboBox* mObjectsAnchor = nullptr;
    QComboBox* mReferenceBoxAnchor = nullptr;
    GvvUnitSpinBoxWithVariable* mXOffset = nullptr;
    GvvUnitSpinBoxWithVariable* mYOffset = nullptr;
    GvvLineEditWithVariable* mFirstPage = nullptr;
    QButtonGroup* mCounting = nullptr;
    QComboBox* mSequence = nullptr;
    // The hook's source, borrowed or owned; a build that throws still deletes an owned one.
    GMOvSelectionSource* mSource = nullptr;
    std::unique_ptr<GMOvSelectionSource> mOwnedSource;
};
