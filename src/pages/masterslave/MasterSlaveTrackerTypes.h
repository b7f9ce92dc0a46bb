// The camera, camera scene and dome type boxes of the master-slave
// calibration: filled from the tracker capabilities (one camera item per
// camera type, its scene types listed when it is chosen; one dome item per
// dome type), shown from and packed into "MasterSlaveTrackerGlobal". Entries
// of the record beyond the first are the device's own and go back as loaded.
#pragma once

#include "MasterSlaveRecords.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QComboBox;

class MasterSlaveTrackerTypes : public QObject
{
    Q_OBJECT
public:
    explicit MasterSlaveTrackerTypes(QObject* parent = nullptr);

    // The three boxes of the form; the camera box's choice fills the scene box.
    void SetWidgets(QComboBox* camera, QComboBox* scene, QComboBox* dome);
    void ShowCaps(const MasterSlaveTrackerCapsRecord& caps);
    void Show(const MasterSlaveTrackerGlobalRecord& record);
    // loaded: the record as the device sent it (its entries past the first are kept).
    void Pack(MasterSlaveTrackerGlobalRecord* record, const MasterSlaveTrackerGlobalRecord& loaded) const;

private:
    void CameraTypeChanged(int index);

    QPointer<QComboBox> m_camera;
    QPointer<QComboBox> m_scene;
    QPointer<QComboBox> m_dome;
    QMap<QString, QStringList> m_scenesOfCamera;
};
