#pragma once

#include "core/containers/GObserverT.h"
#include "ui/paneframework/GMOvVisitorPane.h"

#include <QStringList>

class GMOvMutatorColorLineEdit;
class GvvCheckBoxWithVariable;
class GvvLineEditWithVariable;
class QComboBox;
class QGridLayout;
class QLabel;
class QRadioButton;

using GObserver = GObserverT<>;

// Selects objects whose fill or stroke colour lies inside a range per component of a colour
// space. The pane writes fill and stroke ("CheckWhat"), the colour space and the eight range
// values itself; the rows shown follow the colour space, and From never exceeds To by the
// fields' limits. It reloads when the shared display preferences change.
class GMOvSelectColorRange : public GMOvVisitorPane, public GObserver {
    Q_OBJECT

public:
    GMOvSelectColorRange(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectColorRange() override;

    bool KeyForSender(const QObject* sender, GBuffer& key) const override;
    void Changed(GSubjectT<>* subject) override;

    // The component names of a colour-space code; none for a code the pane does not offer.
    static QStringList ColorComponentNames(int32_t colorSpaceCode);

private slots:
    void RangeChanged();
    void FillColorCheckBoxClicked(int inState);
    void StrokeColorCheckBoxClicked(int inState);
    void ColorSpacePopupMenuSelectionChanged(int inIndex);
    void SelectAllRadioButtonClicked(bool inChecked);
    void SelectByNameRadioButtonClicked(bool inChecked);
    void HandleVariableChanged();

private:
    enum : int { kRows = 4 };

    struct Row {
        QLabel* name = nullptr;
        QWidget* widgets[5] = {};
        GMOvMutatorColorLineEdit* from = nullptr;
        GMOvMutatorColorLineEdit* to = nullptr;
        QLabel* units[2] = {};
    };

    void AddComponentRow(int index);
    void BindRangeEdit(GMOvMutatorColorLineEdit* edit, const GBuffer& key);
    void LoadFromVisitor();
    void UpdateControls();
    void ReadRanges(double from[kRows], double to[kRows]) const;
    void WriteRanges(const double from[kRows], const double to[kRows]);
    void ConstrainRanges(const double from[kRows], const double to[kRows]);
    int32_t ReadLong(const char* key) const;
    void WriteCheckWhat(bool fill, bool stroke);
    void UpdateNameEnabling();

    bool mUpdating = false;
    GvvCheckBoxWithVariable* mFill = nullptr;
    GvvCheckBoxWithVariable* mStroke = nullptr;
    QComboBox* mColorSpace = nullptr;
    GvvCheckBoxWithVariable* mConverted = nullptr;
    QWidget* mSpotSection = nullptr;
    QRadioButton* mSelectAll = nullptr;
    QRadioButton* mSelectByName = nullptr;
    GvvLineEditWithVariable* mColorantName = nullptr;
    GvvCheckBoxWithVariable* mAllowSpots = nullptr;
    QGridLayout* mRangeGrid = nullptr;
    Row mRowWidgets[kRows];
};
