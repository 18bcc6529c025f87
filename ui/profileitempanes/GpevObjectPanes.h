/*
 * Declares one pane class per object check, all derived from GpevProfileItemPane and built
 * completely in their constructors from the item they edit. Most add nothing but a constructor and
 * destructor, because their controls are local to the constructor and reach the item through the
 * base class's bindings. GpevLayerUsage differs: it keeps two widgets as members so that its slot
 * can update one from the other.
 */
#pragma once

#include "ui/profileitempanes/GpevProfileItemPane.h"

// GvvCheckBoxWithVariable, used by GpevLayerUsage below, gets its declaration through the base
// pane's header instead.
class QComboBox;

// The checks of objects and interactive content: the other objects a print-ready document
// should not carry, layers and their print state, embedded PostScript, unknown objects and
// trapping.

class GpevOtherObjectsActions : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevOtherObjectsActions(GpetProfileItem& item, QWidget* parent);
    ~GpevOtherObjectsActions() override;
};

class GpevOtherObjectsArticleThreads : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevOtherObjectsArticleThreads(GpetProfileItem& item, QWidget* parent);
    ~GpevOtherObjectsArticleThreads() override;
};

class GpevOtherObjectsBookmarks : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevOtherObjectsBookmarks(GpetProfileItem& item, QWidget* parent);
    ~GpevOtherObjectsBookmarks() override;
};

// Its fix stores two settings, the check box and the removal method, where the other
// GpevOtherObjects panes store one.
class GpevOtherObjectsFormFields : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevOtherObjectsFormFields(GpetProfileItem& item, QWidget* parent);
    ~GpevOtherObjectsFormFields() override;
};

class GpevOtherObjectsJavaScript : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevOtherObjectsJavaScript(GpetProfileItem& item, QWidget* parent);
    ~GpevOtherObjectsJavaScript() override;
};

class GpevOtherObjectsMarkedContent : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevOtherObjectsMarkedContent(GpetProfileItem& item, QWidget* parent);
    ~GpevOtherObjectsMarkedContent() override;
};

class GpevOtherObjectsThumbnails : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevOtherObjectsThumbnails(GpetProfileItem& item, QWidget* parent);
    ~GpevOtherObjectsThumbnails() override;
};

class GpevOtherObjectsUnusedDestinations : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevOtherObjectsUnusedDestinations(GpetProfileItem& item, QWidget* parent);
    ~GpevOtherObjectsUnusedDestinations() override;
};

// Check only: no fix and no setting.
class GpevLayers : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevLayers(GpetProfileItem& item, QWidget* parent);
    ~GpevLayers() override;
};

class GpevEmbedPSFragments : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevEmbedPSFragments(GpetProfileItem& item, QWidget* parent);
    ~GpevEmbedPSFragments() override;
};

class GpevUnknownObjects : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevUnknownObjects(GpetProfileItem& item, QWidget* parent);
    ~GpevUnknownObjects() override;
};

// One popup setting and no fix.
class GpevPDFTrapnetAnnotation : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevPDFTrapnetAnnotation(GpetProfileItem& item, QWidget* parent);
    ~GpevPDFTrapnetAnnotation() override;
};

// Three independent check boxes, plus a fix with a popup for its target.
class GpevTrapnetAnnotation : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevTrapnetAnnotation(GpetProfileItem& item, QWidget* parent);
    ~GpevTrapnetAnnotation() override;
};

class GpevLayerUsage : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevLayerUsage(GpetProfileItem& item, QWidget* parent);
    ~GpevLayerUsage() override;

public slots:
    // The fix names the print state checked for.
    void UpdateState();

private:
    // Neither pointer has an initializer; the constructor assigns both before its first call to
    // UpdateState. The popup's index, 0 to 2, selects the text of mFixBox.
    QComboBox* mPopup;
    GvvCheckBoxWithVariable* mFixBox;
};
