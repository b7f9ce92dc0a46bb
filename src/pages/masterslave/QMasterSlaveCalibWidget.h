// Pairs a fixed master camera with its PTZ slave dome: both live views side by
// side, the list of calibration points (a master picture point with the slave's
// azimuth and elevation), calibration and its point-track test, slave PTZ and
// preset 1, maximum zoom marking, the self-tracking switch and the camera and
// dome types of "MasterSlaveTrackerGlobal". The holding page lends it the
// records it loaded and reads the edited ones back; the widget reaches the
// device itself only for its immediate actions.
#pragma once

#include "DeviceSdkAdapter.h"
#include "MasterSlavePtzPanel.h"
#include "MasterSlaveRecords.h"
#include "MasterSlaveTrackerTypes.h"
#include "MasterViewMapping.h"
#include "QIShapeBase.h"
#include "QShapeOperator.h"

#include <QRect>
#include <QRectF>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QPushButton;
class QSlider;
class QTableWidget;
class QTableWidgetItem;
class QKapVideoOperator;
class QMasterDrawWidget;
class QPTZDrawWidget;
class QShapeDot;
class QShapeRectangular;

// One row of the point table.
struct CalibPointRecord {
    QShapeDot* dot = nullptr;   // owned; held by the master shape operator while shown
    int masterX = -1;           // device coordinates 0..8191
    int masterY = -1;
    int slaveAzimuth = -1;      // as the device reports them
    int slaveElevation = -1;
    bool confirmed = false;     // stored on the device
};

class QMasterSlaveCalibWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QMasterSlaveCalibWidget(QWidget* parent = nullptr);
    ~QMasterSlaveCalibWidget() override;

    // Loads "QMasterSlaveCalibWidget.ui" from uiPath; the UI loader calls it.
    void SetViewStyle(QString uiPath, const QString& styleSheet);
    void InitWidget(const QString& uiPath, QString& styleSheet);
    bool CheckUiValid() const;

    void SetDeviceInfo(long loginHandle, int masterChannel, int slaveChannel, int ptzSpeed);
    void SetVideoOperator(QKapVideoOperator* video) { m_pVideoOperator = video; }
    void SetRestoreTrackMode(int mode) { m_nRestoreTrackMode = mode; }
    void SetTrackMode(int mode);
    void SetCalibPoints(const CalibPointsRecord& points) { m_calibPoints = points; }
    // The points the table shows as stored on the device, in table order: the
    // device changes with every add and remove, so this is what it holds now.
    CalibPointsRecord CurrentCalibPoints() const;
    void SetTrackerGlobal(const MasterSlaveTrackerGlobalRecord& record) { m_trackerGlobal = record; }
    void ShowTrackerCaps(const MasterSlaveTrackerCapsRecord* caps);
    void ShowTrackerConfig();
    void PackTrackerGlobal(MasterSlaveTrackerGlobalRecord* record) const;
    void ResetCalibration();

    QMasterDrawWidget* GetMasterVideoWidget() const { return m_videoWidget_Master; }
    QPTZDrawWidget* GetSlaveVideoWidget() const { return m_videoWidget_Slave; }
    QShapeOperator* GetMasterShapeOperator() { return &m_masterShapeOperator; }
    QShapeOperator* GetSlaveShapeOperator() { return &m_slaveShapeOperator; }

    // State, for the holding page and tests.
    int TrackMode() const { return m_nTrackMode; }
    bool IsSelfTracking() const { return m_bSelfTracking; }
    bool IsAddingPoint() const { return m_bAddingPoint; }
    bool IsTesting() const { return m_bTesting; }
    bool IsRegionView() const { return m_bRegionView; }
    int MasterShapeMode() const { return m_nMasterShapeMode; }
    const MasterSlaveTrackerGlobalRecord& TrackerGlobal() const { return m_trackerGlobal; }
    CalibPointRecord* PointRecord(int row) const;
    QShapeDot* SlaveAimDot() const { return m_pSlaveAimDot; }
    QKapVideoOperator* VideoOperator() const { return m_pVideoOperator; }

    // Conversions of master view points (whole view or zoomed region).
    QPoint WidgetToDevicePoint(const QPoint& point) const;
    QPoint MapToRegionView(const QPoint& point) const;
    QPoint MapFromRegionView(const QPoint& point) const;

signals:
    // The self-tracking box wrote "MasterSlaveTrackerGlobal" with a new
    // tracking mode: this record is what the device holds now.
    void TrackerGlobalWritten(const MasterSlaveTrackerGlobalRecord& record);

public slots:
    void ShowRegionShapeDrawStateChanged(eDrawState eNew, eDrawState eOld);
    void on_m_tblCalibPointWidget_currentItemChanged(QTableWidgetItem* current,
                                                     QTableWidgetItem* previous);
    void on_m_tblCalibPointWidget_itemSelectionChanged();
    void on_m_ckSlaveSelfTrackEnable_clicked();
    void on_m_btnFullScreenOper_clicked();
    void on_m_btnAddCalibPoint_clicked();
    void on_m_btnDeleteCalibPoint_clicked();
    void on_m_btnCalibrate_clicked();
    void on_m_btnShowRegion_clicked();
    void on_m_btnOverallView_clicked();
    void on_m_btnPointTrack_clicked();

private:
    void InitData();
    bool InitUi(const QString& uiPath);
    void InitControls();
    void InitComboBoxes();
    void UpdateControlStates();
    void SetMasterShapeMode(int mode);
    void SetAddingPoint(bool on);
    void SetTesting(bool on);
    QTableWidgetItem* AddPointRow(const TrackerPointPair* point);
    CalibPointRecord* NewPointRecord(const TrackerPointPair* point);
    void RemovePointRow(int row);
    QString RowText(int row, const CalibPointRecord& record) const;
    void RenumberRows();
    QPoint DeviceToWidgetPoint(const QPoint& point) const;
    void RepositionPointShapes(bool regionView);
    void RescaleMasterShapes();
    int ConfirmedPointCount() const;
    void ResetRegionRect();

    DeviceSdkAdapter m_device;
    MasterSlavePtzPanel m_ptz;         // slave PTZ, preset 1, maximum zoom
    QShapeOperator m_masterShapeOperator;
    QShapeOperator m_slaveShapeOperator;
    QShapeDot* m_pSlaveAimDot = nullptr;
    long long m_lLoginHandle = 0;
    int m_nMasterChannel = 0;
    int m_nSlaveChannel = 0;
    QKapVideoOperator* m_pVideoOperator = nullptr;
    int m_nRestoreTrackMode = 5;
    int m_nTrackMode = 5;
    bool m_bSelfTracking = true;
    bool m_bAddingPoint = false;
    bool m_bRegionDrawing = false;
    bool m_bTesting = false;
    bool m_bRegionView = false;
    bool m_bItemChangeHandling = true;
    bool m_bReselectPending = false;
    bool m_bPendingPointGuard = true;
    int m_nMasterShapeMode = 0;
    CalibPointsRecord m_calibPoints;
    MasterSlaveTrackerGlobalRecord m_trackerGlobal;
    MasterSlaveTrackerTypes m_types;   // the camera, scene and dome type boxes
    MasterViewMapping m_mapping;       // the master view's point conversions
    QRectF m_rcPreviousView;
    QRect m_rcForm;
    QRect m_rcMasterVideo;
    QShapeRectangular* m_pRegionRect = nullptr;

    QWidget* m_pUiWidget = nullptr;
    QGridLayout* gridLayout = nullptr;
    QCheckBox* m_ckSlaveSelfTrackEnable = nullptr;
    QComboBox* m_cmbCameraType = nullptr;
    QComboBox* m_cmbCameraSceneType = nullptr;
    QComboBox* m_cmbDomeType = nullptr;
    QWidget* m_widVideoBG_Master = nullptr;
    QMasterDrawWidget* m_videoWidget_Master = nullptr;
    QPushButton* m_btnAddCalibPoint = nullptr;
    QPushButton* m_btnDeleteCalibPoint = nullptr;
    QPushButton* m_btnShowRegion = nullptr;
    QPushButton* m_btnOverallView = nullptr;
    QPushButton* m_btnCalibrate = nullptr;
    QPushButton* m_btnPointTrack = nullptr;
    QTableWidget* m_tblCalibPointWidget = nullptr;
    QWidget* m_widVideoBG_Slave = nullptr;
    QPTZDrawWidget* m_videoWidget_Slave = nullptr;
    QWidget* m_widOperateBG_Slave = nullptr;
    QSlider* m_hsSpeed = nullptr;      // the PTZ panel's speed
};
