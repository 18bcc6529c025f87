#pragma once

#include "visitors/framework/GOVDefaultAdd.h"

#include <cstdint>
#include <memory>
#include <vector>

class GOCloneStrategyMergeRes;
class GOContentObject;
class GString;

// Adds clones of prepared objects to every selected content it enters, in front of (position
// -1) or behind (-2) what is there, each clone mapped into that content's coordinates, with
// fresh group ids and marked as last added. It has no id of its own: another visitor builds it
// while expanding itself, fills the objects page by page and may share them with others.
class GOVAddContentObject : public GOVDefaultAdd {
public:
    enum : int32_t { kFront = -1, kBack = -2 };
    // The objects to add; the last holder deletes them.
    struct Objects {
        std::vector<std::unique_ptr<GOContentObject>> objects;
    };
    using ObjectsHandle = std::shared_ptr<Objects>;

    // No objects, in front.
    GOVAddContentObject();
    // The same position and objects; a merge strategy of its own, made on first use.
    GOVAddContentObject(const GOVAddContentObject& other);
    ~GOVAddContentObject() override;

    GOVisitorBase* Clone() const override;
    // Built by other visitors, never stored: no settings.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    int32_t ModificationFlags() const override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void ConfigurationCreated() override;
    int32_t AddOnLeaveContent(GOContent* content, AddedObjects& added) override;

    // New objects of their own holding just the object (null holds nothing).
    void SetObject(std::unique_ptr<GOContentObject> object);
    // Adds the very objects of the holder.
    void ShareObjects(const ObjectsHandle& objects);
    const ObjectsHandle& GetObjects() const { return mObjects; }
    void SetPosition(int32_t position) { mPosition = position; }
    int32_t GetPosition() const { return mPosition; }

private:
    ObjectsHandle mObjects;
    int32_t mPosition;
    std::unique_ptr<GOCloneStrategyMergeRes> mMerge;
};
