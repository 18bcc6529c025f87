/*
 * Declares the panes for checks on colour spaces, in three groups. The first derives from
 * GpevSentenceFixPane and adds nothing but a fix key for each class. The second shows a sentence
 * without a fix, and the third builds its own controls. The enumerators are the setting keys under
 * which a pane's controls are registered with the base class, and the constructors in the source
 * file bring the texts.
 */
#pragma once

#include "ui/profileitempanes/GpevSentenceFixPane.h"

// Only pointers to these two classes are used here, so their headers are needed just where the
// widgets are created.
class GovSelectICCProfilePane;
class GvvCheckBoxWithVariable;

// The panes of the checks that look at which colour spaces a document uses. Most of them tell
// in one sentence what the check looks for and switch the item's fix on with one box.

class GpevColorCalGray : public GpevSentenceFixPane {
    Q_OBJECT
public:
    // The sentence panes all call their key kFixKey, because the macro that defines their
    // constructors uses that name. Being an enumerator with a fixed type, it converts to int32_t
    // by itself and needs no definition elsewhere.
    enum : int32_t { kFixKey = 11009 };
    GpevColorCalGray(GpetProfileItem& item, QWidget* parent);
    ~GpevColorCalGray() override;
};

// Shares its fix label and fix tooltip with GpevColorCalGray; the sentence, the check tooltip and
// the key differ.
class GpevColorCalRGB : public GpevSentenceFixPane {
    Q_OBJECT
public:
    enum : int32_t { kFixKey = 11004 };
    GpevColorCalRGB(GpetProfileItem& item, QWidget* parent);
    ~GpevColorCalRGB() override;
};

class GpevColorLab : public GpevSentenceFixPane {
    Q_OBJECT
public:
    enum : int32_t { kFixKey = 11005 };
    GpevColorLab(GpetProfileItem& item, QWidget* parent);
    ~GpevColorLab() override;
};

class GpevColorICCBased : public GpevSentenceFixPane {
    Q_OBJECT
public:
    enum : int32_t { kFixKey = 11006 };
    GpevColorICCBased(GpetProfileItem& item, QWidget* parent);
    ~GpevColorICCBased() override;
};

// Has a fix label of its own, unlike the four panes above, which share one.
class GpevColorImpureGray : public GpevSentenceFixPane {
    Q_OBJECT
public:
    enum : int32_t { kFixKey = 11007 };
    GpevColorImpureGray(GpetProfileItem& item, QWidget* parent);
    ~GpevColorImpureGray() override;
};

class GpevColorImpureBlack : public GpevSentenceFixPane {
    Q_OBJECT
public:
    enum : int32_t { kFixKey = 11008 };
    GpevColorImpureBlack(GpetProfileItem& item, QWidget* parent);
    ~GpevColorImpureBlack() override;
};

class GpevColorNChannel : public GpevSentenceFixPane {
    Q_OBJECT
public:
    enum : int32_t { kFixKey = 11063 };
    GpevColorNChannel(GpetProfileItem& item, QWidget* parent);
    ~GpevColorNChannel() override;
};

class GpevColorICCDefaultColorSpaces : public GpevSentenceFixPane {
    Q_OBJECT
public:
    enum : int32_t { kFixKey = 11073 };
    GpevColorICCDefaultColorSpaces(GpetProfileItem& item, QWidget* parent);
    ~GpevColorICCDefaultColorSpaces() override;
};

// Shows the same fix label as GpevColorICCTaggedText, but the keys 11092 and 11091 differ, so the
// two fixes are switched separately.
class GpevColorICCTaggedImage : public GpevSentenceFixPane {
    Q_OBJECT
public:
    enum : int32_t { kFixKey = 11092 };
    GpevColorICCTaggedImage(GpetProfileItem& item, QWidget* parent);
    ~GpevColorICCTaggedImage() override;
};

class GpevColorICCTaggedText : public GpevSentenceFixPane {
    Q_OBJECT
public:
    enum : int32_t { kFixKey = 11091 };
    GpevColorICCTaggedText(GpetProfileItem& item, QWidget* parent);
    ~GpevColorICCTaggedText() override;
};

class GpevColorNonCalibratedColorUsed : public GpevSentenceFixPane {
    Q_OBJECT
public:
    enum : int32_t { kFixKey = 11085 };
    GpevColorNonCalibratedColorUsed(GpetProfileItem& item, QWidget* parent);
    ~GpevColorNonCalibratedColorUsed() override;
};

class GpevColorNonGrayOrRGBUsed : public GpevSentenceFixPane {
    Q_OBJECT
public:
    enum : int32_t { kFixKey = 11086 };
    GpevColorNonGrayOrRGBUsed(GpetProfileItem& item, QWidget* parent);
    ~GpevColorNonGrayOrRGBUsed() override;
};

class GpevSpotColorAlternate : public GpevSentenceFixPane {
    Q_OBJECT
public:
    enum : int32_t { kFixKey = 11060 };
    GpevSpotColorAlternate(GpetProfileItem& item, QWidget* parent);
    ~GpevSpotColorAlternate() override;
};

// A check of one sentence without fix: the fix part stays empty.
class GpevColorSpaceLabelPane : public GpevProfileItemPane {
    Q_OBJECT
public:
    ~GpevColorSpaceLabelPane() override;

protected:
    // Protected, so that the pane is made only through a derived class, which supplies the
    // sentence and its tooltip as text ids.
    GpevColorSpaceLabelPane(GpetProfileItem& item, QWidget* parent, int32_t text, int32_t tip);
};

class GpevColorIndexed : public GpevColorSpaceLabelPane {
    Q_OBJECT
public:
    GpevColorIndexed(GpetProfileItem& item, QWidget* parent);
    ~GpevColorIndexed() override;
};

class GpevColorPatternShading : public GpevColorSpaceLabelPane {
    Q_OBJECT
public:
    GpevColorPatternShading(GpetProfileItem& item, QWidget* parent);
    ~GpevColorPatternShading() override;
};

class GpevSpotColorAmbiguous : public GpevColorSpaceLabelPane {
    Q_OBJECT
public:
    GpevSpotColorAmbiguous(GpetProfileItem& item, QWidget* parent);
    ~GpevSpotColorAmbiguous() override;
};

// Colours not tagged with any ICC profile, or not with the target one; the fix tags them.
class GpevColorICCXPane : public GpevProfileItemPane {
    Q_OBJECT
public:
    ~GpevColorICCXPane() override;

protected:
    // Text ids, filled by position from a braced list. As the four have the same type, the
    // compiler won't notice a changed order.
    struct Texts {
        int32_t check;
        int32_t fix;
        int32_t checkTip;
        int32_t fixTip;
    };
    // The texts are read only while the constructor runs, so callers may pass a temporary. The
    // keys are parameters because each derived class has its own pair.
    GpevColorICCXPane(GpetProfileItem& item, QWidget* parent, const Texts& texts,
                      int32_t comparisonKey, int32_t fixKey);
};

class GpevColorICCXImage : public GpevColorICCXPane {
    Q_OBJECT
public:
    // The popup's key and the fix box's key. The numbers interleave with those of
    // GpevColorICCXText, 11087 and 11089, so one can't be worked out from the other.
    enum : int32_t { kComparisonKey = 11088, kFixKey = 11090 };
    GpevColorICCXImage(GpetProfileItem& item, QWidget* parent);
    ~GpevColorICCXImage() override;
};

class GpevColorICCXText : public GpevColorICCXPane {
    Q_OBJECT
public:
    enum : int32_t { kComparisonKey = 11087, kFixKey = 11089 };
    GpevColorICCXText(GpetProfileItem& item, QWidget* parent);
    ~GpevColorICCXText() override;
};

// RGB colours; the option, in a collapsible section, counts ICC-based RGB as RGB too.
class GpevColorRGB : public GpevProfileItemPane {
    Q_OBJECT
public:
    // Three independent values: the state of the collapsible section, the option inside it and the
    // fix.
    enum : int32_t { kOpenKey = 11011, kOptionKey = 11015, kFixKey = 11003 };
    GpevColorRGB(GpetProfileItem& item, QWidget* parent);
    ~GpevColorRGB() override;
};

// Default colour spaces against PDF/X-3; the fix sets the gray, RGB and CMYK spaces from three
// chosen ICC profiles.
class GpevDefaultColorSpace : public GpevProfileItemPane {
    Q_OBJECT
public:
    // The fix switch, then one key for each chosen profile.
    enum : int32_t { kFixKey = 30041, kGrayKey = 30042, kRGBKey = 30043, kCMYKKey = 30044 };
    GpevDefaultColorSpace(GpetProfileItem& item, QWidget* parent);
    ~GpevDefaultColorSpace() override;

    // The getters lend out widgets that belong to the fix part: callers must not delete them or
    // keep them longer than the pane.
    GvvCheckBoxWithVariable* GetFixBox() const { return mFixBox; }
    GovSelectICCProfilePane* GetGrayChooser() const { return mGrayChooser; }
    GovSelectICCProfilePane* GetRGBChooser() const { return mRGBChooser; }
    GovSelectICCProfilePane* GetCMYKChooser() const { return mCMYKChooser; }

public slots:
    // Connected by its name through SLOT(), so a renamed slot still compiles and the mismatch
    // shows up only at run time.
    void UpdateColorSpaces();

private:
    // Set once in the constructor, before any signal is connected to the slot that reads the
    // choosers.
    GvvCheckBoxWithVariable* mFixBox;
    GovSelectICCProfilePane* mGrayChooser;
    GovSelectICCProfilePane* mRGBChooser;
    GovSelectICCProfilePane* mCMYKChooser;
};
