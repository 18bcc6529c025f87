/*
 * Appends each indirect object the walk hands over and passes over direct ones.
 */
#include "pdf/native/GAVGatherObjects.h"

GAVGatherObjects::GAVGatherObjects(GTable<GAObject>& out) : mOut(out) {}

GAVGatherObjects::~GAVGatherObjects() = default;

void GAVGatherObjects::VisitObject(const GAObject& object) {
    if (object->IsIndirect())
        mOut.Append(object);
}
