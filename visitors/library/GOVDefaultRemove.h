#pragma once

#include "visitors/framework/GOVDefaultRemoveBase.h"

#include <cstdint>
#include <memory>

class GOVRemoveAnnot;
class GString;

// Deletes whatever the selections before it left selected: content objects of every kind,
// sub-paths of paths and clip paths, and clipping objects. A path or clip path that loses its
// last sub-path goes as well. Specific removers derive from it and keep its reporting.
class GOVDefaultRemove : public GOVDefaultRemoveBase {
public:
    static constexpr int32_t kVisitorID = 1021;
    // "Removed %ObjectType%".
    static constexpr int32_t kRemovedMessage = 4308145;
    // "object" and "embedded PostScript fragments", the values of "ObjectType".
    static constexpr int32_t kObjectText = 4309532;
    static constexpr int32_t kPostScriptText = 4309531;

    GOVDefaultRemove();
    // Keeps the forms rule.
    GOVDefaultRemove(const GOVDefaultRemove& other);
    GOVDefaultRemove& operator=(const GOVDefaultRemove&) = delete;
    ~GOVDefaultRemove() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    // Nothing beyond the header is stored.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    // A selected annotation goes through the annotation remover, made on first use and owned
    // from then on, which reports it under its own message; the answer is 0, so that the
    // removal is not logged twice.
    int32_t RemoveAnnotation(GOAnnotation* annotation) override;
    int32_t RemoveSubPath(GOSubPath* subPath) override;
    int32_t RemoveContentObject(GOContentObject* contentObject) override;
    int32_t RemoveClippingObject(GOClippingObject* clippingObject) override;

    // Off: a selected form goes only when its content holds nothing but marks, so that removing
    // a selection never takes unselected objects painted through a form with it.
    bool GetRemoveFormsAlways() const { return mRemoveFormsAlways; }
    void SetRemoveFormsAlways(bool always) { mRemoveFormsAlways = always; }

private:
    // Files the removal under the removed object, with what kind of thing it was.
    void ReportRemoved(int32_t objectTypeText);

    bool mRemoveFormsAlways;
    // Clones start without one.
    std::unique_ptr<GOVRemoveAnnot> mAnnotationRemover;
};

// Registers the prototype.
void CreateDefaultRemove();
