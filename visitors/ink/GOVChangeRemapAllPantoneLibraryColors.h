#pragma once

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "graphics/colour/GCColorLibInfo.h"
#include "graphics/colour/GCLibraryColorName.h"
#include "visitors/ink/GOVChangeRemapLibraryColorsBase.h"

#include <cstdint>
#include <map>

class GOVisitorRegistration;

// "Remap all PANTONE library colors": every spot colorant whose name holds "PANTONE" is replaced
// by the colour of the chosen library whose name is the same up to its last word (the suffix),
// with that library's alternate.
class GOVChangeRemapAllPantoneLibraryColors : public GOVChangeRemapLibraryColorsBase {
public:
    static constexpr int32_t kVisitorID = 4875;
    enum : int32_t { kLibraryTag = 1, kModelTag = 2 };

    // Empty name, model 0.
    GOVChangeRemapAllPantoneLibraryColors();
    explicit GOVChangeRemapAllPantoneLibraryColors(const GCLibraryColorName& definition);
    GOVChangeRemapAllPantoneLibraryColors(const GOVChangeRemapAllPantoneLibraryColors& other);
    ~GOVChangeRemapAllPantoneLibraryColors() override;

    const GCLibraryColorName& GetDefinition() const { return mDefinition; }
    void SetDefinition(const GCLibraryColorName& definition);
    // The bytes before the name's last space; the whole name without a space.
    static GBuffer NameKey(const GBuffer& name);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;
    void PrepareRun() override;
    void FinishRun() override;

protected:
    void Publish(bool declare) override;
    Lookup FindColor(const GBuffer& name, GOColorSpaceResource* separation,
                     const GCColorLibInfo*& color) override;
    bool HasLibraryColors() const override { return mColors.GetCount() > 0; }
    int32_t GetTargetModel() const override { return mDefinition.GetKind(); }
    void LogRecordValues(GrRecordConfiguration* configuration,
                         const SpotRenameRecord& record) override;

private:
    GCLibraryColorName mDefinition;
    // Per run: the library's colours by the model, and per name key the index of its colour
    // (-1: none).
    GTable<GCColorLibInfo> mColors;
    std::map<GBuffer, int32_t> mKeyCache;
};

void CreateChangeRemapAllPantoneLibraryColors(GOVisitorRegistration&);
