#pragma once

#include "core/containers/GDict.h"
#include "core/text/GName.h"

// The operator and environment registries are tables of prototypes keyed by their interned ids;
// the table owns its prototypes.

// Puts a prototype under its id, deleting the one it replaces; on failure the prototype is
// deleted too, so the caller never keeps ownership.
template <class T>
void PutPrototype(GDict<GName, T*>& table, const GName& id, T* prototype) {
    if (T** existing = table.Find(id)) {
        delete *existing;
        *existing = prototype;
        return;
    }
    try {
        table.Set(id, prototype);
    } catch (...) {
        delete prototype;
        throw;
    }
}

// Deletes the table with its prototypes and leaves the pointer null.
template <class T>
void DeletePrototypeTable(GDict<GName, T*>*& table) {
    if (!table)
        return;
    for (int32_t i = table->Next(0); i >= 0; i = table->Next(i + 1))
        delete table->ValueAt(i);
    delete table;
    table = nullptr;
}
