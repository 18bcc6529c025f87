#pragma once

class GADict;
class GAObject;
class GAProcessingStrategy;
class GAVisitor;

// Walks a page tree depth-first through the Kids of its Pages nodes, each level inside a
// progress section, and runs the visitor under the strategy over every page's Resources (the
// visitor is told that a Resources value follows) and over the appearances of the page's
// trap-network and printer's-mark annotations. A node met again (a Kids cycle or a shared
// subtree) and a tree deeper than any real one end their branch. A Kids entry or an annotation
// of the wrong type raises the object layer's wrong-type exception.
void ProcessPageTree(const GADict& pages, GAVisitor& visitor, GAProcessingStrategy& strategy);

// Whether the object is the name Default.
bool IsNameDefault(const GAObject& object);
