#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvUnitSpinBoxWithVariable;
class QComboBox;

// The page-box difference checks, read as a sentence: the first box must be wider and higher
// than the second by the two differences.
class GMOvCheckDiffPageBoxes : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckDiffPageBoxes(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckDiffPageBoxes() override;

    QComboBox* GetFirstBox() const { return mFirstBox; }
    QComboBox* GetSecondBox() const { return mSecondBox; }
    GvvUnitSpinBoxWithVariable* GetWidthField() const { return mWidth; }
    GvvUnitSpinBoxWithVariable* GetHeightField() const { return mHeight; }

private:
    QComboBox* mFirstBox;
    QComboBox* mSecondBox;
    GvvUnitSpinBoxWithVariable* mWidth;
    GvvUnitSpinBoxWithVariable* mHeight;
};
