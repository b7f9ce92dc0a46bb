/*
 * Keeps one plate region per scene id: its points, the PTZ position that belongs to it and, once
 * it has been shown or drawn, its shape. Read fills the map without making shapes, Show and Add
 * create them on demand, and from then on Pack takes the points from the shape. The button actions
 * work on the scene last given to Show. Calibrate stores the device's position for it and Preview
 * drives back there, while drawing or dragging the region drops the calibration through
 * OnDrawStateChanged.
 */
#include "KapPlateRegions.h"

#include "DeviceSdkAdapter.h"
#include "KapFormButtons.h"
#include "KapMessage.h"
#include "QDrawWidget.h"
#include "QKapPageServices.h"
#include "QShapeOperator.h"
#include "QShapeRegion.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr int kPlateCorners = 4;
constexpr int kPtzStateType = 54;
constexpr int kPtzStateSize = 1028;
constexpr int kStateWait = 1000;
constexpr int kTextMark = 10;   // the shape's segment mark that draws a text at the segment's middle
}  // namespace

KapPlateRegions::KapPlateRegions(QObject* parent) : KapShapeEditor(parent) {}

KapPlateRegions::~KapPlateRegions()
{
    Clear();
}

void KapPlateRegions::ConnectButtons(QWidget* form)
{
    KapFormButtons::Connect<KapPlateRegions>(form, this, {
        {"m_btnAddPlate", &KapPlateRegions::Add},
        {"m_btnRedrawPlate", &KapPlateRegions::Redraw},
        {"m_btnDeletePlate", &KapPlateRegions::Delete},
        {"m_btnPlateCalib", &KapPlateRegions::Calibrate},
        {"m_btnPreviewPlateCalib", &KapPlateRegions::Preview},
    });
}

// Returns false in each case, so that Check can refuse in one statement. The silent flag
// suppresses just the message.
bool KapPlateRegions::Refuse(bool silent, const QString& text) const
{
    if (!silent)
        Warn(text);
    return false;
}

bool KapPlateRegions::Read(const CalibrateRecord& record, const IntelliTrackSceneRecord& scenes)
{
    Clear();
    // The pointers lead into the caller's record and are used within this call alone.
    QMap<int, const tagPlateCalibrate*> byId;
    const int count = std::clamp(int(record.entryNum), 0, KAP_MAX_PLATE_CALIBRATES);
    for (int i = 0; i < count; ++i)
        if (!byId.contains(record.entries[i].sceneId))   // the first entry of an id wins
            byId.insert(record.entries[i].sceneId, &record.entries[i]);
    const int sceneCount = std::clamp(int(scenes.sceneNum), 0, KAP_MAX_TRACK_SCENES);
    for (int n = 0; n < sceneCount; ++n) {
        const tagPlateCalibrate* entry = byId.value(scenes.scenes[n].sceneId);
        // The entry must also stand at the scene's own position: the third scene needs sceneIndex
        // 2. One scene that fails empties the whole map, so a partly matched record leaves no
        // plates behind.
        if (!entry || entry->sceneIndex != n || entry->valid == 0 || entry->regionFlag <= 0) {
            m_plates.clear();
            return false;
        }
        Plate plate;
        const int points = std::clamp(int(entry->regionPointNum), 0, KAP_MAX_SHAPE_POINTS);
        for (int i = 0; i < points; ++i)
            plate.points << entry->region[i];
        // A stored region comes with its position, so the user is not asked to calibrate it again
        // after a load.
        plate.calibrated = true;
        std::copy(std::begin(entry->ptz), std::end(entry->ptz), plate.ptz);
        m_plates.insert(scenes.scenes[n].sceneId, plate);
    }
    return true;
}

void KapPlateRegions::Pack(const QList<int>& sceneIds, CalibrateRecord* record) const
{
    *record = CalibrateRecord{};
    for (int row = 0; row < sceneIds.size() && row < KAP_MAX_PLATE_CALIBRATES; ++row) {
        tagPlateCalibrate& entry = record->entries[row];
        entry = tagPlateCalibrate{};
        entry.sceneIndex = row;
        entry.sceneId = sceneIds[row];
        entry.valid = 1;
        entry.regionFlag = 1;
        // Taken with value(), which does not insert an entry for an unknown id. The copy shares
        // the shape pointer with the map and does not own it.
        const Plate plate = m_plates.value(sceneIds[row]);
        if (plate.shape) {
            if (!plate.shape->GetSourcePoints(entry.region, &entry.regionPointNum, KAP_MAX_SHAPE_POINTS))
                ReadRegionPoints(m_view, plate.shape, entry.region, &entry.regionPointNum, KAP_MAX_SHAPE_POINTS);
        } else {
            // A scene that has not been shown since the load has no shape, so its points go back
            // as they were read.
            entry.regionPointNum = std::min(int(plate.points.size()), KAP_MAX_SHAPE_POINTS);
            std::copy_n(plate.points.begin(), entry.regionPointNum, entry.region);
        }
        std::copy(std::begin(plate.ptz), std::end(plate.ptz), entry.ptz);
        record->entryNum = row + 1;
    }
}

void KapPlateRegions::Clear()
{
    // The shapes are taken off the operator before they are deleted, or it would be left with
    // dangling pointers. ClearShapes does not delete them: Show adds the same shape again after
    // calling it.
    if (m_shapes)
        m_shapes->ClearShapes();
    for (Plate& plate : m_plates)
        delete plate.shape;
    m_plates.clear();
    m_nShown = -1;
}

void KapPlateRegions::Remove(int sceneId)
{
    if (!m_plates.contains(sceneId))
        return;
    // Show puts one scene's shape on the view at a time, so the operator needs clearing just for
    // that scene. The shown id stays set, which lets Add draw a new region for the same scene.
    if (sceneId == m_nShown && m_shapes)
        m_shapes->ClearShapes();
    delete m_plates.take(sceneId).shape;
}

void KapPlateRegions::MakeShape(Plate& plate)
{
    // An existing shape is left alone, so this can be called before each use. Without a view the
    // shape stays null.
    if (plate.shape || !m_view)
        return;
    QList<tagDevicePoint> points = plate.points;
    plate.shape = CreateRegionShape(m_view, points.data(), int(points.size()));
    plate.shape->SetSourcePoints(points.data(), int(points.size()));
    // With the same lower and upper limit the region has exactly four corners.
    plate.shape->SetMinPointNum(kPlateCorners);
    plate.shape->SetMaxPointNum(kPlateCorners);
    plate.shape->SetName(m_texts.regionName);
    // Connected last, so that setting the points and limits above does not reach the handler and
    // drop the calibration.
    connect(plate.shape, &QIShapeBase::DrawStateChanged, this, &KapPlateRegions::OnDrawStateChanged);
}

void KapPlateRegions::Show(int sceneId)
{
    if (!m_shapes)
        return;
    m_shapes->ClearShapes();
    // Set before the scene is looked up, because Add needs the id of a scene that has no region
    // yet.
    m_nShown = sceneId;
    auto it = m_plates.find(sceneId);
    if (sceneId <= 0 || it == m_plates.end())
        return;
    // Read leaves the shape null, as it runs on a pool thread, so the first showing creates it.
    MakeShape(*it);
    m_shapes->AddShape(it->shape);
    m_shapes->SetCurShape(it->shape);
    Label(it->shape);
}

void KapPlateRegions::Add()
{
    if (!m_shapes || m_shapes->IsCurShapeDrawing() || m_nShown <= 0 || m_plates.contains(m_nShown))
        return;
    // The index operator creates the scene's entry before the drawing starts, so a second Add for
    // this scene does nothing until the region is deleted.
    Plate& plate = m_plates[m_nShown];
    MakeShape(plate);
    m_shapes->AddShape(plate.shape);
    m_shapes->StartDrawShape(plate.shape);
}

void KapPlateRegions::Redraw()
{
    QIShapeBase* shape = m_shapes ? m_shapes->GetCurShape() : nullptr;
    if (!shape)
        return;
    // The old edge lengths are removed, since they would not fit the new corners. Fresh ones are
    // set when the drawing ends.
    shape->SetDirection(0, 0, QStringList());
    m_shapes->StartDrawShape(shape);
}

void KapPlateRegions::Delete()
{
    if (m_nShown > 0 && m_plates.contains(m_nShown))
        Remove(m_nShown);
}

void KapPlateRegions::Calibrate()
{
    if (m_nShown <= 0)
        return;
    // Asked before the test for a region, because Add has already entered the plate in the map
    // while it is still being drawn.
    if (m_shapes && m_shapes->IsCurShapeDrawing()) {
        Warn(m_texts.completeDrawing);
        return;
    }
    if (!m_plates.contains(m_nShown)) {
        Warn(m_texts.addShape);
        return;
    }
    const Endpoint e = m_endpoint ? m_endpoint() : Endpoint{};
    char reply[kPtzStateSize] = {};
    // The buffer serves both ways: its first four bytes carry the channel into the query, and the
    // reply is then read from the same buffer.
    std::memcpy(reply, &e.channel, sizeof(int32_t));
    if (!e.device || !e.device->QueryDevState(long(e.login), kPtzStateType, reply, kPtzStateSize, kStateWait)) {
        Warn(m_texts.calibrateFailed);
        return;
    }
    Plate& plate = m_plates[m_nShown];
    // The three values are read as 32-bit integers at byte offsets 4, 8 and 12. They are copied
    // bytewise because a char buffer need not be aligned for int. A failed query has returned
    // before this, so it leaves an earlier calibration as it was.
    for (int i = 0; i < 3; ++i)
        std::memcpy(&plate.ptz[i], reply + 4 * (i + 1), sizeof(int32_t));
    plate.calibrated = true;
    ShowMessageBox(KapMessageInformation, m_texts.calibrated, m_messageParent);
}

void KapPlateRegions::Preview()
{
    if (m_nShown <= 0)
        return;
    // This also covers a scene without a region, so the index operator below finds an existing
    // plate and does not insert one.
    if (!IsCalibrated(m_nShown)) {
        Warn(m_texts.completeCalib);
        return;
    }
    const Endpoint e = m_endpoint ? m_endpoint() : Endpoint{};
    const Plate& plate = m_plates[m_nShown];
    if (e.device)
        e.device->PtzMoveAbsolutely(e.login, e.channel, plate.ptz[0], plate.ptz[1], plate.ptz[2]);
}

bool KapPlateRegions::IsCalibrated(int sceneId) const
{
    return m_plates.contains(sceneId) && m_plates.value(sceneId).calibrated;
}

// An unfinished drawing is reported before a missing calibration. The calibration test looks at
// the shown scene alone, and a scene without a region fails it too.
bool KapPlateRegions::Check(bool silent) const
{
    if (m_shapes && (m_shapes->IsCurShapeDrawing() || m_shapes->HasDrawingShape()))
        return Refuse(silent, m_texts.completeShape);
    if (m_nShown > 0 && !IsCalibrated(m_nShown))
        return Refuse(silent, m_texts.completeCalib);
    return true;
}

// The plate is looked up by the shown scene and not by the sender, which works because just that
// scene's shape is on the view. The state before the change decides about the calibration: leaving
// the waiting, drawing or dragging state drops it. SetReady(false) keeps changes from having this
// effect.
void KapPlateRegions::OnDrawStateChanged(eDrawState now, eDrawState before)
{
    if (!m_bReady || m_nShown <= 0 || !m_plates.contains(m_nShown))
        return;
    Plate& plate = m_plates[m_nShown];
    // A changed or redrawn region needs calibrating again.
    if (before == eDrawWaiting || before == eDrawDrawing || before == eDrawDragging)
        plate.calibrated = false;
    if (QIShapeBase::DrawingEnded(now, before))
        Label(plate.shape);
}

// Scenes whose shape has not been made yet are passed over by Label. They get their lengths when
// they are shown.
void KapPlateRegions::RelabelAll()
{
    for (const Plate& plate : std::as_const(m_plates))
        Label(plate.shape);
}

// Each corner scaled from the view to the picture (truncated), then the
// rounded length of the edges first to second, second to third and third to
// fourth corner; the closing edge has no label. No picture yet: no labels.
void KapPlateRegions::Label(QIShapeBase* shape) const
{
    if (!shape || !m_shapes)
        return;
    const QSize picture = m_pictureSize ? m_pictureSize() : QSize();
    const QRect view = m_shapes->GetRect();
    QStringList labels;
    if (!picture.isEmpty() && !view.isEmpty()) {
        const QList<QPoint> points = shape->GetPoints();
        QList<QPoint> corners;
        // In a view 400 wide and a picture 1920 wide, x = 100 becomes 100 * 1920 / 400 = 480. The
        // product is formed in 64 bits so that it cannot overflow an int before the division.
        for (int i = 0; i < std::min(int(points.size()), kPlateCorners); ++i)
            corners << QPoint(int(qint64(points[i].x()) * picture.width() / view.width()),
                              int(qint64(points[i].y()) * picture.height() / view.height()));
        // Four corners give three labels, and a single corner gives none. Corners at (480, 0) and
        // (483, 4) are labelled 5.
        for (int i = 0; i + 1 < corners.size(); ++i) {
            const QPoint d = corners[i + 1] - corners[i];
            labels << QString::number(std::lround(std::hypot(double(d.x()), double(d.y()))));
        }
    }
    // An empty list also resets the mark to 0, which takes off labels set earlier.
    shape->SetDirection(labels.isEmpty() ? 0 : kTextMark, 0, labels);
}
