/*
 * Turns a filter's stored boxes and sizes into shapes on the video view and back again, and runs
 * the draw, clear and tab steps on them. The shapes are owned here while the editor works on the
 * same pointers, so a shape has to leave the editor before it is deleted here. SetRects and
 * SetRatio convert from device space, ReadRects and ReadRatio convert back, and the drawing calls
 * act on the editor's current shape. ShowPart decides which part's shapes the editor holds.
 */
#include "KapFilterShapes.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "QDrawWidget.h"
#include "QKapPageServices.h"
#include "QShapeDRectangular.h"
#include "QShapeOperator.h"
#include "QShapeRatio.h"

namespace {

// Bounds the draw button only; SetRects and ReadRects go by KAP_MAX_CALIBRATE_BOXES instead.
constexpr int kMaxCalibratedShapes = 3;

// A null shape counts as neither state, so the editor's current shape can be passed unchecked.
bool IsWaitingOrDrawing(const QIShapeBase* shape)
{
    return shape
        && (shape->GetDrawState() == eDrawWaiting || shape->GetDrawState() == eDrawDrawing);
}

// The shape whose drawing a draw button restarts: the parent of a bar or of
// an inner rectangle, else the shape itself.
QIShapeBase* TopShapeOf(QIShapeBase* shape)
{
    if (!shape)
        return nullptr;
    return shape->GetParent() ? shape->GetParent() : shape;
}

tagFilterSize Scaled(const tagFilterSize& size, float scale)
{
    return tagFilterSize{size.width * scale, size.height * scale};
}

} // namespace

KapFilterShapes::KapFilterShapes(QShapeOperator* editor)
    : m_pEditor(editor)
{
}

KapFilterShapes::~KapFilterShapes()
{
    DeleteRects(m_lstSizeShapes);
    DeleteRects(m_lstAreaShapes);
    DeleteShape(m_pRatio);
}

void KapFilterShapes::DeleteShape(QIShapeBase* shape)
{
    if (!shape)
        return;
    shape->ClearChildren();
    delete shape;
}

void KapFilterShapes::DeleteRects(QList<QShapeDRectangular*>& list)
{
    for (QShapeDRectangular* shape : std::as_const(list))
        DeleteShape(shape);
    list.clear();
}

QList<QShapeDRectangular*>* KapFilterShapes::RectList(Part part)
{
    if (part == SizePart)
        return &m_lstSizeShapes;
    if (part == AreaPart)
        return &m_lstAreaShapes;
    return nullptr;
}

const QList<QShapeDRectangular*>& KapFilterShapes::Rects(Part part) const
{
    // The result is a reference, so the empty answer for the other parts needs a list that
    // outlives the call.
    static const QList<QShapeDRectangular*> none;
    if (part == SizePart)
        return m_lstSizeShapes;
    if (part == AreaPart)
        return m_lstAreaShapes;
    return none;
}

bool KapFilterShapes::IsEmpty(Part part) const
{
    return part == RatioPart ? !m_pRatio : Rects(part).isEmpty();
}

QShapeDRectangular* KapFilterShapes::NewRect(QList<QShapeDRectangular*>& list, QDrawWidget* view,
                                             const tagDevicePoint* centre, const tagFilterSize* outer,
                                             const tagFilterSize* inner)
{
    QShapeDRectangular* shape = CreateDRectShape(view, centre, outer, inner);
    if (!shape)
        return nullptr;
    if (!list.isEmpty()) {
        // Further rectangles keep the proportions of the reference.
        QShapeDRectangular* reference = list.first();
        const QPoint diagonal = reference->GetDiagonal();
        double scaleX = 0.0;
        double scaleY = 0.0;
        reference->GetInnerScale(&scaleX, &scaleY);
        // A reference without a size has no proportions to keep.
        if (diagonal.x() != 0 && diagonal.y() != 0) {
            // The first rectangle gets its ratio and draw mode only when a second one joins it.
            // With a first diagonal of 200 by 100, both are then given the ratio 200 to 100 and
            // the first one's inner scales.
            if (list.size() == 1) {
                reference->SetRatio(diagonal.x(), diagonal.y(), scaleX, scaleY);
                reference->SetDrawMode(1);
            }
            shape->SetRatio(diagonal.x(), diagonal.y(), scaleX, scaleY);
            shape->SetDrawMode(1);
        }
    }
    // Appended last: the block above must see the list without the new shape, or a first rectangle
    // would become its own reference.
    list.append(shape);
    return shape;
}

void KapFilterShapes::SetRects(Part part, QDrawWidget* view, int boxNum, const tagCalibrateBox* boxes,
                               const tagFilterSize& maxSize, const tagFilterSize& minSize)
{
    QList<QShapeDRectangular*>* list = RectList(part);
    if (!list)
        return;
    DeleteRects(*list);
    // A negative count gives no rectangles, and one above the capacity is cut so that boxes is not
    // read past its end.
    const int count = std::clamp<int>(boxNum, 0, KAP_MAX_CALIBRATE_BOXES);
    for (int i = 0; i < count; ++i) {
        // With maxSize 200 x 100 and a box scale of 0.5 the outer rectangle becomes 100 x 50;
        // minSize shrinks by the same factor.
        const tagFilterSize outer = Scaled(maxSize, boxes[i].scale);
        const tagFilterSize inner = Scaled(minSize, boxes[i].scale);
        NewRect(*list, view, &boxes[i].center, &outer, &inner);
    }
}

void KapFilterShapes::SetRatio(QDrawWidget* view, int boxNum, const tagCalibrateBox* boxes,
                               const tagFilterSize& minSize, const tagFilterSize& maxSize)
{
    DeleteShape(m_pRatio);
    m_pRatio = nullptr;
    // Only the first box counts, and its scale is not applied to the sizes.
    if (boxNum > 0)
        m_pRatio = CreateRatioShape(view, &boxes[0].center, &minSize, &maxSize);
}

void KapFilterShapes::ReadRects(Part part, QDrawWidget* view, int32_t* boxNum, tagCalibrateBox* boxes,
                                tagFilterSize* maxSize, tagFilterSize* minSize) const
{
    const QList<QShapeDRectangular*>& list = Rects(part);
    const int count = std::min<int>(list.size(), KAP_MAX_CALIBRATE_BOXES);
    *boxNum = count;
    std::memset(boxes, 0, sizeof(tagCalibrateBox) * KAP_MAX_CALIBRATE_BOXES);
    *maxSize = tagFilterSize{0.0f, 0.0f};
    *minSize = tagFilterSize{0.0f, 0.0f};
    for (int i = 0; i < count; ++i) {
        tagFilterSize outer{0.0f, 0.0f};
        tagFilterSize inner{0.0f, 0.0f};
        ReadDRectShape(view, list[i], &boxes[i].center, &outer, &inner);
        // Box 0 has to be read first, because its outer width is the divisor for the later scales:
        // outer widths of 200 and 100 give the scales 1 and 0.5. Heights and inner sizes of later
        // boxes are not stored, and a reference of width 0 gives the scale 0 instead of a division
        // by zero.
        if (i == 0) {
            *maxSize = outer;
            *minSize = inner;
            boxes[i].scale = 1.0f;
        } else {
            // Further boxes stand for the reference at another place.
            boxes[i].scale = maxSize->width != 0.0f ? outer.width / maxSize->width : 0.0f;
        }
    }
}

bool KapFilterShapes::ReadRatio(QDrawWidget* view, tagDevicePoint* centre, tagFilterSize* minSize,
                                tagFilterSize* maxSize) const
{
    if (!m_pRatio)
        return false;
    // The true below says only that a cross exists: if either bar has fewer than two points, the
    // outputs stay as the caller set them.
    ReadRatioShape(view, m_pRatio, centre, minSize, maxSize);
    return true;
}

void KapFilterShapes::AddAndDraw(QIShapeBase* shape)
{
    m_pEditor->AddShape(shape);
    m_pEditor->StartDrawShape(shape);
}

void KapFilterShapes::RestartCurrentShape()
{
    // Without a current shape there is nothing to restart.
    if (QIShapeBase* top = TopShapeOf(m_pEditor->GetCurShape()))
        m_pEditor->StartDrawShape(top);
}

void KapFilterShapes::DrawRects(Part part, bool calibrated)
{
    QList<QShapeDRectangular*>* list = RectList(part);
    if (!list)
        return;
    auto addNew = [this, list]() {
        // No view or sizes are passed, since the user's drawing supplies the geometry; NewRect
        // still ties the shape to the first rectangle's proportions.
        if (QShapeDRectangular* shape = NewRect(*list, nullptr, nullptr, nullptr, nullptr))
            AddAndDraw(shape);
    };
    if (!calibrated) {
        if (list->isEmpty())
            addNew();
        else
            RestartCurrentShape();
        return;
    }
    QIShapeBase* current = m_pEditor->GetCurShape();
    // An unfinished drawing is restarted before another rectangle is added, so repeated clicks do
    // not pile up undrawn shapes. Once three rectangles exist, a click redraws the current one.
    if (!list->isEmpty() && IsWaitingOrDrawing(current))
        m_pEditor->StartDrawShape(current);
    else if (list->size() < kMaxCalibratedShapes)
        addNew();
    else
        RestartCurrentShape();
}

void KapFilterShapes::DrawRatio()
{
    if (!m_pRatio) {
        m_pRatio = CreateRatioShape(nullptr, nullptr, nullptr, nullptr);
        AddAndDraw(m_pRatio);
    } else {
        RestartCurrentShape();
    }
}

void KapFilterShapes::Clear(Part part)
{
    // The editor has to let go first, since the shapes deleted next may be among those it holds.
    m_pEditor->ClearShapes();
    if (QList<QShapeDRectangular*>* list = RectList(part)) {
        DeleteRects(*list);
    } else if (part == RatioPart) {
        DeleteShape(m_pRatio);
        m_pRatio = nullptr;
    }
}

void KapFilterShapes::DropUnfinished(Part part)
{
    QIShapeBase* current = m_pEditor->GetCurShape();
    // The current shape may be a bar or an inner rectangle, while the lists and m_pRatio hold the
    // parents, so the parent is what gets compared.
    QIShapeBase* top = TopShapeOf(current);
    if (!IsWaitingOrDrawing(current))
        return;
    if (part == RatioPart) {
        if (m_pRatio && top == m_pRatio) {
            // The member is emptied before the editor deletes the cross, so the destructor cannot
            // delete it a second time.
            QShapeRatio* shape = std::exchange(m_pRatio, nullptr);
            m_pEditor->RemoveShape(shape);   // deletes it
        }
        return;
    }
    QList<QShapeDRectangular*>* list = RectList(part);
    if (!list)
        return;
    for (QShapeDRectangular* shape : std::as_const(*list)) {
        if (shape == top) {
            // The list gives the shape up before the editor deletes it. The return must follow at
            // once, because removeOne changes the list this loop is walking.
            list->removeOne(shape);
            m_pEditor->RemoveShape(top);   // deletes it
            return;
        }
    }
}

void KapFilterShapes::ShowPart(Part part)
{
    // Shapes let go here stay alive in their lists and come back when their part is shown again.
    m_pEditor->ClearShapes();
    QList<QIShapeBase*> shapes;
    for (QShapeDRectangular* shape : Rects(part))
        shapes.append(shape);
    if (part == RatioPart && m_pRatio)
        shapes.append(m_pRatio);
    m_pEditor->AddShapes(shapes);
    m_pEditor->SetCurShape(m_pEditor->GetShape(0));
}

QShapeRatio* KapFilterShapes::CreateRatioShape(QDrawWidget* view, const tagDevicePoint* centre,
                                               const tagFilterSize* minSize, const tagFilterSize* maxSize)
{
    auto* shape = new QShapeRatio();
    if (!view || !centre || !minSize || !maxSize)
        return shape;   // empty: the user draws it
    // Both bars around the centre in device space, then into the view.
    QShapeRectangular vertical;
    QShapeRectangular horizontal;
    vertical.SetCenterRect(centre->x, centre->y, int(minSize->width), int(minSize->height));
    horizontal.SetCenterRect(centre->x, centre->y, int(maxSize->width), int(maxSize->height));
    QList<QPoint> points = vertical.GetRectPoints() + horizontal.GetRectPoints();
    view->ConvertPoints(&points, 0);
    // Two points per bar are expected, the vertical bar's at 0 and 1 and the horizontal bar's at 2
    // and 3. With another count the cross is returned without bar rectangles set.
    if (points.size() == 4) {
        shape->SetBarRects(points[0].x(), points[0].y(), points[1].x(), points[1].y(),
                           points[2].x(), points[2].y(), points[3].x(), points[3].y());
    }
    return shape;
}

void KapFilterShapes::ReadRatioShape(QDrawWidget* view, QShapeRatio* shape, tagDevicePoint* centre,
                                     tagFilterSize* minSize, tagFilterSize* maxSize)
{
    if (!view || !shape || !centre || !minSize || !maxSize)
        return;
    QList<QPoint> vertical = shape->GetVerBar()->GetRectPoints();
    QList<QPoint> horizontal = shape->GetHorBar()->GetRectPoints();
    if (vertical.size() < 2 || horizontal.size() < 2)
        return;
    // The argument 1 converts from the view to device space; CreateRatioShape uses 0 for the
    // opposite way.
    view->ConvertPoints(&vertical, 1);
    view->ConvertPoints(&horizontal, 1);
    // The cross's centre is the centre of the rectangle the bars span.
    const int left = std::min(horizontal[0].x(), horizontal[1].x());
    const int right = std::max(horizontal[0].x(), horizontal[1].x());
    const int top = std::min(vertical[0].y(), vertical[1].y());
    const int bottom = std::max(vertical[0].y(), vertical[1].y());
    // Horizontal x values of 100 and 300 with vertical y values of 50 and 250 give the centre
    // (200, 150); integer division drops a half.
    centre->x = (left + right) / 2;
    centre->y = (top + bottom) / 2;
    // The corners may come in either order, hence the absolute values. As in CreateRatioShape,
    // minSize belongs to the vertical bar and maxSize to the horizontal one.
    minSize->width = float(std::abs(vertical[1].x() - vertical[0].x()));
    minSize->height = float(std::abs(vertical[1].y() - vertical[0].y()));
    maxSize->width = float(std::abs(horizontal[1].x() - horizontal[0].x()));
    maxSize->height = float(std::abs(horizontal[1].y() - horizontal[0].y()));
}
