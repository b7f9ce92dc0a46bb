/*
 * Keeps the reference rectangles drawn on a view and converts them to and from a module's
 * calibration boxes, which store each size as a scale of one maximum size. Show makes the
 * rectangles and remembers their bounds, and Pack rewrites the module only when the bounds or
 * their number differ. Boxes beyond the limit are set aside by Show and appended again by Pack.
 * Show adds to the rectangles present, so a refill needs Clear first.
 */
#include "KapReferSizes.h"

#include "KapFormButtons.h"
#include "KapMessage.h"
#include "QDrawWidget.h"
#include "QKapPageServices.h"
#include "QKapUiLoader.h"
#include "QShapeOperator.h"
#include "QShapeRectangular.h"

#include <QPolygon>
#include <algorithm>
#include <cstring>

namespace {
QRect Bounds(QShapeRectangular* shape)
{
    return QPolygon(shape->GetRectPoints().toVector()).boundingRect();
}
}  // namespace

KapReferSizes::KapReferSizes(QShapeOperator* shapes, QObject* parent) : KapShapeEditor(shapes, parent) {}

KapReferSizes::~KapReferSizes() = default;

void KapReferSizes::SetForm(QWidget* form, QWidget* messageParent)
{
    const auto find = FormChildFinder(form);
    find(m_view, "m_videoWidget_ReferSize");
    m_messageParent = messageParent;
    KapFormButtons::Connect<KapReferSizes>(form, this, {
        {"m_btnAddReferSize", &KapReferSizes::Add},
        {"m_btnRedrawReferSize", &KapReferSizes::Redraw},
        {"m_btnClearReferSize", &KapReferSizes::Clear},
    });
}

void KapReferSizes::SetLimits(int minShapes, int maxShapes)
{
    // The maximum is settled first because it bounds the minimum: a minimum of 2 with a maximum of
    // 1 gives 1 for both.
    m_nMax = std::clamp(maxShapes, 1, KAP_MAX_CALIBRATE_BOXES);
    m_nMin = std::clamp(minShapes, 0, m_nMax);
}

QShapeRectangular* KapReferSizes::MakeShape(const tagDevicePoint* center, const tagFilterSize* size)
{
    // Without a centre and size the rectangle starts empty, for the user to draw.
    QShapeRectangular* shape = center && size ? CreateCenterRectShape(m_view, center, size) : new QShapeRectangular;
    shape->SetName(m_texts.shapeName.arg(m_rects.size() + 1));
    if (!m_rects.isEmpty()) {
        // Later rectangles keep the first one's aspect ratio.
        QShapeRectangular* first = m_rects.first();
        // At least 1 each, so a first rectangle without extent can't give a ratio with a zero in
        // it.
        const int w = std::max(first->GetWidth(), 1), h = std::max(first->GetHeight(), 1);
        // A single rectangle gets no ratio. When the second one arrives, the first is fixed to its
        // present proportions too, or resizing it would break the match.
        if (m_rects.size() == 1)
            first->SetRatio(w, h);
        shape->SetRatio(w, h);
    }
    m_rects << shape;
    m_shapes->AddShape(shape);
    return shape;
}

void KapReferSizes::Add()
{
    if (!m_view || m_shapes->IsCurShapeDrawing() || m_rects.size() >= m_nMax)
        return;
    // The new rectangle is in m_rects and in the shape editor before the user has drawn it, so
    // Check has to look for unfinished drawing.
    m_shapes->StartDrawShape(MakeShape(nullptr, nullptr));
}

void KapReferSizes::Redraw()
{
    if (m_shapes->GetCurShape())
        m_shapes->StartDrawShape(m_shapes->GetCurShape());
}

void KapReferSizes::Clear()
{
    // The shape editor lets go of the shapes before they are deleted, so it is not left with
    // dangling pointers. m_shown stays as it was, which lets Pack notice that the rectangles are
    // gone.
    m_shapes->ClearShapes();
    qDeleteAll(m_rects);
    m_rects.clear();
}

bool KapReferSizes::Check(bool silent) const
{
    // Tested before the count, because an unfinished rectangle is already counted in m_rects.
    if (m_shapes->IsCurShapeDrawing() || m_shapes->HasDrawingShape()) {
        if (!silent)
            Warn(m_texts.incomplete);
        return false;
    }
    if (m_rects.size() < m_nMin) {
        if (!silent)
            Warn(m_texts.tooFew);
        return false;
    }
    return true;
}

void KapReferSizes::Show(const tagModuleInfo& module)
{
    const int stored = std::clamp(int(module.sizeCalibrateNum), 0, KAP_MAX_CALIBRATE_BOXES);
    const int count = std::min(stored, m_nMax);
    for (int i = 0; i < count && m_view; ++i) {
        const tagCalibrateBox& box = module.sizeCalibrates[i];
        // A scale of 0.5 with a maximum width of 0.4 gives a rectangle 0.2 wide.
        const tagFilterSize size{box.scale * module.maxSize.width, box.scale * module.maxSize.height};
        MakeShape(&box.center, &size);
    }
    // The bounds are read back from the finished shapes rather than worked out from the record, so
    // rounding during the conversion does not look like an edit.
    m_shown.clear();
    for (QShapeRectangular* shape : std::as_const(m_rects))
        m_shown << Bounds(shape);
    // With 5 stored boxes and a limit of 3, the boxes at index 3 and 4 are kept here.
    m_kept.clear();
    for (int i = count; i < stored; ++i)
        m_kept << module.sizeCalibrates[i];
    // The kept scales are relative to this width, so Pack needs it to convert them.
    m_fKeptBase = module.maxSize.width;
}

void KapReferSizes::Pack(tagModuleInfo* module) const
{
    // Rectangles the user left as they came keep the device's own values (and
    // the boxes past the limit with them).
    bool unchanged = m_rects.size() == m_shown.size();
    for (int i = 0; unchanged && i < m_rects.size(); ++i)
        unchanged = Bounds(m_rects[i]) == m_shown[i];
    // Leaving here keeps the whole module as it came, the filter modes below included.
    if (unchanged || !m_view)
        return;
    module->measureModeValid = 1;
    module->measureMode = 2;
    module->filterTypeValid = 1;
    module->filterType = 0;
    module->sizeFilterValid = 1;
    module->bySize = 1;
    module->minSizeValid = 1;
    module->maxSizeValid = 1;
    // These zeros remain when there is no rectangle; otherwise the first one replaces them.
    module->minSize = tagFilterSize{0.0f, 0.0f};
    module->maxSize = tagFilterSize{0.0f, 0.0f};
    std::memset(module->sizeCalibrates, 0, sizeof(module->sizeCalibrates));
    module->sizeCalibrateNum = 0;
    float firstWidth = 0.0f;
    int n = 0;
    for (; n < m_rects.size() && n < m_nMax; ++n) {
        tagDevicePoint center{};
        tagFilterSize size{};
        ReadRectShape(m_view, m_rects[n], &center, &size);
        // The first rectangle serves as both minimum and maximum size, and its width is the base
        // for the scales of the others.
        if (n == 0) {
            firstWidth = size.width;
            module->minSize = size;
            module->maxSize = size;
        }
        module->sizeCalibrates[n].center = center;
        // With a first width of 0.2, a rectangle 0.1 wide gets scale 0.5. The first always gets 1,
        // and so do the others when the first width is 0, which avoids a division by zero.
        module->sizeCalibrates[n].scale = n == 0 || firstWidth <= 0.0f ? 1.0f : size.width / firstWidth;
    }
    // The kept boxes keep their size when the first box changed.
    const bool rescale = firstWidth > 0.0f && m_fKeptBase > 0.0f && firstWidth != m_fKeptBase;
    // n runs on from the drawn rectangles, so the kept boxes follow them without a gap, up to the
    // size of the array.
    for (int k = 0; k < m_kept.size() && n < KAP_MAX_CALIBRATE_BOXES; ++k, ++n) {
        module->sizeCalibrates[n] = m_kept[k];
        // A kept scale of 0.5 on an old base of 0.4 is 0.2 wide; with a new first width of 0.2 its
        // scale becomes 1.
        if (rescale)
            module->sizeCalibrates[n].scale = m_kept[k].scale * m_fKeptBase / firstWidth;
    }
    module->sizeCalibrateNum = n;
}
