#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

// Selects the texts and clipping texts whose font can be embedded from an installed program
// that carries the font's own name: the licence of the installed program allows embedding, and
// one of the program's names equals the font's (subset tags removed) apart from case, blanks,
// hyphens, underscores and commas, so that a stand-in found under another name does not count.
// Built by the fixes that gather fonts; it has no id, no name and no settings.
class GOVSelectTextWithEmbeddableFont : public GOVDefaultSelect {
public:
    GOVSelectTextWithEmbeddableFont();
    GOVSelectTextWithEmbeddableFont(const GOVSelectTextWithEmbeddableFont& other);
    ~GOVSelectTextWithEmbeddableFont() override;

    GOVisitorBase* Clone() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    bool SelectTextBase(GOTextBase* textBase) override;
};
