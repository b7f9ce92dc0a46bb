/*
 * Keeps three combo boxes in step with the tracker types a device offers and the ones its record
 * has chosen. SetWidgets comes first; ShowCaps then fills the boxes and the map from camera to
 * scenes, Show selects the record's first entries among them, and Pack turns the selection back
 * into a record. The scene box follows the camera box through its index signal, so the camera must
 * be set before the scene.
 */
#include "MasterSlaveTrackerTypes.h"

#include "KapRecordText.h"

#include <QComboBox>
#include <QCoreApplication>
#include <cstring>

using KapRecordText::copyText;
using KapRecordText::fieldText;

MasterSlaveTrackerTypes::MasterSlaveTrackerTypes(QObject* parent) : QObject(parent) {}

void MasterSlaveTrackerTypes::SetWidgets(QComboBox* camera, QComboBox* scene, QComboBox* dome)
{
    // Without this, a second call with the same box would connect it twice and fill the scene box
    // twice for one choice.
    if (m_camera)
        disconnect(m_camera, nullptr, this, nullptr);
    m_camera = camera;
    m_scene = scene;
    m_dome = dome;
    if (m_camera)
        connect(m_camera, &QComboBox::currentIndexChanged, this, &MasterSlaveTrackerTypes::CameraTypeChanged);
}

void MasterSlaveTrackerTypes::ShowCaps(const MasterSlaveTrackerCapsRecord& caps)
{
    if (!m_camera || !m_scene || !m_dome)
        return;
    m_scenesOfCamera.clear();
    m_camera->clear();
    m_dome->clear();
    const int cameras = qBound(0, int(caps.cameraTypeNum), KAP_MAX_TRACKER_TYPES);
    // The pairs (A, s1), (B, s2), (A, s3) give the items A and B, with s1 and s3 kept under A.
    for (int i = 0; i < cameras; ++i) {
        const QString camera = fieldText(caps.cameraTypes[i].cameraType, KAP_TRACKER_TEXT_LEN);
        const QString scene = fieldText(caps.cameraTypes[i].sceneType, KAP_TRACKER_TEXT_LEN);
        auto it = m_scenesOfCamera.find(camera);
        if (it == m_scenesOfCamera.end()) {
            m_scenesOfCamera.insert(camera, QStringList{scene});
            m_camera->addItem(camera);
        } else {
            it->append(scene);
        }
    }
    // Adding the first item already selected it, when its list held one scene. Setting index 0
    // again would emit nothing, so the index goes through -1 to fill the scene box from the
    // complete list.
    m_camera->setCurrentIndex(-1);
    m_camera->setCurrentIndex(0);
    const int domes = qBound(0, int(caps.domeTypeNum), KAP_MAX_TRACKER_TYPES);
    QStringList seen;
    for (int i = 0; i < domes; ++i) {
        const QString dome = fieldText(caps.domeTypes[i].domeType, KAP_TRACKER_TEXT_LEN);
        if (seen.contains(dome))
            continue;
        seen.append(dome);
        m_dome->addItem(dome);
    }
}

void MasterSlaveTrackerTypes::CameraTypeChanged(int index)
{
    if (!m_scene)
        return;
    // Index -1 stops after this step, so no camera means an empty scene box.
    m_scene->clear();
    if (index < 0 || !m_camera)
        return;
    const auto it = m_scenesOfCamera.constFind(m_camera->itemText(index));
    if (it == m_scenesOfCamera.constEnd())
        return;
    for (const QString& scene : *it) {
        // The shown text may be translated; the item data keeps the device's text, which Show
        // searches for and Pack writes.
        const QString shown = scene == QLatin1String("Usual Lens")
            ? QCoreApplication::translate("QMasterSlaveCalibWidget", "Usual Lens")
            : scene;
        m_scene->addItem(shown, scene);
    }
}

void MasterSlaveTrackerTypes::Show(const MasterSlaveTrackerGlobalRecord& record)
{
    if (!m_camera || !m_scene || !m_dome)
        return;
    const auto exact = Qt::MatchExactly | Qt::MatchCaseSensitive;
    const int cameras = qBound(0, int(record.cameraTypeNum), KAP_MAX_TRACKER_TYPES);
    if (cameras > 0) {
        const QString camera = fieldText(record.cameraTypes[0].cameraType, KAP_TRACKER_TEXT_LEN);
        // A type that the box does not list gives -1, which leaves nothing selected.
        m_camera->setCurrentIndex(m_camera->findText(camera, exact));
        const QString scene = fieldText(record.cameraTypes[0].sceneType, KAP_TRACKER_TEXT_LEN);
        m_scene->setCurrentIndex(m_scene->findData(scene, Qt::UserRole, exact));
    } else {
        m_camera->setCurrentIndex(-1);
    }
    const int domes = qBound(0, int(record.domeTypeNum), KAP_MAX_TRACKER_TYPES);
    if (domes > 0) {
        const QString dome = fieldText(record.domeTypes[0].domeType, KAP_TRACKER_TEXT_LEN);
        m_dome->setCurrentIndex(m_dome->findText(dome, exact));
    } else {
        m_dome->setCurrentIndex(-1);
    }
}

// record and loaded must be two objects: the counts and entries of record are reset before those
// of loaded are read.
void MasterSlaveTrackerTypes::Pack(MasterSlaveTrackerGlobalRecord* record,
                                   const MasterSlaveTrackerGlobalRecord& loaded) const
{
    if (!record || !m_camera || !m_scene || !m_dome)
        return;
    record->cameraTypeNum = 1;
    record->cameraTypes.clear();
    copyText(m_camera->currentText(), record->cameraTypes[0].cameraType, KAP_TRACKER_TEXT_LEN);
    const int scene = m_scene->currentIndex();
    copyText(scene >= 0 ? m_scene->itemData(scene).toString() : QString(), record->cameraTypes[0].sceneType,
             KAP_TRACKER_TEXT_LEN);
    const int cameras = qBound(0, int(loaded.cameraTypeNum), KAP_MAX_TRACKER_TYPES);
    for (int i = 1; i < cameras; ++i)
        record->cameraTypes[i] = loaded.cameraTypes[i];
    // With 3 loaded cameras, entries 1 and 2 are copied and the count is 3; with none loaded it is
    // 1, for the entry chosen here.
    record->cameraTypeNum = qMax(1, cameras);
    record->domeTypeNum = 1;
    record->domeTypes.clear();
    copyText(m_dome->currentText(), record->domeTypes[0].domeType, KAP_TRACKER_TEXT_LEN);
    const int domes = qBound(0, int(loaded.domeTypeNum), KAP_MAX_TRACKER_TYPES);
    // The dome's value text is the device's: kept while the same dome is chosen.
    if (domes > 0 && fieldText(loaded.domeTypes[0].domeType, KAP_TRACKER_TEXT_LEN) == m_dome->currentText())
        std::memcpy(record->domeTypes[0].value, loaded.domeTypes[0].value, KAP_TRACKER_TEXT_LEN);
    for (int i = 1; i < domes; ++i)
        record->domeTypes[i] = loaded.domeTypes[i];
    record->domeTypeNum = qMax(1, domes);
}
