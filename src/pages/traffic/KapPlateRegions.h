// The plate regions of a multi-scene dome: per scene at most one four-corner
// region where number plates appear, with the dome's PTZ position that reads
// them (the calibration, taken from the device's PTZ state) and a preview
// that drives the dome back there. Each edge but the closing one is labelled
// with its length in picture pixels, to compare with the expected plate
// size. The model is read and packed as "VideoAnalyseCalibrate" entries; a
// scene's shape lives while its region does. A shape editor like the other
// shared ones (view, shapes, warnings).
#pragma once

#include "KapSceneTable.h"
#include "KapShapeEditor.h"
#include "SceneRecords.h"

#include <QList>
#include <QMap>
#include <QSize>
#include <QString>
#include <functional>

#include "QIShapeBase.h"

class DeviceSdkAdapter;
class QDrawWidget;
class QShapeOperator;
class QShapeRegion;

class KapPlateRegions : public KapShapeEditor
{
    Q_OBJECT
public:
    struct Texts {
        QString regionName;        // the shape's name
        QString completeDrawing;   // "Please complete drawing!"
        QString addShape;          // "Please add plate shape!"
        QString calibrated;        // "Calibrate Success!"
        QString calibrateFailed;   // "Calibrate failed!"
        QString completeCalib;     // "Please complete calibration!"
        QString completeShape;     // "Please complete plate shape drawing!"
    };
    using Endpoint = KapSceneTable::Endpoint;   // the PTZ door, as the scene table's

    explicit KapPlateRegions(QObject* parent = nullptr);
    ~KapPlateRegions() override;

    void SetWidgets(QDrawWidget* view, QShapeOperator* shapes, QWidget* messageParent)
    {
        SetEditorWidgets(view, shapes, messageParent);
    }
    // Its buttons in the page's form ("m_btnAddPlate", "m_btnRedrawPlate",
    // "m_btnDeletePlate", "m_btnPlateCalib", "m_btnPreviewPlateCalib")
    // connected to Add .. Preview (the whole form: before its tabs are held back).
    void ConnectButtons(QWidget* form);
    void SetTexts(const Texts& texts) { m_texts = texts; }
    void SetEndpoint(std::function<Endpoint()> endpoint) { m_endpoint = std::move(endpoint); }
    void SetReady(bool ready) { m_bReady = ready; }
    // The live picture's size in pixels (empty while no picture has come).
    void SetPictureSize(std::function<QSize()> size) { m_pictureSize = std::move(size); }

    // Pool thread, records only: the entries matched to the scenes in order
    // (scene index, valid and region flags); false when one scene has none.
    bool Read(const CalibrateRecord& record, const IntelliTrackSceneRecord& scenes);
    // One entry per scene, in table order (ids).
    void Pack(const QList<int>& sceneIds, CalibrateRecord* record) const;
    void Clear();
    void Remove(int sceneId);

    // The region of the scene on the view (none: empty view).
    void Show(int sceneId);
    void Add();
    void Redraw();
    void Delete();
    void Calibrate();
    void Preview();
    bool Check(bool silent) const;
    bool IsCalibrated(int sceneId) const;
    // The edge labels of every scene's region, measured anew.
    void RelabelAll();

private:
    struct Plate {
        QList<tagDevicePoint> points;
        bool calibrated = false;
        int ptz[3] = {};
        QShapeRegion* shape = nullptr;
    };
    void MakeShape(Plate& plate);
    void OnDrawStateChanged(eDrawState now, eDrawState before);
    void Label(QIShapeBase* shape) const;
    bool Refuse(bool silent, const QString& text) const;

    Texts m_texts;
    std::function<Endpoint()> m_endpoint;
    std::function<QSize()> m_pictureSize;
    QMap<int, Plate> m_plates;
    int m_nShown = -1;
    bool m_bReady = true;
};
