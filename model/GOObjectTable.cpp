/*
 * Holds owned objects; created and destroyed here because GOObject is complete.
 */
#include "model/GOObjectTable.h"

#include "model/GOObject.h"

GOObjectTable::GOObjectTable() = default;

GOObjectTable::~GOObjectTable() = default;

void GOObjectTable::Append(GOObject* object) {
    mObjects.emplace_back(object);
}
