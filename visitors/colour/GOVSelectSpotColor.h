#pragma once

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "graphics/colour/GCLibraryColorName.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class GCColorLibInfo;
class GOColorSpaceResource;
class GOVisitorRegistration;
class GString;

// "Select spot color": objects painted in a spot colour, in one named spot colour, in spot
// colours whose names match an expression, in those of a list, or in those of a colour library
// (optionally only where the alternate colour agrees, or disagrees, with the library's). The
// colorants that made an object selected go to the page's colorant list.
class GOVSelectSpotColor : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 2006;
    enum Mode : int32_t { kAll = 0, kByName = 1, kByExpression = 2, kByList = 3, kByLibrary = 4 };
    enum AlternateType : int32_t { kAnyAlternate = 0, kSameAlternate = 1, kOtherAlternate = 2 };
    enum : int32_t {
        kColorNameTag = 1,
        kModeTag = 2,
        kIgnoreCaseTag = 3,
        kLibraryNameTag = 4,
        kLibraryModelTag = 5,
        kAlternateTypeTag = 6,
    };

    // Every spot colour.
    GOVSelectSpotColor();
    // The text (several lines make a list), the mode and whether case is ignored.
    GOVSelectSpotColor(const GString& colorName, int32_t mode, bool ignoreCase);
    // The run tables are not copied.
    GOVSelectSpotColor(const GOVSelectSpotColor& other);
    ~GOVSelectSpotColor() override;

    // Splits the text at CR and LF into its non-empty lines.
    static void SplitNames(const GBuffer& text, GTable<GBuffer>& names);

    const GBuffer& GetColorName() const { return mColorName; }
    const GTable<GBuffer>& GetNameList() const { return mNames; }
    int32_t GetMode() const { return mMode; }
    bool GetIgnoreCase() const { return mIgnoreCase; }
    int32_t GetAlternateType() const { return mAlternateType; }
    const GCLibraryColorName& GetLibrary() const { return mLibrary; }
    void SetLibrary(const GCLibraryColorName& library, int32_t alternateType);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PrepareRun() override;
    void FinishRun() override;

    bool SelectShading(GOShading* shading) override;
    bool SelectImageInterface(GOImageInterface* image) override;
    bool SelectText(GOText* text) override;
    bool SelectPath(GOPath* path) override;

    // The colorants of the space (through Indexed and pattern spaces) that the mode matches,
    // appended to the list; whether there are any.
    bool MatchColorants(GOColorSpaceResource* space, GTable<GBuffer>& matched);

private:
    void SetColorName(const GBuffer& text);
    void Publish(bool declare);
    bool SelectSpace(GOColorSpaceResource* space);
    // The library colour of the name, or null; cached per run.
    const GCColorLibInfo* FindLibraryColor(const GBuffer& name);
    bool PassesAlternateTest(GOColorSpaceResource& space, const GBuffer& name,
                             const GCColorLibInfo& color) const;

    GBuffer mColorName;
    GTable<GBuffer> mNames;
    GCLibraryColorName mLibrary;
    int32_t mMode = kAll;
    bool mIgnoreCase = false;
    int32_t mAlternateType = kAnyAlternate;
    // The run's library colours and, per colorant name, the index of its colour (-1: none).
    std::vector<std::unique_ptr<GCColorLibInfo>> mLibraryColors;
    std::map<GBuffer, int32_t> mNameCache;
};

void CreateSelectSpotColor(GOVisitorRegistration&);
