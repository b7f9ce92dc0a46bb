// The reference-size rectangles of a road scene's module: up to a page's
// limit of rectangles of one aspect ratio (the second and later take the
// first one's), packed as the module's size boxes (centre and the width's
// scale to the first box). It finds its widgets in the page's form by object
// name ("m_videoWidget_ReferSize", and the buttons "m_btnAddReferSize",
// "m_btnRedrawReferSize", "m_btnClearReferSize") and connects them itself.
// Rectangles left as they came keep the device's values; boxes of the record
// past the page's limit are written back after the shown ones, at the size
// they had.
#pragma once

#include "KapShapeEditor.h"
#include "RuleRecords.h"

#include <QList>
#include <QObject>
#include <QRect>
#include <QString>

class QDrawWidget;
class QShapeOperator;
class QShapeRectangular;

class KapReferSizes : public KapShapeEditor
{
    Q_OBJECT
public:
    struct Texts {
        QString shapeName;       // "Refer Size%1", 1-based
        QString incomplete;      // check: still drawing
        QString tooFew;          // check: fewer than the minimum
    };

    // shapes: the reference-size view's editor (outlives this helper).
    explicit KapReferSizes(QShapeOperator* shapes, QObject* parent = nullptr);
    ~KapReferSizes() override;

    void SetForm(QWidget* form, QWidget* messageParent);
    bool IsValid() const { return m_view != nullptr; }
    void SetTexts(const Texts& texts) { m_texts = texts; }
    // Rectangles the check asks for, and at most shown (capped to a record's boxes).
    void SetLimits(int minShapes, int maxShapes);

    void Add();
    void Redraw();
    void Clear();

    void Show(const tagModuleInfo& module);
    void Pack(tagModuleInfo* module) const;
    bool Check(bool silent = false) const;   // silent: no message

    QList<QShapeRectangular*> Shapes() const { return m_rects; }

private:
    QShapeRectangular* MakeShape(const tagDevicePoint* center, const tagFilterSize* size);

    Texts m_texts;
    int m_nMin = 2;
    int m_nMax = 3;
    QList<QShapeRectangular*> m_rects;
    QList<QRect> m_shown;                 // the rectangles as made from the record
    QList<tagCalibrateBox> m_kept;        // boxes of the record past the limit
    float m_fKeptBase = 0.0f;             // the width their scales refer to
};
