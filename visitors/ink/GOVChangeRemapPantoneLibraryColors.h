#pragma once

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "graphics/colour/GCColorLibInfo.h"
#include "graphics/colour/GCLibraryRemapPair.h"
#include "visitors/ink/GOVChangeRemapLibraryColorsBase.h"

#include <cstdint>

class GOVisitorRegistration;

// "Remap PANTONE library colors": every spot colorant whose name is a colour of the old library
// of the match is replaced by its twin in the new library (the colour whose name differs only in
// its coating suffix), with the new library's alternate.
class GOVChangeRemapPantoneLibraryColors : public GOVChangeRemapLibraryColorsBase {
public:
    static constexpr int32_t kVisitorID = 4870;
    enum : int32_t {
        kOldLibraryTag = 1,
        kOldModelTag = 2,
        kNewLibraryTag = 3,
        kNewModelTag = 4,
    };

    // Empty names, models 0.
    GOVChangeRemapPantoneLibraryColors();
    explicit GOVChangeRemapPantoneLibraryColors(const GCLibraryRemapPair& match);
    GOVChangeRemapPantoneLibraryColors(const GOVChangeRemapPantoneLibraryColors& other);
    ~GOVChangeRemapPantoneLibraryColors() override;

    const GCLibraryRemapPair& GetMatch() const { return mMatch; }
    void SetMatch(const GCLibraryRemapPair& match);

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
    bool HasLibraryColors() const override { return mMatchTable.Count() > 0; }
    int32_t GetTargetModel() const override { return mMatch.GetToKind(); }
    void LogRecordValues(GrRecordConfiguration* configuration,
                         const SpotRenameRecord& record) override;

private:
    GCLibraryRemapPair mMatch;
    // Per run: each colour name of the old library and its twin (the default record: none).
    GDict<GBuffer, GCColorLibInfo> mMatchTable;
};

void CreateChangeRemapPantoneLibraryColors(GOVisitorRegistration&);
