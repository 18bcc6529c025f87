#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/memory/GValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GOVDefault.h"
#include "report/database/GrDefaultLogging.h"
#include "visitors/framework/GOVariableBindings.h"
#include "visitors/framework/GOVisitorExHandler.h"
#include "visitors/framework/GOVisitorIdentity.h"
#include "visitors/framework/GOVisitorVeriformate.h"

#include <cstdint>

class GName;
class GOColorSpec;
class GOTaggedRecord;
class GOVRunContext;
class GString;
class GvVariableEngine;

// The base of every action: a visitor with default forwarding, an identity, a logging part and
// the workflow flags, plus the settings every pane and variable binding works through.
//
// Settings are kept under byte-string keys as shared typed values. A value is never changed in
// place: a new value is put under the key, so a clone, which shares the value objects of the
// visitor it was made from, never sees the other's changes.
class GOVisitorBase : public GOVDefault,
                      public GOVisitorIdentity,
                      public GrDefaultLogging,
                      public GOVisitorVeriformate {
public:
    // Kind codes (GetKind).
    enum : int32_t {
        kChange = 1,
        kCheck = 2,
        kInform = 3,
        kSelect = 4,
        kRemove = 5,
        kAdd = 6,
        kInternal = 7,
        kCosmeticGroup = 8,
        kControl = 9,
    };
    // What an action may change (ModificationFlags).
    enum : int32_t {
        kModifiesPageContents = 4,
        kModifiesAnnotations = 8,
        kModifiesStructure = 32,
    };

    using Settings = GDict<GBuffer, GSharedObject<GValueImp>>;

    GOVisitorBase();
    // Shares the setting values and copies the bindings; the pane state is not copied.
    GOVisitorBase(const GOVisitorBase& other);
    GOVisitorBase& operator=(const GOVisitorBase&) = delete;
    ~GOVisitorBase() override;

    // The caller owns the new visitor.
    virtual GOVisitorBase* Clone() const = 0;
    // On false, why says what keeps the action from running.
    virtual bool Validate(GString& why) const;
    virtual int32_t ModificationFlags() const;
    virtual int32_t GetKind() const = 0;
    // What the action contributes to a run: by default a clone of itself. The list takes
    // ownership of what is appended.
    virtual void ExpandInto(GTable<GOVisitorBase*>& runList) const;
    // The context shared by the visitors of the run list that takes this one in; borrowed, it
    // outlives the run. Only actions that keep something between actions of a run need it.
    virtual void SetRunContext(GOVRunContext* context);
    virtual void PrepareRun();
    // Between runs: drops what a run left behind (caches keyed by objects of that run).
    virtual void ResetRunState();
    virtual void BeginDocument();
    virtual void EndDocument();
    // Around each page of a run: BeginPage before the page is visited, FinishPage once it has
    // been left. A runner that walks every action over a page before the next page calls them
    // for each action in list order, so what an action sets up for the page holds for the
    // actions after it until the page ends.
    virtual void BeginPage(GOPage* page);
    virtual void FinishPage(GOPage* page);
    // Also after a failed run.
    virtual void FinishRun();
    // Empties the table; false when tag 100005 holds neither a list of integers nor one integer.
    virtual bool ReadVersionList(const GOTaggedRecord& record, GTable<int32_t>& out) const;
    virtual void WriteSettings(const GOTaggedRecord& record) const = 0;
    virtual bool ReadSettings(const GOTaggedRecord& record) = 0;
    // How many selection-stack entries the action works on.
    virtual int32_t OperandCount() const;
    // Adds the setting, or replaces its value; value must not be null.
    virtual void DeclareSetting(const GBuffer& key, const GSharedObject<GValueImp>& value);
    // Null when the key is not declared.
    virtual GSharedObject<GValueImp> GetSetting(const GBuffer& key) const;
    // Replaces the value of a declared setting and answers it; an undeclared key is left alone
    // and null is answered.
    virtual GSharedObject<GValueImp> SetSetting(const GBuffer& key,
                                                const GSharedObject<GValueImp>& value);
    virtual bool HasSetting(const GBuffer& key) const;
    // Declares every setting of the class with its default.
    virtual void PublishDefaults();
    // Puts the class's current members into its settings.
    virtual void PublishValues();
    // Takes every setting of the expected type into the class's members.
    virtual void LoadSettings();
    // A colour setting (a GOColorSpec) and its component percentages: the colour is copied into
    // colour, then, for a Separation, RGB, CMYK or gray space, its value is made from the
    // percentages of that family (divided by 100 and clamped to 0..1). Answers 100 when the
    // colour has no space (the copy stays), 0 otherwise. A setting of another kind throws the
    // settings-type exception.
    int32_t LoadColorSetting(const GBuffer& colorKey, const GBuffer& grayKey, const GBuffer& redKey,
                             const GBuffer& greenKey, const GBuffer& blueKey,
                             const GBuffer& cyanKey, const GBuffer& magentaKey,
                             const GBuffer& yellowKey, const GBuffer& blackKey,
                             const GBuffer& tintKey, GOColorSpec& colour) const;
    // A colour setting as ten values: the colour (a copy) under colorKey, then the nine
    // percentages gray, red, green, blue, cyan, magenta, yellow, black and tint (component x 100)
    // under their keys. Only the components of the colour's family carry its value (Separation
    // tint; RGB and CalRGB three; CMYK four; gray and CalGray one); the rest, and all of them for
    // a colour without value, without space or of any other family, are 0. Declare adds the
    // settings; Publish replaces declared ones and leaves undeclared keys alone.
    void DeclareColorSetting(const GBuffer& colorKey, const GBuffer& grayKey, const GBuffer& redKey,
                             const GBuffer& greenKey, const GBuffer& blueKey,
                             const GBuffer& cyanKey, const GBuffer& magentaKey,
                             const GBuffer& yellowKey, const GBuffer& blackKey,
                             const GBuffer& tintKey, const GOColorSpec& colour);
    void PublishColorSetting(const GBuffer& colorKey, const GBuffer& grayKey, const GBuffer& redKey,
                             const GBuffer& greenKey, const GBuffer& blueKey,
                             const GBuffer& cyanKey, const GBuffer& magentaKey,
                             const GBuffer& yellowKey, const GBuffer& blackKey,
                             const GBuffer& tintKey, const GOColorSpec& colour);
    // The same ten values, each declared when its key is new and replaced when it is declared:
    // what a visitor calls when a colour of its own changed and its settings may or may not have
    // been published yet.
    void UpdateColorSetting(const GBuffer& colorKey, const GBuffer& grayKey, const GBuffer& redKey,
                            const GBuffer& greenKey, const GBuffer& blueKey, const GBuffer& cyanKey,
                            const GBuffer& magentaKey, const GBuffer& yellowKey,
                            const GBuffer& blackKey, const GBuffer& tintKey,
                            const GOColorSpec& colour);

    // The identity header.
    int32_t ReadVersions(const GOTaggedRecord& record) override;
    void WriteHeader(const GOTaggedRecord& record) override;
    bool ReadHeader(const GOTaggedRecord& record) override;

    void CollectDescriptions(Descriptions& out) const override;
    int32_t GetActionID() const override;

    // A finding shown as text: counts one instance of the current object and files the text (or
    // the message) under the key when the configuration's message shows that key.
    void LogString(GrRecordConfiguration* configuration, const GName& key, const GString& text);
    void LogStringID(GrRecordConfiguration* configuration, const GName& key, int32_t messageId);

    const Settings& GetSettings() const { return mSettings; }
    GOVariableBindings& GetVariableBindings() { return mBindings; }
    const GOVariableBindings& GetVariableBindings() const { return mBindings; }
    int32_t GetSubID() const { return mSubID; }
    void SetSubID(int32_t subID) { mSubID = subID; }

    // A value the configuration pane keeps with the visitor.
    void SetPaneState(const GSharedObject<GValueImp>& value) { mPaneState = value; }
    const GSharedObject<GValueImp>* GetPaneState() const {
        return mPaneState.IsNull() ? nullptr : &mPaneState;
    }
    bool HasPaneState() const { return !mPaneState.IsNull(); }

    // The handler of the walks of this visitor; a copy gets its own, bound to the copy.
    GExceptionHandler& GetExceptionHandler() override { return mExHandler; }
    GOVisitorExHandler& GetVisitorExHandler() { return mExHandler; }

    // The capability bit of the visitor's kind, which the editors match against the places an
    // action may go: select 1; change, remove and add 2; check 4; inform 8; cosmetic group 16;
    // control 32; internal actions and unknown kinds 0.
    static int32_t KindFlag(const GOVisitorBase& visitor);

    // Whether settings of the type code can be bound to variables.
    static bool IsBindableType(int32_t typeCode);
    // A new value of the type from the variable's value; null when the type cannot be bound or
    // the variable does not evaluate or convert.
    static GSharedObject<GValueImp> MakeSettingValueFromVariable(GvVariableEngine& engine,
                                                                 const GString& variableName,
                                                                 int32_t typeCode);

private:
    // Declares (or, with publish, sets) the colour and its nine percentages.
    void PutColorSetting(bool publish, const GBuffer* const (&keys)[10], const GOColorSpec& colour);

    int32_t mSubID;
    Settings mSettings;
    GOVariableBindings mBindings;
    GSharedObject<GValueImp> mPaneState;
    GOVisitorExHandler mExHandler;
};

// The components of a colour's family as fractions 0..1, in the order gray, red, green, blue,
// cyan, magenta, yellow, black, tint; the ones the family does not use, and all of them without
// a value or space or for another family, 0.
void GetColorComponents(const GOColorSpec& colour, double (&components)[9]);
// Replaces the colour's value, keeping its space, by one made of the components (fractions 0..1)
// of its family: Separation the tint; DeviceRGB and CalRGB red, green, blue; DeviceCMYK cyan,
// magenta, yellow, black; DeviceGray and CalGray the gray as a one-component tint value. A colour
// without space or of another family is left unchanged.
void SetColorFromComponents(double gray, double red, double green, double blue, double cyan,
                            double magenta, double yellow, double black, double tint,
                            GOColorSpec& colour);
