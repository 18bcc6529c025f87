#include "graphics/objectcolour/GOColorantRef.h"

void AddColorantsToList(GOColorantList&, const GOColorantRef&, bool) {}
