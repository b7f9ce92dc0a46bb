#include "QMasterSlaveCalibWidget.h"

#include "KapComboPopup.h"
#include "KapMessage.h"
#include "QKapUiLoader.h"
#include "QKapVideoOperator.h"
#include "QMasterDrawWidget.h"
#include "QPTZDrawWidget.h"
#include "QShapeDot.h"
#include "QShapeRectangular.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>

#include <cstring>

namespace {

const char* const kUiFile = "QMasterSlaveCalibWidget.ui";
constexpr int kTrackerWait = 7000;
constexpr int kPointWait = 3000;   // a calibration point added or removed
constexpr int kCalibrateWait = 10000;
constexpr int kSelfTrackMode = 5;
constexpr int kDotHalfLength = 8;
constexpr int kDotCross = 3;

}  // namespace

QMasterSlaveCalibWidget::QMasterSlaveCalibWidget(QWidget* parent) : QWidget(parent)
{
    InitData();
}

QMasterSlaveCalibWidget::~QMasterSlaveCalibWidget()
{
    m_masterShapeOperator.ClearShapes();
    if (m_tblCalibPointWidget) {
        for (int row = 0; row < m_tblCalibPointWidget->rowCount(); ++row) {
            if (CalibPointRecord* record = PointRecord(row)) {
                delete record->dot;
                delete record;
            }
        }
    }
    m_slaveShapeOperator.RemoveShape(m_pSlaveAimDot);   // deletes it
}

void QMasterSlaveCalibWidget::InitData()
{
    m_lLoginHandle = 0;
    m_nMasterChannel = 0;
    m_nSlaveChannel = 0;
    m_pVideoOperator = nullptr;
    m_nRestoreTrackMode = kSelfTrackMode;
    m_nTrackMode = kSelfTrackMode;
    m_bSelfTracking = true;
    m_bAddingPoint = false;
    m_bRegionDrawing = false;
    m_bTesting = false;
    m_bRegionView = false;
    m_bItemChangeHandling = true;
    m_bReselectPending = false;
    m_bPendingPointGuard = true;
    m_nMasterShapeMode = 0;
    std::memset(&m_calibPoints, 0, sizeof(m_calibPoints));
    m_calibPoints.size = sizeof(CalibPointsRecord);
    m_trackerGlobal = MasterSlaveTrackerGlobalRecord{};
    m_pSlaveAimDot = new QShapeDot;
    m_slaveShapeOperator.AddShape(m_pSlaveAimDot);
    m_slaveShapeOperator.SetCurShape(m_pSlaveAimDot);
}

void QMasterSlaveCalibWidget::SetViewStyle(QString uiPath, const QString& styleSheet)
{
    QString sheet = styleSheet;
    InitWidget(uiPath, sheet);
}

void QMasterSlaveCalibWidget::InitWidget(const QString& uiPath, QString& styleSheet)
{
    if (!InitUi(uiPath))
        return;
    setStyleSheet(styleSheet);
    m_videoWidget_Slave->LoadCursors(uiPath);
    InitControls();
}

bool QMasterSlaveCalibWidget::CheckUiValid() const
{
    return m_pUiWidget && m_ptz.IsValid() && m_ckSlaveSelfTrackEnable && m_cmbCameraType && m_cmbCameraSceneType
        && m_cmbDomeType && m_widVideoBG_Master && m_videoWidget_Master && m_btnAddCalibPoint
        && m_btnDeleteCalibPoint && m_btnShowRegion && m_btnOverallView && m_btnCalibrate
        && m_btnPointTrack && m_tblCalibPointWidget && m_widVideoBG_Slave && m_videoWidget_Slave
        && m_widOperateBG_Slave;
}

bool QMasterSlaveCalibWidget::InitUi(const QString& uiPath)
{
    if (m_pUiWidget) {
        m_pUiWidget->setParent(nullptr);
        delete m_pUiWidget;
        m_pUiWidget = nullptr;
    }
    QKapUiLoader loader;
    loader.SetUiPath(uiPath);
    m_pUiWidget = loader.LoadUi(QString::fromLatin1(kUiFile), this);
    if (!m_pUiWidget)
        return false;
    const auto find = FormChildFinder(m_pUiWidget);
    find(gridLayout, "gridLayout");
    find(m_ckSlaveSelfTrackEnable, "m_ckSlaveSelfTrackEnable");
    find(m_cmbCameraType, "m_cmbCameraType");
    find(m_cmbCameraSceneType, "m_cmbCameraSceneType");
    find(m_cmbDomeType, "m_cmbDomeType");
    find(m_widVideoBG_Master, "m_widVideoBG_Master");
    find(m_videoWidget_Master, "m_videoWidget_Master");
    find(m_btnAddCalibPoint, "m_btnAddCalibPoint");
    find(m_btnDeleteCalibPoint, "m_btnDeleteCalibPoint");
    find(m_btnShowRegion, "m_btnShowRegion");
    find(m_btnOverallView, "m_btnOverallView");
    find(m_btnCalibrate, "m_btnCalibrate");
    find(m_btnPointTrack, "m_btnPointTrack");
    find(m_tblCalibPointWidget, "m_tblCalibPointWidget");
    find(m_widVideoBG_Slave, "m_widVideoBG_Slave");
    find(m_videoWidget_Slave, "m_videoWidget_Slave");
    find(m_widOperateBG_Slave, "m_widOperateBG_Slave");
    // The PTZ controls find and connect their own widgets.
    m_ptz.SetForm(m_pUiWidget, m_videoWidget_Slave, this);
    m_hsSpeed = m_ptz.SpeedSlider();
    if (!CheckUiValid())
        return false;
    m_types.SetWidgets(m_cmbCameraType, m_cmbCameraSceneType, m_cmbDomeType);
    QMetaObject::connectSlotsByName(this);
    return true;
}

void QMasterSlaveCalibWidget::InitControls()
{
    m_rcForm = m_pUiWidget->geometry();
    m_rcMasterVideo = m_videoWidget_Master->geometry();
    if (gridLayout) {
        gridLayout->setContentsMargins(gridLayout->horizontalSpacing(), gridLayout->verticalSpacing(),
                                       gridLayout->horizontalSpacing(), gridLayout->verticalSpacing());
    }
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pUiWidget);

    m_videoWidget_Master->SetShapeOperator(&m_masterShapeOperator);
    m_videoWidget_Slave->SetBorderWidth(15);

    m_bAddingPoint = false;
    m_btnAddCalibPoint->setText(tr("Add Calib"));
    UpdateControlStates();
    m_ckSlaveSelfTrackEnable->setChecked(true);

    m_hsSpeed->setMinimum(1);
    m_hsSpeed->setMaximum(8);
    m_hsSpeed->setPageStep(1);
    m_hsSpeed->setValue(4);

    m_pRegionRect = m_videoWidget_Master->GetShowRectShape();
    m_mapping.SetView(m_videoWidget_Master, m_pRegionRect);
    connect(m_pRegionRect, &QIShapeBase::DrawStateChanged, this,
            &QMasterSlaveCalibWidget::ShowRegionShapeDrawStateChanged, Qt::UniqueConnection);
    ResetRegionRect();

    m_pSlaveAimDot->SetDot(m_videoWidget_Slave->width() / 2, m_videoWidget_Slave->height() / 2);
    m_pSlaveAimDot->SetDotStyle(kDotHalfLength, kDotCross);

    m_tblCalibPointWidget->setColumnCount(1);
    m_tblCalibPointWidget->horizontalHeader()->setSectionsClickable(false);
    m_tblCalibPointWidget->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    InitComboBoxes();
    UpdateControlStates();
    m_btnShowRegion->setEnabled(!m_bRegionView);
    m_btnOverallView->setEnabled(m_bRegionView);
}

void QMasterSlaveCalibWidget::InitComboBoxes()
{
    for (QComboBox* combo : {m_cmbCameraType, m_cmbCameraSceneType, m_cmbDomeType})
        SetPlainListViewWhenOpened(combo);
}

// --- control states ----------------------------------------------------------

void QMasterSlaveCalibWidget::UpdateControlStates()
{
    if (!CheckUiValid())
        return;
    const bool s = m_bSelfTracking, a = m_bAddingPoint, r = m_bRegionDrawing, t = m_bTesting;
    const bool calib = s && !(a && r) && !t;
    for (QWidget* w : std::initializer_list<QWidget*>{m_btnAddCalibPoint, m_btnDeleteCalibPoint,
                                                      m_tblCalibPointWidget, m_btnCalibrate,
                                                      m_videoWidget_Slave, m_widOperateBG_Slave})
        w->setEnabled(calib);
    m_btnPointTrack->setEnabled(s ? !a : true);
    m_videoWidget_Master->SetDrawMode(s ? (!t || r || a) : (r || !t));
    int mode = 0;
    if (s)
        mode = (!r && !t) ? 1 : (r && (!a || !t)) ? 2 : 0;
    else
        mode = r ? 2 : 0;
    SetMasterShapeMode(mode);
}

void QMasterSlaveCalibWidget::SetMasterShapeMode(int mode)
{
    if (mode == m_nMasterShapeMode)
        return;
    m_nMasterShapeMode = mode;
    m_masterShapeOperator.ClearShapes();
    if (mode == 1 && m_tblCalibPointWidget) {
        for (int row = 0; row < m_tblCalibPointWidget->rowCount(); ++row) {
            if (CalibPointRecord* record = PointRecord(row))
                m_masterShapeOperator.AddShape(record->dot);
        }
        if (CalibPointRecord* current = PointRecord(m_tblCalibPointWidget->currentRow()))
            m_masterShapeOperator.SetCurShape(current->dot);
    } else if (mode == 2 && m_pRegionRect) {
        m_masterShapeOperator.AddShape(m_pRegionRect);
        m_masterShapeOperator.StartDrawShape(m_pRegionRect);
    }
}

void QMasterSlaveCalibWidget::SetAddingPoint(bool on)
{
    m_bAddingPoint = on;
    m_btnAddCalibPoint->setText(on ? tr("Complete") : tr("Add Calib"));
    UpdateControlStates();
}

void QMasterSlaveCalibWidget::SetTesting(bool on)
{
    m_bTesting = on;
    m_btnPointTrack->setText(on ? tr("Stop Test") : tr("Start Test"));
    UpdateControlStates();
}

// --- records in and out ----------------------------------------------------------

void QMasterSlaveCalibWidget::SetDeviceInfo(long loginHandle, int masterChannel, int slaveChannel,
                                            int ptzSpeed)
{
    m_lLoginHandle = static_cast<long long>(loginHandle);
    m_nMasterChannel = masterChannel;
    m_nSlaveChannel = slaveChannel;
    m_ptz.SetDevice(m_lLoginHandle, slaveChannel);
    if (!CheckUiValid())
        return;
    if (ptzSpeed >= 1 && ptzSpeed <= 8)
        m_hsSpeed->setValue(ptzSpeed);
    else
        ptzSpeed = m_hsSpeed->value();
    m_videoWidget_Master->SetDeviceInfo(loginHandle, masterChannel);
    m_videoWidget_Slave->SetDeviceInfo(loginHandle, slaveChannel, ptzSpeed);
}

void QMasterSlaveCalibWidget::SetTrackMode(int mode)
{
    m_nTrackMode = mode;
    m_bSelfTracking = mode == kSelfTrackMode;
    UpdateControlStates();
    if (m_ckSlaveSelfTrackEnable)
        m_ckSlaveSelfTrackEnable->setChecked(m_bSelfTracking);
}

void QMasterSlaveCalibWidget::ShowTrackerCaps(const MasterSlaveTrackerCapsRecord* caps)
{
    if (caps && CheckUiValid())
        m_types.ShowCaps(*caps);
}

void QMasterSlaveCalibWidget::ShowTrackerConfig()
{
    if (!CheckUiValid())
        return;
    const int count = qBound(0, int(m_calibPoints.count), 256);
    for (int i = 0; i < count; ++i)
        AddPointRow(&m_calibPoints.points[i]);
    m_bPendingPointGuard = false;
    if (m_tblCalibPointWidget->rowCount() > 0)
        m_tblCalibPointWidget->setCurrentCell(0, 0);
    m_bPendingPointGuard = true;
    ResetRegionRect();

    SetTrackMode(m_trackerGlobal.trackMode);

    m_types.Show(m_trackerGlobal);
}

void QMasterSlaveCalibWidget::PackTrackerGlobal(MasterSlaveTrackerGlobalRecord* record) const
{
    if (!record || !CheckUiValid())
        return;
    record->trackMode = m_nTrackMode;
    m_types.Pack(record, m_trackerGlobal);
}

void QMasterSlaveCalibWidget::ResetCalibration()
{
    if (!CheckUiValid())
        return;
    m_bSelfTracking = true;
    UpdateControlStates();
    SetAddingPoint(false);
    m_bRegionDrawing = false;
    UpdateControlStates();
    SetTesting(false);
    m_bRegionView = false;
    m_btnShowRegion->setEnabled(true);
    m_btnOverallView->setEnabled(false);
    SetMasterShapeMode(0);
    m_masterShapeOperator.ClearShapes();
    while (m_tblCalibPointWidget->rowCount() > 0)
        RemovePointRow(0);
    m_bItemChangeHandling = true;
    m_bReselectPending = false;
}

// --- points -------------------------------------------------------------------

CalibPointRecord* QMasterSlaveCalibWidget::PointRecord(int row) const
{
    if (!m_tblCalibPointWidget || row < 0 || row >= m_tblCalibPointWidget->rowCount())
        return nullptr;
    QTableWidgetItem* item = m_tblCalibPointWidget->item(row, 0);
    if (!item)
        return nullptr;
    return reinterpret_cast<CalibPointRecord*>(item->data(Qt::UserRole).toULongLong());
}

CalibPointRecord* QMasterSlaveCalibWidget::NewPointRecord(const TrackerPointPair* point)
{
    auto* record = new CalibPointRecord;
    record->dot = new QShapeDot;
    if (point) {
        record->masterX = point->firstX;
        record->masterY = point->firstY;
        record->slaveAzimuth = point->secondX;
        record->slaveElevation = point->secondY;
        record->confirmed = true;
        QPoint at = DeviceToWidgetPoint(QPoint(record->masterX, record->masterY));
        if (m_bRegionView)
            at = MapToRegionView(at);
        record->dot->SetDot(at.x(), at.y());
        record->dot->SetMovable(false);
        record->dot->SetPointMovable(false);
    }
    return record;
}

QTableWidgetItem* QMasterSlaveCalibWidget::AddPointRow(const TrackerPointPair* point)
{
    CalibPointRecord* record = NewPointRecord(point);
    record->dot->SetVisible(false);
    record->dot->SetDotStyle(kDotHalfLength, kDotCross);
    m_masterShapeOperator.AddShape(record->dot);
    const int row = m_tblCalibPointWidget->rowCount();
    auto* item = new QTableWidgetItem(RowText(row, *record));
    item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(reinterpret_cast<quintptr>(record)));
    m_tblCalibPointWidget->insertRow(row);
    m_tblCalibPointWidget->setItem(row, 0, item);
    return item;
}

// Removes a row, its dot and its record, without the current-item handling:
// the rows left show their own dots afterwards.
void QMasterSlaveCalibWidget::RemovePointRow(int row)
{
    CalibPointRecord* record = PointRecord(row);
    m_bItemChangeHandling = false;
    m_tblCalibPointWidget->removeRow(row);
    m_bItemChangeHandling = true;
    if (record) {
        if (!m_masterShapeOperator.RemoveShape(record->dot))   // removing deletes it
            delete record->dot;
        delete record;
    }
    const int current = m_tblCalibPointWidget->currentRow();
    for (int r = 0; r < m_tblCalibPointWidget->rowCount(); ++r) {
        if (CalibPointRecord* other = PointRecord(r))
            other->dot->SetVisible(r == current);
    }
    if (CalibPointRecord* shown = PointRecord(current)) {
        if (m_masterShapeOperator.ContainsShape(shown->dot))
            m_masterShapeOperator.SetCurShape(shown->dot);
    }
}

QString QMasterSlaveCalibWidget::RowText(int row, const CalibPointRecord& record) const
{
    if (!record.confirmed)
        return tr("Calib Point%1").arg(row + 1);
    return tr("Calib Point%1 X:%2 Y:%3 Az:%4 El:%5")
        .arg(row + 1)
        .arg(record.masterX)
        .arg(record.masterY)
        .arg(record.slaveAzimuth)
        .arg(record.slaveElevation);
}

void QMasterSlaveCalibWidget::RenumberRows()
{
    for (int row = 0; row < m_tblCalibPointWidget->rowCount(); ++row) {
        CalibPointRecord* record = PointRecord(row);
        if (record)
            m_tblCalibPointWidget->item(row, 0)->setText(RowText(row, *record));
    }
}

CalibPointsRecord QMasterSlaveCalibWidget::CurrentCalibPoints() const
{
    CalibPointsRecord points{};
    points.size = sizeof(CalibPointsRecord);
    const int capacity = int(sizeof points.points / sizeof points.points[0]);
    for (int row = 0; m_tblCalibPointWidget && row < m_tblCalibPointWidget->rowCount(); ++row) {
        const CalibPointRecord* record = PointRecord(row);
        if (!record || !record->confirmed || points.count >= capacity)
            continue;
        TrackerPointPair& pair = points.points[points.count++];
        pair.size = sizeof(TrackerPointPair);
        pair.firstX = int16_t(record->masterX);
        pair.firstY = int16_t(record->masterY);
        pair.secondX = int16_t(record->slaveAzimuth);
        pair.secondY = int16_t(record->slaveElevation);
    }
    return points;
}

int QMasterSlaveCalibWidget::ConfirmedPointCount() const
{
    int confirmed = 0;
    for (int row = 0; row < m_tblCalibPointWidget->rowCount(); ++row) {
        const CalibPointRecord* record = PointRecord(row);
        if (record && record->confirmed)
            ++confirmed;
    }
    return confirmed;
}

void QMasterSlaveCalibWidget::on_m_btnAddCalibPoint_clicked()
{
    if (!m_bAddingPoint) {
        QTableWidgetItem* item = AddPointRow(nullptr);
        SetAddingPoint(true);
        m_bPendingPointGuard = false;
        m_tblCalibPointWidget->setCurrentCell(item->row(), 0);
        m_bPendingPointGuard = true;
        return;
    }
    CalibPointRecord* record = PointRecord(m_tblCalibPointWidget->currentRow());
    if (!record)
        return;
    const QList<QPoint> points = record->dot->GetPoints();
    if (points.isEmpty()) {
        ShowMessageBox(KapMessageWarning, tr("Please draw master calibrate point!"), this);
        return;
    }
    const QPoint device = WidgetToDevicePoint(points.first());
    record->masterX = device.x();
    record->masterY = device.y();
    QPoint slave(record->slaveAzimuth, record->slaveElevation);
    if (!m_device.AddCalibratePoint(long(m_lLoginHandle), m_nSlaveChannel, device, slave, false,
                                    kPointWait)) {
        ShowMessageBox(KapMessageWarning, tr("Add calibrate points failed!"), this);
        return;
    }
    record->dot->SetDrawState(eDrawNone);
    record->dot->SetMovable(false);
    record->dot->SetPointMovable(false);
    record->slaveAzimuth = slave.x();
    record->slaveElevation = slave.y();
    record->confirmed = true;
    const int row = m_tblCalibPointWidget->currentRow();
    m_tblCalibPointWidget->item(row, 0)->setText(RowText(row, *record));
    SetAddingPoint(false);
}

void QMasterSlaveCalibWidget::on_m_btnDeleteCalibPoint_clicked()
{
    const int row = m_tblCalibPointWidget->currentRow();
    CalibPointRecord* record = PointRecord(row);
    if (!record)
        return;
    m_bPendingPointGuard = false;
    if (!record->confirmed) {
        SetAddingPoint(false);
        RemovePointRow(row);
    } else if (m_device.RemoveCalibratePoint(long(m_lLoginHandle), m_nSlaveChannel,
                                             QPoint(record->masterX, record->masterY), kPointWait)) {
        RemovePointRow(row);
    } else {
        ShowMessageBox(KapMessageWarning, tr("Remove calibrate point failed!"), this);
    }
    RenumberRows();
    m_bPendingPointGuard = true;
}

void QMasterSlaveCalibWidget::on_m_tblCalibPointWidget_currentItemChanged(QTableWidgetItem* current,
                                                                          QTableWidgetItem* previous)
{
    if (!m_bItemChangeHandling) {
        m_bItemChangeHandling = true;
        return;
    }
    if (m_bPendingPointGuard && m_bAddingPoint) {
        m_bItemChangeHandling = false;
        m_tblCalibPointWidget->setCurrentItem(previous);
        // The restore may not change the current item (no signal then).
        m_bItemChangeHandling = true;
        ShowMessageBox(KapMessageWarning, tr("Please complete calibrate point config!"), this);
        m_bReselectPending = true;
        return;
    }
    // Only the current row's dot is visible (the previous item may be a row
    // being removed: every other dot is hidden instead of reading it).
    const int currentRow = current ? current->row() : -1;
    for (int row = 0; row < m_tblCalibPointWidget->rowCount(); ++row) {
        if (CalibPointRecord* record = PointRecord(row))
            record->dot->SetVisible(row == currentRow);
    }
    CalibPointRecord* record = PointRecord(currentRow);
    if (!record) {
        m_masterShapeOperator.SetCurShape(nullptr);
        return;
    }
    if (m_masterShapeOperator.ContainsShape(record->dot)) {
        m_masterShapeOperator.SetCurShape(record->dot);
        if (!record->confirmed && record->dot->GetPoints().isEmpty())
            m_masterShapeOperator.StartDrawShape(record->dot);
    }
    if (record->confirmed)
        m_device.PtzExactGoto(m_lLoginHandle, m_nSlaveChannel, record->slaveAzimuth,
                              record->slaveElevation, 128);
}

void QMasterSlaveCalibWidget::on_m_tblCalibPointWidget_itemSelectionChanged()
{
    if (!m_bReselectPending)
        return;
    m_bReselectPending = false;
    m_bItemChangeHandling = false;
    m_tblCalibPointWidget->setCurrentCell(m_tblCalibPointWidget->currentRow(), 0);
    m_bItemChangeHandling = true;
}

void QMasterSlaveCalibWidget::on_m_btnCalibrate_clicked()
{
    // Only points the device has stored count; a row being added does not.
    if (ConfirmedPointCount() < 3) {
        ShowMessageBox(KapMessageWarning, tr("Please calibrate three points at least!"), nullptr);
        return;
    }
    if (m_device.Calibrate(long(m_lLoginHandle), m_nSlaveChannel, kCalibrateWait))
        ShowMessageBox(KapMessageInformation, tr("Calibrate success!"), this);
    else
        ShowMessageBox(KapMessageWarning, tr("Calibrate failed!"), this);
}

void QMasterSlaveCalibWidget::on_m_btnPointTrack_clicked()
{
    SetTesting(!m_bTesting);
}

// --- conversions -----------------------------------------------------------------

QPoint QMasterSlaveCalibWidget::WidgetToDevicePoint(const QPoint& point) const
{
    return m_mapping.WidgetToDevice(point);
}

QPoint QMasterSlaveCalibWidget::MapToRegionView(const QPoint& point) const
{
    return m_mapping.ToRegionView(point);
}

QPoint QMasterSlaveCalibWidget::MapFromRegionView(const QPoint& point) const
{
    return m_mapping.FromRegionView(point);
}

QPoint QMasterSlaveCalibWidget::DeviceToWidgetPoint(const QPoint& point) const
{
    return m_mapping.DeviceToWidget(point);
}

void QMasterSlaveCalibWidget::RepositionPointShapes(bool regionView)
{
    for (int row = 0; row < m_tblCalibPointWidget->rowCount(); ++row) {
        CalibPointRecord* record = PointRecord(row);
        if (!record)
            continue;
        if (record->confirmed) {
            QPoint at = DeviceToWidgetPoint(QPoint(record->masterX, record->masterY));
            if (regionView)
                at = MapToRegionView(at);
            record->dot->SetDot(at.x(), at.y());
        } else {
            const QList<QPoint> points = record->dot->GetPoints();
            if (points.isEmpty())
                continue;
            const QPoint at = regionView ? MapToRegionView(points.first())
                                         : MapFromRegionView(points.first());
            record->dot->SetDot(at.x(), at.y());
        }
    }
}

void QMasterSlaveCalibWidget::ResetRegionRect()
{
    if (!m_pRegionRect || !m_videoWidget_Master)
        return;
    m_pRegionRect->SetRectPoints(0, 0, m_videoWidget_Master->width(), m_videoWidget_Master->height());
}

// --- region view -------------------------------------------------------------------

void QMasterSlaveCalibWidget::on_m_btnShowRegion_clicked()
{
    m_bRegionDrawing = true;
    UpdateControlStates();
    m_bRegionView = true;
    m_btnShowRegion->setEnabled(false);
    m_btnOverallView->setEnabled(true);
}

void QMasterSlaveCalibWidget::ShowRegionShapeDrawStateChanged(eDrawState eNew, eDrawState eOld)
{
    if (eNew != eDrawFinished || eOld != eDrawDrawing)
        return;
    long pw = 0, ph = 0;
    if (m_pVideoOperator)
        m_pVideoOperator->GetPictureSize(&pw, &ph);
    bool valid = false;
    const QRect r = m_mapping.RegionRect(&valid);
    // A click without a drag, or a picture without a size yet, gives no region:
    // back to the whole view.
    if (!valid || pw <= 0 || ph <= 0) {
        on_m_btnOverallView_clicked();
        return;
    }
    const double kx = double(pw) / m_videoWidget_Master->width();
    const double ky = double(ph) / m_videoWidget_Master->height();
    const QRect region(QPoint(MasterViewMapping::Round(r.left() * kx), MasterViewMapping::Round(r.top() * ky)),
                       QPoint(MasterViewMapping::Round((r.x() + r.width()) * kx), MasterViewMapping::Round((r.y() + r.height()) * ky)));
    m_pVideoOperator->SetWindowRegion(m_videoWidget_Master, &region, true);
    RepositionPointShapes(true);
    m_bRegionDrawing = false;
    UpdateControlStates();
}

void QMasterSlaveCalibWidget::on_m_btnOverallView_clicked()
{
    if (m_pVideoOperator)
        m_pVideoOperator->SetWindowRegion(m_videoWidget_Master, nullptr, true);
    RepositionPointShapes(false);
    ResetRegionRect();
    m_pRegionRect->SetDrawState(eDrawNone);
    m_bRegionDrawing = false;
    UpdateControlStates();
    m_bRegionView = false;
    m_btnShowRegion->setEnabled(true);
    m_btnOverallView->setEnabled(false);
}

void QMasterSlaveCalibWidget::on_m_btnFullScreenOper_clicked()
{
    m_rcPreviousView = QRectF(m_videoWidget_Master->geometry());
    QWidget* const views[4] = {m_widVideoBG_Master, m_videoWidget_Master, m_widVideoBG_Slave,
                               m_videoWidget_Slave};
    if (isFullScreen()) {
        setWindowFlags(Qt::SubWindow);
        showNormal();
        for (QWidget* view : views)
            view->setFixedSize(m_rcMasterVideo.size());
        setFixedSize(m_rcForm.size());
    } else {
        setWindowFlags(Qt::Window);
        showFullScreen();
        const int spacing = gridLayout ? gridLayout->horizontalSpacing() : 0;
        const int u = MasterViewMapping::Round((width() - 3 * spacing) * 0.5 * 0.25);
        for (QWidget* view : views)
            view->setFixedSize(4 * u, 3 * u);
    }
    RescaleMasterShapes();
}

void QMasterSlaveCalibWidget::RescaleMasterShapes()
{
    const int w = m_videoWidget_Master->width(), h = m_videoWidget_Master->height();
    if (m_rcPreviousView.width() <= 0 || m_rcPreviousView.height() <= 0)
        return;
    const double kx = w / m_rcPreviousView.width(), ky = h / m_rcPreviousView.height();
    auto scaled = [&](const QPoint& p) { return QPoint(MasterViewMapping::Round(p.x() * kx), MasterViewMapping::Round(p.y() * ky)); };
    const QRect area(0, 0, w, h);
    m_masterShapeOperator.SetRect(area);
    const QList<QPoint> corners = m_pRegionRect->GetRectPoints();
    if (corners.size() == 1) {
        const QPoint p = scaled(corners[0]);
        m_pRegionRect->SetPoint(0, p.x(), p.y());
    } else if (corners.size() >= 2) {
        const int rw = qAbs(corners[0].x() - corners[1].x()), rh = qAbs(corners[0].y() - corners[1].y());
        if (rw == qRound(m_rcPreviousView.width()) && rh == qRound(m_rcPreviousView.height())) {
            ResetRegionRect();
        } else {
            const QPoint a = scaled(corners[0]), b = scaled(corners[1]);
            m_pRegionRect->SetRectPoints(a.x(), a.y(), b.x(), b.y());
        }
    }
    for (int row = 0; row < m_tblCalibPointWidget->rowCount(); ++row) {
        CalibPointRecord* record = PointRecord(row);
        if (!record)
            continue;
        if (record->confirmed) {
            const QPoint at = MapToRegionView(DeviceToWidgetPoint(QPoint(record->masterX, record->masterY)));
            record->dot->SetDot(at.x(), at.y());
        } else if (!record->dot->GetPoints().isEmpty()) {
            const QPoint at = scaled(record->dot->GetPoints().constFirst());
            record->dot->SetDot(at.x(), at.y());
        }
        record->dot->SetLimitRect(area);
    }
    m_pSlaveAimDot->SetDot(m_videoWidget_Slave->width() / 2, m_videoWidget_Slave->height() / 2);
}

// --- tracking mode ------------------------------------------------------

void QMasterSlaveCalibWidget::on_m_ckSlaveSelfTrackEnable_clicked()
{
    if (m_bAddingPoint) {
        m_ckSlaveSelfTrackEnable->setChecked(m_bSelfTracking);
        ShowMessageBox(KapMessageWarning, tr("Please complete calibrate!"), this);
        return;
    }
    if (m_nRestoreTrackMode == kSelfTrackMode && m_bSelfTracking) {
        m_ckSlaveSelfTrackEnable->setChecked(true);
        return;
    }
    const int previous = m_trackerGlobal.trackMode;
    m_trackerGlobal.trackMode = m_bSelfTracking ? m_nRestoreTrackMode : kSelfTrackMode;
    int error = 0;
    if (m_device.SetDevConfig(long(m_lLoginHandle), "MasterSlaveTrackerGlobal", m_nMasterChannel,
                              &m_trackerGlobal, int(sizeof(m_trackerGlobal)), &error, kTrackerWait) >= 1) {
        SetTrackMode(m_trackerGlobal.trackMode);
        emit TrackerGlobalWritten(m_trackerGlobal);
        return;
    }
    // The device keeps its mode: so do the record and the box.
    m_trackerGlobal.trackMode = previous;
    m_ckSlaveSelfTrackEnable->setChecked(m_bSelfTracking);
    ShowMessageBox(KapMessageWarning, tr("Tracking mode config failed!"), this);
}
