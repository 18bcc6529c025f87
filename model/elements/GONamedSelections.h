#pragma once

#include "core/containers/GDict.h"
#include "model/native/GONamesRegistry.h"

#include <cstdint>

class GOColorantSelectionProgram;
class GOObject;
class GOPage;

// The selections that select steps saved under a name during one run. Each id is one bit of
// the objects' user flags, which remember whether an object belonged to the selection; the
// colorant program of each page at the moment of saving is stored under the same id.
class GONamedSelections : public GONamesRegistry {
public:
    // The 25 ids 8, 16, ..., 134217728 (user-flag bits 3 to 27).
    explicit GONamedSelections(int32_t registryOption);
    ~GONamedSelections() override;

    // Sets or clears the user flags id of the object; id 0 does nothing.
    void MarkObject(GOObject& object, uint32_t id, bool selected) const;
    // Stores a copy of the last expression of the page's colorant program under id, replacing
    // an earlier state.
    void SaveState(uint32_t id, const GOPage& page);
    // Sets the page's colorant program from the state stored under id, when there is one.
    void RestoreState(uint32_t id, GOPage& page) const;
    bool HasState(uint32_t id) const;

private:
    GDict<int32_t, GOColorantSelectionProgram*> mStates; // owns the programs
};
