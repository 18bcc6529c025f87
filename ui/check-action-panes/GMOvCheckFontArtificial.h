#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The artificial-style check: the synthesized style (bold, italic, outline) fonts must not use.
class GMOvCheckFontArtificial : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckFontArtificial(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckFontArtificial() override;
};
