#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "graphics/colour/GCICCProfile.h"

#include <cstdint>

class GCColorSpace;
class GFunction;

// A record of 16 bytes that callers attach to an object info; the engine only carries it.
struct GCAuxiliaryRecord {
    uint8_t mBytes[16];
};

// Hands an auxiliary record to an object info: owned records (made with new) pass their
// ownership on; borrowed ones must outlive the object info.
struct GCAuxiliaryHolder {
    bool mOwns = false;
    GCAuxiliaryRecord* mRecord = nullptr;
};

// One side of a colour conversion: the kind of object the colour belongs to, its values, its
// colour space and its ICC profile.
class GCObjectInfo {
public:
    enum ObjectClass : int32_t {
        kGeneral = 1,
        kImage = 3,
    };

    // The space is cloned, so the caller keeps its own.
    GCObjectInfo(int32_t objectClass, const GTable<double>& components, const GCColorSpace& space,
                 const GSharedObject<GCICCProfile>& profile);
    GCObjectInfo(int32_t objectClass, const GCColorSpace& space,
                 const GSharedObject<GCICCProfile>& profile);
    // A borrowed or owned auxiliary record is copied into a record the copy owns.
    GCObjectInfo(const GCObjectInfo& other);
    GCObjectInfo& operator=(const GCObjectInfo&) = delete;
    virtual ~GCObjectInfo();

    virtual int32_t GetObjectClass() const { return mObjectClass; }
    virtual void SetObjectClass(int32_t objectClass) { mObjectClass = objectClass; }
    virtual const GCColorSpace& GetColorSpace() const { return *mSpace; }
    virtual void SetColorSpace(const GCColorSpace& space);
    virtual GSharedObject<GCICCProfile> GetProfile() const { return mProfile; }
    virtual void SetProfile(const GSharedObject<GCICCProfile>& profile) { mProfile = profile; }
    virtual GCAuxiliaryRecord* GetAuxiliary() const { return mAuxiliary; }
    // Takes the holder's record, and its ownership when the holder owns it.
    virtual void SetAuxiliary(GCAuxiliaryHolder& holder);
    virtual const GTable<double>& GetComponents() const { return mComponents; }
    virtual GTable<double>& GetComponents() { return mComponents; }
    virtual void SetComponents(const GTable<double>& components);
    // Clamps every component into its range; a trailing partial colour is clamped too.
    virtual void ClampComponents();
    virtual int32_t GetDepth() const { return mDepth; }

private:
    int32_t mObjectClass;
    GTable<double> mComponents;
    bool mOwnsAuxiliary;
    GCAuxiliaryRecord* mAuxiliary;
    GCColorSpace* mSpace;
    GSharedObject<GCICCProfile> mProfile;
    int32_t mDepth;
};

// The source side, with the graphics state's transfer, black-generation and
// undercolour-removal functions. The functions are borrowed and must outlive the object.
class GCSourceObjectInfo : public GCObjectInfo {
public:
    GCSourceObjectInfo(int32_t objectClass, const GTable<double>& components,
                       const GCColorSpace& space, const GSharedObject<GCICCProfile>& profile);
    GCSourceObjectInfo(int32_t objectClass, const GCColorSpace& space,
                       const GSharedObject<GCICCProfile>& profile);
    GCSourceObjectInfo(const GCSourceObjectInfo& other) = default;
    ~GCSourceObjectInfo() override;

    // None, one for every component, or four in PDF transfer-array order.
    GTable<GFunction*>& GetTransferFunctions() { return mTransfer; }
    const GTable<GFunction*>& GetTransferFunctions() const { return mTransfer; }
    GFunction* GetBlackGeneration() const { return mBlackGeneration; }
    void SetBlackGeneration(GFunction* function) { mBlackGeneration = function; }
    GFunction* GetUndercolorRemoval() const { return mUndercolorRemoval; }
    void SetUndercolorRemoval(GFunction* function) { mUndercolorRemoval = function; }

private:
    GTable<GFunction*> mTransfer;
    GFunction* mBlackGeneration = nullptr;
    GFunction* mUndercolorRemoval = nullptr;
};
