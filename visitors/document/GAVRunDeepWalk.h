#pragma once

class GAObject;
class GAVisitor;

// Walks everything reachable from start with a deep strategy of its own. An abort during the walk
// only ends it (the visitor keeps what it collected); every other exception passes.
void RunDeepWalk(GAVisitor& visitor, const GAObject& start);
