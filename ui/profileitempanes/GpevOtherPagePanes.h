#pragma once

#include "ui/profileitempanes/GpevProfileItemPane.h"

class GQUIExpandCollapseWidget;
class GvvCheckBoxWithVariable;
class QComboBox;

// The panes of the empty-page, media-box position and page-scaling checks.

// Empty pages, optionally looking only at the objects inside a page box, and the fix that
// removes them.
class GpevEmptyPage : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t {
        kInsideBoxKey = 6039,
        kPageBoxKey = 6040,
        kFixKey = 6052,
        kSectionKey = 6057,
        kIgnoreInvisibleKey = 6074,
    };

    GpevEmptyPage(GpetProfileItem& item, QWidget* parent);
    ~GpevEmptyPage() override;

    GQUIExpandCollapseWidget* GetSection() const { return mSection; }
    GvvCheckBoxWithVariable* GetInsideBox() const { return mInsideBox; }
    QComboBox* GetPageBoxPopup() const { return mPageBox; }
    GvvCheckBoxWithVariable* GetInvisibleBox() const { return mInvisibleBox; }
    GvvCheckBoxWithVariable* GetFixBox() const { return mFixBox; }

private:
    GQUIExpandCollapseWidget* mSection;
    GvvCheckBoxWithVariable* mInsideBox;
    QComboBox* mPageBox;
    GvvCheckBoxWithVariable* mInvisibleBox;
    GvvCheckBoxWithVariable* mFixBox;
};

// A media box away from the origin, and the fix that moves it there.
class GpevPositionMediaBox : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t { kFixKey = 6071 };

    GpevPositionMediaBox(GpetProfileItem& item, QWidget* parent);
    ~GpevPositionMediaBox() override;

    GvvCheckBoxWithVariable* GetFixBox() const { return mFixBox; }

private:
    GvvCheckBoxWithVariable* mFixBox;
};

// A page scaling factor, and the fix that applies or removes it.
class GpevScaledPage : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t { kFixKey = 6033, kMethodKey = 6034 };

    GpevScaledPage(GpetProfileItem& item, QWidget* parent);
    ~GpevScaledPage() override;

    GvvCheckBoxWithVariable* GetFixBox() const { return mFixBox; }
    QComboBox* GetMethodPopup() const { return mMethod; }

private:
    GvvCheckBoxWithVariable* mFixBox;
    QComboBox* mMethod;
};
