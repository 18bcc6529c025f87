#pragma once

#include "ui/profileitempanes/GpevProfileItemPane.h"

class GvvCheckBoxWithVariable;
class QComboBox;

// The panes of the checks of rendering parameters stored in the document.

// A custom function used for a scope of objects; the fix removes it there, and its text names
// the scope.
class GpevRenderingScopePane : public GpevProfileItemPane {
    Q_OBJECT
public:
    ~GpevRenderingScopePane() override;

    QComboBox* GetScopePopup() const { return mScope; }
    GvvCheckBoxWithVariable* GetFixBox() const { return mFixBox; }

protected:
    struct Texts {
        int32_t check;
        int32_t fixTemplate;
        int32_t checkTip;
        int32_t fixTip;
    };
    // oneRow puts the label and the popup on one row; fixKind (16003 or 0) adds the popup
    // choosing what the fix does.
    GpevRenderingScopePane(GpetProfileItem& item, QWidget* parent, const Texts& texts,
                           int32_t scopeKey, int32_t fixKey, bool oneRow, int32_t fixKindKey);
    void SetFixText(int index);

private:
    QComboBox* mScope;
    GvvCheckBoxWithVariable* mFixBox;
    int32_t mFixTemplate;
};

class GpevRenderingCustomXferCurve : public GpevRenderingScopePane {
    Q_OBJECT
public:
    enum : int32_t { kScopeKey = 16000, kFixKey = 16002, kFixKindKey = 16003 };
    GpevRenderingCustomXferCurve(GpetProfileItem& item, QWidget* parent);
    ~GpevRenderingCustomXferCurve() override;

public slots:
    void UpdateFixText(int inIndex);
};

class GpevRenderingCustomHalftone : public GpevRenderingScopePane {
    Q_OBJECT
public:
    enum : int32_t { kScopeKey = 16001, kFixKey = 16004 };
    GpevRenderingCustomHalftone(GpetProfileItem& item, QWidget* parent);
    ~GpevRenderingCustomHalftone() override;

public slots:
    void UpdateFixText(int inIndex);
};

class GpevRenderingCustomUCR : public GpevRenderingScopePane {
    Q_OBJECT
public:
    enum : int32_t { kScopeKey = 16014, kFixKey = 16015 };
    GpevRenderingCustomUCR(GpetProfileItem& item, QWidget* parent);
    ~GpevRenderingCustomUCR() override;

public slots:
    void Popup_UCRListSelectionChanged(int inIndex);
};

class GpevRenderingCustomBG : public GpevRenderingScopePane {
    Q_OBJECT
public:
    enum : int32_t { kScopeKey = 16016, kFixKey = 16017 };
    GpevRenderingCustomBG(GpetProfileItem& item, QWidget* parent);
    ~GpevRenderingCustomBG() override;

public slots:
    void UpdateFixText(int inIndex);
};

// A label and the fix that removes what it names.
class GpevRenderingFixOnlyPane : public GpevProfileItemPane {
    Q_OBJECT
public:
    ~GpevRenderingFixOnlyPane() override;

protected:
    GpevRenderingFixOnlyPane(GpetProfileItem& item, QWidget* parent, int32_t check, int32_t fix,
                             int32_t checkTip, int32_t fixTip, int32_t fixKey);
};

class GpevRenderingHalftonePhase : public GpevRenderingFixOnlyPane {
    Q_OBJECT
public:
    enum : int32_t { kFixKey = 16018 };
    GpevRenderingHalftonePhase(GpetProfileItem& item, QWidget* parent);
    ~GpevRenderingHalftonePhase() override;
};

class GpevRenderingIntent : public GpevRenderingFixOnlyPane {
    Q_OBJECT
public:
    enum : int32_t { kFixKey = 16013 };
    GpevRenderingIntent(GpetProfileItem& item, QWidget* parent);
    ~GpevRenderingIntent() override;
};

// Objects that use, or do not use, a rendering intent; the fix sets the required intent, or a
// replacement for the unwanted one.
class GpevRenderingWrongIntentPane : public GpevProfileItemPane {
    Q_OBJECT
public:
    ~GpevRenderingWrongIntentPane() override;

    QComboBox* GetRequirementPopup() const { return mRequirement; }
    QComboBox* GetIntentPopup() const { return mIntent; }
    QComboBox* GetReplacementPopup() const { return mReplacement; }
    GvvCheckBoxWithVariable* GetFixBox() const { return mFixBox; }

protected:
    // keys: requirement, intent, fix, replacement.
    GpevRenderingWrongIntentPane(GpetProfileItem& item, QWidget* parent, int32_t check,
                                 int32_t checkTip, const int32_t (&keys)[4]);
    void UpdateFixTextAndReplacement();

private:
    QComboBox* mRequirement;
    QComboBox* mIntent;
    QComboBox* mReplacement;
    GvvCheckBoxWithVariable* mFixBox;
};

class GpevRenderingWrongIntentText : public GpevRenderingWrongIntentPane {
    Q_OBJECT
public:
    enum : int32_t {
        kRequirementKey = 16005,
        kIntentKey = 16006,
        kFixKey = 16007,
        kReplacementKey = 16008
    };
    GpevRenderingWrongIntentText(GpetProfileItem& item, QWidget* parent);
    ~GpevRenderingWrongIntentText() override;

public slots:
    void UpdateImageFixText();
};

class GpevRenderingWrongIntentImages : public GpevRenderingWrongIntentPane {
    Q_OBJECT
public:
    enum : int32_t {
        kRequirementKey = 16009,
        kIntentKey = 16010,
        kFixKey = 16011,
        kReplacementKey = 16012
    };
    GpevRenderingWrongIntentImages(GpetProfileItem& item, QWidget* parent);
    ~GpevRenderingWrongIntentImages() override;

public slots:
    void UpdateImagesFixImages();
};
