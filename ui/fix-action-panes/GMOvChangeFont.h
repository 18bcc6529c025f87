#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"
#include "visitors/framework/GotFontPickerClient.h"

class GOFontResource;
class GvvCheckBoxWithVariable;
class GvvLineEditWithVariable;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The font change: a font looked up by name (its kind, subtype and embedding), or a font resource
// made from a font picked in the font picker and kept with the action; and how newly embedded
// composite fonts are handled afterwards. The pane reads every setting itself when it is built
// and writes each one from its own slot.
class GMOvChangeFont : public GMOvVisitorPane, public GotFontPickerClient {
    Q_OBJECT

public:
    GMOvChangeFont(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeFont() override;

    // Keeps an owned copy of the picked font, deleting any font kept before.
    void FontPicked(const GotFont& font) override;
    // Drops the kept font, deleting it when owned.
    virtual void DropPickedFont();

private slots:
    void SearchFontByNameClicked(bool inChecked);
    void FontByName_NameTextChanged(const QString& inText);
    void FontByName_SelectClicked();
    void FontByName_SimpleClicked(bool inChecked);
    void FontByName_CompositeClicked(bool inChecked);
    void FontByName_AutomaticTypeClicked(bool inChecked);
    void FontByName_Type1Clicked(bool inChecked);
    void FontByName_TrueTypeClicked(bool inChecked);
    void FontByName_AutomaticSubTypeClicked(bool inChecked);
    void FontByName_EmbedClicked(int inState);
    void UseFontResourceClicked(bool inChecked);
    void FontResource_CreateClicked();
    void SubsetEmbeddedCompositeClicked(bool inChecked);
    void KeepEmbeddedCompositeClicked(bool inChecked);

private:
    void ReadSettings();
    void ApplyMode(int32_t mode);
    void ApplyCompositeRule();
    void ShowFontResource(GOFontResource* resource);
    void WriteLong(const char* key, int32_t value);
    void WriteBool(const char* key, bool value);

    QRadioButton* mByName = nullptr;
    QLabel* mNameLabel = nullptr;
    GvvLineEditWithVariable* mName = nullptr;
    QPushButton* mSelectName = nullptr;
    QGroupBox* mTypeGroup = nullptr;
    QRadioButton* mSimple = nullptr;
    QRadioButton* mComposite = nullptr;
    QRadioButton* mAutomaticType = nullptr;
    QGroupBox* mSubTypeGroup = nullptr;
    QRadioButton* mType1 = nullptr;
    QRadioButton* mTrueType = nullptr;
    QRadioButton* mAutomaticSubType = nullptr;
    GvvCheckBoxWithVariable* mEmbed = nullptr;
    QRadioButton* mByResource = nullptr;
    QGroupBox* mResourceGroup = nullptr;
    QLabel* mResourceName = nullptr;
    QLabel* mResourceKind = nullptr;
    QLabel* mResourceEmbedding = nullptr;
    QPushButton* mCreateResource = nullptr;
    QGroupBox* mCompositeGroup = nullptr;
    QRadioButton* mSubset = nullptr;
    QRadioButton* mKeep = nullptr;
    GotFont* mPickedFont = nullptr;
    bool mOwnsPickedFont = false;
};
