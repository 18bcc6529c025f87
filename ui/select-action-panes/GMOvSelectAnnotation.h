#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

#include <memory>

class GMOvAnnotationTypeBoxes;

// The annotation selection by type: one box per annotation type, together the bit set
// "AnnotationTypes".
class GMOvSelectAnnotation : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectAnnotation(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectAnnotation() override;

    // Stores the bits of the checked boxes under "AnnotationTypes" and commits.
    void TypesChanged();

private:
    std::unique_ptr<GMOvAnnotationTypeBoxes> mTypes;
};
