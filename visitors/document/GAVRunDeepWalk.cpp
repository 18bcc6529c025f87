#include "visitors/document/GAVRunDeepWalk.h"

#include "core/streams/GAbortException.h"
#include "pdf/objects/GADeepProcessingStrategy.h"
#include "pdf/objects/GAObject.h"

void RunDeepWalk(GAVisitor& visitor, const GAObject& start) {
    GADeepProcessingStrategy strategy;
    try {
        start.Process(visitor, strategy);
    } catch (const GAbortException&) {
    }
}
