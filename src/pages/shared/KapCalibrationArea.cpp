/*
 * Edits the single calibration area of a view, moving it between the global record, the shape
 * editor and two spin boxes. Show builds the area from the record and remembers the lengths as
 * displayed; Pack compares against them to decide whether the stored area may stay untouched. Draw
 * state changes and Delete set the modified flag, which blocks StartTest until Show or the page
 * resets it. The test staff is a separate line that is never packed.
 */
#include "KapCalibrationArea.h"

#include "KapFormButtons.h"
#include "KapMessage.h"
#include "QDrawWidget.h"
#include "QKapPageServices.h"
#include "QKapUiLoader.h"
#include "QShapeLine.h"
#include "QShapeOperator.h"
#include "QShapeRegion.h"

#include <QDoubleSpinBox>
#include <algorithm>
#include <cstring>

// The test staff is made once, hidden, and joins the editor only at the first test. Until then
// this object alone holds it, which is why the destructor has two ways to release it.
KapCalibrationArea::KapCalibrationArea(QShapeOperator* shapes, QObject* parent) : KapShapeEditor(shapes, parent)
{
    m_pTestStaff = new QShapeLine;
    m_pTestStaff->SetMaxPointNum(2);
    m_pTestStaff->SetVisible(false);
    connect(m_shapes, &QShapeOperator::CurShapeChanged, this,
            [this](QIShapeBase* current, QIShapeBase*) { CurrentShapeChanged(current); });
    connect(m_pTestStaff, &QIShapeBase::DrawStateChanged, this, &KapCalibrationArea::TestStaffDrawStateChanged);
}

KapCalibrationArea::~KapCalibrationArea()
{
    // The editor deletes a shape it removes.
    if (!m_shapes->RemoveShape(m_pTestStaff))
        delete m_pTestStaff;
}

void KapCalibrationArea::SetForm(QWidget* form, QWidget* messageParent)
{
    const auto find = FormChildFinder(form);
    find(m_view, "m_videoWidget_Calib");
    find(m_dspVer, "m_dspVerRealLength");
    find(m_dspHor, "m_dspHorRealLength");
    for (QDoubleSpinBox* box : {m_dspVer, m_dspHor})
        if (box) {
            // Decimals go first because Qt rounds the range limits to the decimals in force. The
            // lower limit keeps a real length above zero.
            box->setDecimals(2);
            box->setRange(0.06, 100.0);
        }
    m_messageParent = messageParent;
    m_test.SetMessageParent(messageParent);
    KapFormButtons::Connect<KapCalibrationArea>(form, this, {
        {"m_btnAddCalib", &KapCalibrationArea::Add},
        {"m_btnRedrawCalib", &KapCalibrationArea::Redraw},
        {"m_btnDeleteCalib", &KapCalibrationArea::Delete},
        {"m_btnTestCalib", &KapCalibrationArea::StartTest},
    });
}

bool KapCalibrationArea::IsValid() const
{
    return m_view && m_dspVer && m_dspHor;
}

// Makes the area for both uses: from stored points, or with null and 0 for one the user is about
// to draw. The source points keep the record's own coordinates, so Pack can return them without a
// round trip through view coordinates.
void KapCalibrationArea::MakeArea(const tagDevicePoint* points, int count)
{
    QShapeRegion* area = CreateRegionShape(m_view, points, count);
    area->SetSourcePoints(points, count);
    area->SetMinPointNum(4);
    area->SetMaxPointNum(4);
    area->SetName(m_texts.areaName);
    area->SetDirection(0, 0, QStringList{m_texts.width, m_texts.length});
    // Connected after the points are set, so that filling the shape does not count as a change by
    // the user.
    connect(area, &QIShapeBase::DrawStateChanged, this, &KapCalibrationArea::AreaDrawStateChanged);
    m_shapes->AddShape(area);
    m_pArea = area;
}

// There is one area at most: a second is refused until the first is deleted.
void KapCalibrationArea::Add()
{
    if (!m_view || m_shapes->IsCurShapeDrawing() || m_pArea)
        return;
    MakeArea(nullptr, 0);
    m_shapes->StartDrawShape(m_pArea);
}

void KapCalibrationArea::Redraw()
{
    if (m_pArea && m_shapes->GetCurShape() == m_pArea)
        m_shapes->StartDrawShape(m_pArea);
}

void KapCalibrationArea::Delete()
{
    if (!m_pArea || m_shapes->GetCurShape() != m_pArea)
        return;
    m_shapes->RemoveShape(m_pArea);   // deletes it
    m_pArea = nullptr;
    // Set by hand, since AreaDrawStateChanged only hears of drawing and dragging.
    m_bModified = true;
}

void KapCalibrationArea::Clear()
{
    m_shapes->ClearShapes();
    // An area drawn after this is new to the record, so Pack must not take it for the one shown.
    m_bShown = false;
    m_pTestStaff->SetVisible(false);
    delete m_pArea;
    m_pArea = nullptr;
}

// The start of a drawing already counts, not just its end, so a redraw that was begun and given up
// still blocks the test.
void KapCalibrationArea::AreaDrawStateChanged(eDrawState state, eDrawState)
{
    if (state == eDrawWaiting || state == eDrawDrawing || state == eDrawDragging)
        m_bModified = true;
}

// Selecting the area puts away the staff left over from the last test.
void KapCalibrationArea::CurrentShapeChanged(QIShapeBase* current)
{
    if (current && current == m_pArea)
        m_pTestStaff->SetVisible(false);
}

// Unfinished drawing is tested before a missing area: after Add, m_pArea is set although its four
// points may not be there yet.
bool KapCalibrationArea::Check(bool silent) const
{
    QString refusal;
    if (m_shapes->IsCurShapeDrawing() || (m_pArea && m_pArea->IsDrawing()))
        refusal = m_texts.incomplete;
    else if (!m_pArea)
        refusal = m_texts.missing;
    if (refusal.isEmpty())
        return true;
    if (!silent)
        Warn(refusal);
    return false;
}

void KapCalibrationArea::StartTest()
{
    if (m_shapes->IsCurShapeDrawing() || !Check())
        return;
    // The device measures with the calibration it has stored, so a changed area has to be saved
    // first.
    if (m_bModified) {
        Warn(m_texts.saveFirst);
        return;
    }
    // The name still shows the length of the previous test.
    m_pTestStaff->SetName(QString());
    m_pTestStaff->ClearPoints();
    m_pTestStaff->SetVisible(true);
    // Clear empties the editor, so the staff may have to be added again.
    if (!m_shapes->ContainsShape(m_pTestStaff))
        m_shapes->AddShape(m_pTestStaff);
    m_shapes->StartDrawShape(m_pTestStaff);
}

void KapCalibrationArea::TestStaffDrawStateChanged(eDrawState state, eDrawState previous)
{
    // A drawing that ends with fewer than two points has nothing to measure.
    if (!QIShapeBase::DrawingEnded(state, previous) || m_pTestStaff->GetPoints().size() < 2)
        return;
    // The staff is neither of the area's sides: it goes as a horizontal one.
    m_test.Run(m_view, m_pTestStaff, KapStaffHorizontal);
}

void KapCalibrationArea::Show(const AnalyseGlobalRecord& g)
{
    if (!IsValid())
        return;
    double horizontal = 1.0, vertical = 1.0;
    if (g.calibrateAreaNum > 0) {
        const tagCalibrateArea& area = g.calibrateAreas[0];
        MakeArea(area.region, std::clamp(int(area.regionPointNum), 0, KAP_MAX_SHAPE_POINTS));
        bool foundHorizontal = false, foundVertical = false;
        // The first staff of each kind wins. Stored as vertical 3.5, horizontal 6, vertical 4, the
        // boxes show 3.5 and 6; a kind that is not stored shows 1.
        for (int i = 0; i < std::clamp(int(area.staffNum), 0, KAP_MAX_CALIBRATE_STAFFS); ++i) {
            if (area.staffs[i].kind == KapStaffHorizontal && !foundHorizontal) {
                horizontal = area.staffs[i].length;
                foundHorizontal = true;
            } else if (area.staffs[i].kind == KapStaffVertical && !foundVertical) {
                vertical = area.staffs[i].length;
                foundVertical = true;
            }
        }
    }
    m_dspHor->setValue(horizontal);
    m_dspVer->setValue(vertical);
    if (m_pArea) {
        m_shapes->SetCurShape(m_pArea);
        m_bShown = true;
    }
    // Read back from the boxes, which round and limit: a stored 3.456 is shown as 3.46. Compared
    // with the stored value, an untouched length would look edited.
    m_dShownVer = m_dspVer->value();
    m_dShownHor = m_dspHor->value();
    // Comes last, because making and selecting the area can raise draw state changes.
    m_bModified = false;
}

void KapCalibrationArea::Pack(AnalyseGlobalRecord* g) const
{
    if (!IsValid())
        return;
    // One area with its two real lengths; areas past the first are kept.
    if (!m_pArea) {
        // Only the first entry is emptied. A count of 1 drops to 0, while a count of 3 stays 3 so
        // that the later areas keep their places.
        std::memset(&g->calibrateAreas[0], 0, sizeof(tagCalibrateArea));
        if (g->calibrateAreaNum <= 1)
            g->calibrateAreaNum = 0;
        return;
    }
    tagCalibrateArea& area = g->calibrateAreas[0];
    const bool loaded = g->calibrateAreaNum > 0;
    tagCalibrateArea fresh{};
    // Without usable source points, as after drawing, the points are converted from the view.
    if (!m_pArea->GetSourcePoints(fresh.region, &fresh.regionPointNum, KAP_MAX_SHAPE_POINTS))
        ReadRegionPoints(m_view, m_pArea, fresh.region, &fresh.regionPointNum, KAP_MAX_SHAPE_POINTS);
    fresh.staffNum = 2;
    fresh.staffs[0].kind = KapStaffVertical;
    fresh.staffs[0].length = float(m_dspVer->value());
    fresh.staffs[1].kind = KapStaffHorizontal;
    fresh.staffs[1].length = float(m_dspHor->value());
    fresh.valid = 1;
    // An area the user left as it came keeps every byte the device sent.
    const bool same = loaded && m_bShown && area.regionPointNum == fresh.regionPointNum
        && std::memcmp(area.region, fresh.region, sizeof(tagDevicePoint) * size_t(fresh.regionPointNum)) == 0
        && m_dspVer->value() == m_dShownVer && m_dspHor->value() == m_dShownHor;
    if (!same)
        area = fresh;
    // Raises 0 to 1 for a new area and leaves a larger count alone.
    g->calibrateAreaNum = std::max<int32_t>(g->calibrateAreaNum, 1);
}
