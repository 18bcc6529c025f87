#pragma once

#include "core/text/GString.h"
#include "ui/profileitempanes/GpevProfileItemPane.h"
#include "visitors/framework/GotFontPickerClient.h"

class GpetProfileEditorTool;
class GQUIExpandCollapseWidget;
class GvvCheckBoxWithVariable;
class GvvLineEditWithVariable;
class QComboBox;
class QRadioButton;
class QToolButton;

// The panes of the font checks.

// A check part of one describing label, and optionally a fix part of one check box.
class GpevFontLabelPane : public GpevProfileItemPane {
    Q_OBJECT
public:
    ~GpevFontLabelPane() override;

    // Null without a fix.
    GvvCheckBoxWithVariable* GetFixBox() const { return mFixBox; }

protected:
    struct Texts {
        int32_t label;
        int32_t checkTip;
        int32_t fix;    // 0: no fix
        int32_t fixTip; // 0: none
    };
    GpevFontLabelPane(GpetProfileItem& item, QWidget* parent, const Texts& texts,
                      int32_t fixKey = 0);

private:
    GvvCheckBoxWithVariable* mFixBox = nullptr;
};

// City font.
class GpevFontCity : public GpevFontLabelPane {
    Q_OBJECT
public:
    GpevFontCity(GpetProfileItem& item, QWidget* parent);
    ~GpevFontCity() override;
};

// Multiple Master font.
class GpevFontMultipleMaster : public GpevFontLabelPane {
    Q_OBJECT
public:
    GpevFontMultipleMaster(GpetProfileItem& item, QWidget* parent);
    ~GpevFontMultipleMaster() override;
};

// Type 3 font.
class GpevFontType3 : public GpevFontLabelPane {
    Q_OBJECT
public:
    GpevFontType3(GpetProfileItem& item, QWidget* parent);
    ~GpevFontType3() override;
};

// Completely embedded composite font.
class GpevFontsEmbeddedForComposite : public GpevFontLabelPane {
    Q_OBJECT
public:
    GpevFontsEmbeddedForComposite(GpetProfileItem& item, QWidget* parent);
    ~GpevFontsEmbeddedForComposite() override;
};

// Artificial italic style.
class GpevFontsFontStyleItalic : public GpevFontLabelPane {
    Q_OBJECT
public:
    GpevFontsFontStyleItalic(GpetProfileItem& item, QWidget* parent);
    ~GpevFontsFontStyleItalic() override;
};

// Artificial bold style.
class GpevFontStyleBold : public GpevFontLabelPane {
    Q_OBJECT
public:
    GpevFontStyleBold(GpetProfileItem& item, QWidget* parent);
    ~GpevFontStyleBold() override;
};

// Artificial outline style.
class GpevFontStyleOutline : public GpevFontLabelPane {
    Q_OBJECT
public:
    GpevFontStyleOutline(GpetProfileItem& item, QWidget* parent);
    ~GpevFontStyleOutline() override;
};

// Embedded OpenType font, with the fix that unembeds it.
class GpevFontEmbeddedOpenType : public GpevFontLabelPane {
    Q_OBJECT
public:
    GpevFontEmbeddedOpenType(GpetProfileItem& item, QWidget* parent);
    ~GpevFontEmbeddedOpenType() override;
};

// Embedded font that can be emulated, with the fix that unembeds it.
class GpevFontsEmbeddedAcrobatFont : public GpevFontLabelPane {
    Q_OBJECT
public:
    GpevFontsEmbeddedAcrobatFont(GpetProfileItem& item, QWidget* parent);
    ~GpevFontsEmbeddedAcrobatFont() override;
};

// Composite fonts, of one type or of all.
class GpevFontComposite : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t { kTypeKey = 18008 };

    GpevFontComposite(GpetProfileItem& item, QWidget* parent);
    ~GpevFontComposite() override;

    QComboBox* GetTypePopup() const { return mType; }

private:
    QComboBox* mType;
};

// Fonts with missing glyphs or metrics.
class GpevFontCorrupt : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t { kIgnoreSubsettedKey = 0 };

    GpevFontCorrupt(GpetProfileItem& item, QWidget* parent);
    ~GpevFontCorrupt() override;

    GvvCheckBoxWithVariable* GetSubsettedBox() const { return mSubsettedBox; }

private:
    GvvCheckBoxWithVariable* mSubsettedBox;
};

// Fonts that are or are not from a vendor.
class GpevFontFromVendor : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t { kConditionKey = 18002, kVendorKey = 18003 };

    GpevFontFromVendor(GpetProfileItem& item, QWidget* parent);
    ~GpevFontFromVendor() override;

    QComboBox* GetConditionPopup() const { return mCondition; }
    GvvLineEditWithVariable* GetVendorField() const { return mVendor; }

private:
    QComboBox* mCondition;
    GvvLineEditWithVariable* mVendor;
};

// Fonts of one name, with the fix that replaces them by another font. With a font-picker tool
// factory installed, a button beside each name field fills it from the font picker.
class GpevFontName : public GpevProfileItemPane, public GotFontPickerClient {
    Q_OBJECT
public:
    enum : int32_t { kFontNameKey = 18020, kFixKey = 18021, kReplacementKey = 18022 };
    // The picker's window: titled for a font name, with a progress window, without Apply.
    enum : int32_t { kPickerFlags = 13 };
    static constexpr const char* kPickerButtonName = "fontPickerButton";
    static constexpr const char* kFixPickerButtonName = "fixFontPickerButton";

    // The owner is the profile editor's tool (may be null).
    GpevFontName(GpetProfileItem& item, GpetProfileEditorTool* owner, QWidget* parent);
    ~GpevFontName() override;

    // Forgets the name last picked, then keeps the font's name when the font names one at all.
    void FontPicked(const GotFont& font) override;

    GvvLineEditWithVariable* GetNameField() const { return mNameField; }
    GvvCheckBoxWithVariable* GetFixBox() const { return mFixBox; }
    GvvLineEditWithVariable* GetReplacementField() const { return mReplacementField; }
    // Null without a font-picker tool factory.
    QToolButton* GetPickerButton() const { return mPickerButton; }
    QToolButton* GetFixPickerButton() const { return mFixPickerButton; }

public slots:
    void AllFontPickerButtonsClicked();
    void AllFixFontPickerButtonsClicked();

private:
    // Runs the picker; a picked name goes into the field and the setting.
    void PickInto(GvvLineEditWithVariable* field, int32_t key);

    GString mPickedName;
    GvvLineEditWithVariable* mNameField;
    GvvCheckBoxWithVariable* mFixBox;
    GvvLineEditWithVariable* mReplacementField;
    QToolButton* mPickerButton = nullptr;
    QToolButton* mFixPickerButton = nullptr;
};

// Fonts not embedded, with what to leave out, and the fix that embeds them.
class GpevFontNotEmbedded : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t {
        kIgnoreStandardKey = 18010,
        kIgnoreEmulatedKey = 18011,
        kIgnoreOutsideKey = 18012,
        kPageBoxKey = 18013,
        kFixKey = 18016,
        kEmbedModeKey = 18017,
    };

    GpevFontNotEmbedded(GpetProfileItem& item, QWidget* parent);
    ~GpevFontNotEmbedded() override;

    GvvCheckBoxWithVariable* GetStandardBox() const { return mStandardBox; }
    GvvCheckBoxWithVariable* GetEmulatedBox() const { return mEmulatedBox; }
    GvvCheckBoxWithVariable* GetOutsideBox() const { return mOutsideBox; }
    QComboBox* GetPageBoxPopup() const { return mPageBox; }
    GvvCheckBoxWithVariable* GetFixBox() const { return mFixBox; }
    QRadioButton* GetCompletelyRadio() const { return mCompletely; }
    QRadioButton* GetSubsetRadio() const { return mSubset; }

private:
    GvvCheckBoxWithVariable* mStandardBox;
    GvvCheckBoxWithVariable* mEmulatedBox;
    GvvCheckBoxWithVariable* mOutsideBox;
    QComboBox* mPageBox;
    GvvCheckBoxWithVariable* mFixBox;
    QRadioButton* mCompletely;
    QRadioButton* mSubset;
};

// Fonts embedded completely or as a subset, and the fix that embeds them the other way.
class GpevFontsEmbeddedCompletely : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t { kKindKey = 18014, kFixKey = 18018 };

    GpevFontsEmbeddedCompletely(GpetProfileItem& item, QWidget* parent);
    ~GpevFontsEmbeddedCompletely() override;

    QComboBox* GetKindPopup() const { return mKind; }
    GvvCheckBoxWithVariable* GetFixBox() const { return mFixBox; }

public slots:
    void UpdateFixText(int inIndex);

private:
    QComboBox* mKind;
    GvvCheckBoxWithVariable* mFixBox;
};

// TrueType or Type 1 fonts, optionally leaving out composite fonts and fonts embedded as
// OpenType, in a section whose open state the item keeps.
class GpevFontTypePane : public GpevProfileItemPane {
    Q_OBJECT
public:
    ~GpevFontTypePane() override;

    GQUIExpandCollapseWidget* GetSection() const { return mSection; }
    GvvCheckBoxWithVariable* GetCompositeBox() const { return mCompositeBox; }
    GvvCheckBoxWithVariable* GetOpenTypeBox() const { return mOpenTypeBox; }

protected:
    struct Setup {
        int32_t title;
        int32_t checkTip;
        int32_t compositeTip;
        int32_t openTypeTip;
        int32_t sectionKey;
        int32_t compositeKey;
        int32_t openTypeKey;
    };
    GpevFontTypePane(GpetProfileItem& item, QWidget* parent, const Setup& setup);

private:
    GQUIExpandCollapseWidget* mSection;
    GvvCheckBoxWithVariable* mCompositeBox;
    GvvCheckBoxWithVariable* mOpenTypeBox;
};

class GpevFontTrueType : public GpevFontTypePane {
    Q_OBJECT
public:
    GpevFontTrueType(GpetProfileItem& item, QWidget* parent);
    ~GpevFontTrueType() override;
};

class GpevFontType1 : public GpevFontTypePane {
    Q_OBJECT
public:
    GpevFontType1(GpetProfileItem& item, QWidget* parent);
    ~GpevFontType1() override;
};
