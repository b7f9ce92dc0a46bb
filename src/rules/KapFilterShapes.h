// The shapes of an object filter over its video view: the size and area
// parts' double rectangles (one in pixel measure, up to three in calibrated
// pixel measure, the further ones keeping the first one's proportions) and
// the ratio part's cross. They are made from the filter record's parts,
// drawn and cleared through the filter's shape editor and read back in
// device space; the record and the form stay with QObjectFilterWidget.
#pragma once

#include <QList>

#include "RuleRecords.h"

class QDrawWidget;
class QIShapeBase;
class QShapeDRectangular;
class QShapeOperator;
class QShapeRatio;

class KapFilterShapes
{
public:
    enum Part { SizePart, AreaPart, RatioPart, NoPart };

    explicit KapFilterShapes(QShapeOperator* editor);
    // The shapes go with it: the editor has let them go before.
    ~KapFilterShapes();
    KapFilterShapes(const KapFilterShapes&) = delete;
    KapFilterShapes& operator=(const KapFilterShapes&) = delete;

    // The rectangles of the size or the area part (none for the others).
    const QList<QShapeDRectangular*>& Rects(Part part) const;
    QShapeRatio* Ratio() const { return m_pRatio; }
    bool IsEmpty(Part part) const;

    // The part's shapes from the record, in place of those before (which the
    // editor no longer holds): a rectangle per box (at most the boxes'
    // capacity), the part's sizes scaled by the box's scale.
    void SetRects(Part part, QDrawWidget* view, int boxNum, const tagCalibrateBox* boxes,
                  const tagFilterSize& maxSize, const tagFilterSize& minSize);
    // The cross around the first box's centre, with no box none.
    void SetRatio(QDrawWidget* view, int boxNum, const tagCalibrateBox* boxes, const tagFilterSize& minSize,
                  const tagFilterSize& maxSize);
    // The rectangles in device space into the record's boxes (cleared over
    // their capacity): the first gives the sizes (scale 1), the others their
    // scale against it.
    void ReadRects(Part part, QDrawWidget* view, int32_t* boxNum, tagCalibrateBox* boxes,
                   tagFilterSize* maxSize, tagFilterSize* minSize) const;
    // False when the part has no cross.
    bool ReadRatio(QDrawWidget* view, tagDevicePoint* centre, tagFilterSize* minSize,
                   tagFilterSize* maxSize) const;

    // The draw button of a rectangle part: a first rectangle (up to three in
    // calibrated pixel measure), or the current drawing restarted.
    void DrawRects(Part part, bool calibrated);
    // The draw button of the ratio part.
    void DrawRatio();
    // The clear button: the editor lets every shape go, the part's go.
    void Clear(Part part);
    // Unchecking a part drops its shape that is still waiting or being drawn.
    void DropUnfinished(Part part);
    // A tab shown: its part's shapes in the editor, the first one current.
    void ShowPart(Part part);

    // Ratio cross from / to device space; the view converts the points.
    static QShapeRatio* CreateRatioShape(QDrawWidget* view, const tagDevicePoint* centre,
                                         const tagFilterSize* minSize, const tagFilterSize* maxSize);
    static void ReadRatioShape(QDrawWidget* view, QShapeRatio* shape, tagDevicePoint* centre,
                               tagFilterSize* minSize, tagFilterSize* maxSize);

private:
    QList<QShapeDRectangular*>* RectList(Part part);
    QShapeDRectangular* NewRect(QList<QShapeDRectangular*>& list, QDrawWidget* view,
                                const tagDevicePoint* centre, const tagFilterSize* outer,
                                const tagFilterSize* inner);
    void AddAndDraw(QIShapeBase* shape);
    void RestartCurrentShape();
    void DeleteRects(QList<QShapeDRectangular*>& list);
    static void DeleteShape(QIShapeBase* shape);

    QShapeOperator* m_pEditor;
    QList<QShapeDRectangular*> m_lstSizeShapes;
    QList<QShapeDRectangular*> m_lstAreaShapes;
    QShapeRatio* m_pRatio = nullptr;
};
