/*
 * Holds one process-wide table of prototypes and creates operators by cloning them. The table has
 * to be created and filled before creation by id can yield real operators; until then, and after
 * it is destroyed, every id leads to an unknown operator. The named creators all run through the
 * same lookup by id.
 */
#include "variables/GvOperatorRegistry.h"

#include "variables/GvOperatorUnknown.h"
#include "variables/GvPrototypeTable.h"

namespace {

GvOperatorRegistry* gGvOperatorRegistryRegistry = nullptr;

const char* const kPrefix = "com.ostrivo.operator.";

// Joins the shared prefix and a suffix, so "add" becomes "com.ostrivo.operator.add".
GName OperatorId(const char* suffix) {
    GName name;
    name.Assign(GBuffer(kPrefix) + GBuffer(suffix));
    return name;
}

} // namespace

void CreateOperatorRegistry() {
    // A repeated call keeps the existing table and the prototypes in it.
    if (!gGvOperatorRegistryRegistry)
        gGvOperatorRegistryRegistry = new GvOperatorRegistry(5);
}

GvOperatorRegistry* GetOperatorRegistry() {
    return gGvOperatorRegistryRegistry;
}

void DestroyOperatorRegistry() {
    // The pointer is null afterwards, so a later CreateOperatorRegistry starts with a new, empty
    // table.
    DeletePrototypeTable(gGvOperatorRegistryRegistry);
}

void RegisterPrototypeAs(GvOperatorRegistry& registry, const GName& id,
                         GAutoPtr<GvOperator> prototype) {
    // Ownership is released before the call because PutPrototype deletes the object itself on
    // failure. A null prototype leaves the table as it was.
    if (GvOperator* object = prototype.Release())
        PutPrototype(registry, id, object);
}

void RegisterPrototype(GvOperatorRegistry& registry, GAutoPtr<GvOperator> prototype) {
    if (!prototype.Get())
        return;
    // The id must be read before the move, which leaves prototype empty.
    const GName id = prototype->GetOperatorType();
    RegisterPrototypeAs(registry, id, std::move(prototype));
}

GAutoPtr<GvOperator> CreateOperator(const GName& id) {
    if (gGvOperatorRegistryRegistry) {
        // The table keeps its prototype and callers get a clone, so changing a created operator
        // does not alter later ones.
        if (GvOperator* const* prototype = gGvOperatorRegistryRegistry->Find(id))
            return (*prototype)->Clone();
    }
    return GAutoPtr<GvOperator>(new GvOperatorUnknown(id));
}

GvNode CreateOperatorNode(const GName& id) {
    GAutoPtr<GvOperator> op = CreateOperator(id);
    return GvNode(op.Release());
}

// This creator and those below look the id up on each call, so a prototype registered later under
// the same id takes effect here as well.
GvNode CreateAddOperator() {
    return CreateOperatorNode(OperatorId("add"));
}
GvNode CreateBeginsWithOperator() {
    return CreateOperatorNode(OperatorId("beginswith"));
}
GvNode CreateContainsOperator() {
    return CreateOperatorNode(OperatorId("contains"));
}
GvNode CreateDivideOperator() {
    return CreateOperatorNode(OperatorId("divide"));
}
GvNode CreateEndsWithOperator() {
    return CreateOperatorNode(OperatorId("endswith"));
}
GvNode CreateEqualsOperator() {
    return CreateOperatorNode(OperatorId("equals"));
}
GvNode CreateGreaterThanOperator() {
    return CreateOperatorNode(OperatorId("greaterthan"));
}
GvNode CreateIfOperator() {
    return CreateOperatorNode(OperatorId("if"));
}
GvNode CreateLessThanOperator() {
    return CreateOperatorNode(OperatorId("lessthan"));
}
GvNode CreateMatchRegExpOperator() {
    return CreateOperatorNode(OperatorId("matchregexp"));
}
GvNode CreateModuloOperator() {
    return CreateOperatorNode(OperatorId("modulo"));
}
GvNode CreateMultipleOfOperator() {
    return CreateOperatorNode(OperatorId("multipleof"));
}
GvNode CreateMultiplyOperator() {
    return CreateOperatorNode(OperatorId("multiply"));
}
GvNode CreateNotOperator() {
    return CreateOperatorNode(OperatorId("not"));
}
GvNode CreateSubtractOperator() {
    return CreateOperatorNode(OperatorId("subtract"));
}
