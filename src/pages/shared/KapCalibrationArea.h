// One calibration area of a road scene (a four-point region whose sides are
// the width and the length) with its two real lengths, and the test staff
// whose real length the device measures. It finds its widgets in the page's
// form by object name ("m_videoWidget_Calib", "m_dspVerRealLength",
// "m_dspHorRealLength", and the buttons "m_btnAddCalib", "m_btnRedrawCalib",
// "m_btnDeleteCalib", "m_btnTestCalib") and connects them itself. Drawing or
// deleting the area marks it modified; the test is refused until the page has
// saved it. An area shown from the record and left as it came is written back
// with every byte the device sent.
#pragma once

#include "GlobalRecords.h"
#include "KapCalibrationTest.h"
#include "KapShapeEditor.h"
#include "QIShapeBase.h"

#include <QObject>
#include <QString>

class QDoubleSpinBox;
class QDrawWidget;
class QShapeLine;
class QShapeOperator;
class QShapeRegion;

class KapCalibrationArea : public KapShapeEditor
{
    Q_OBJECT
public:
    struct Texts {
        QString areaName;        // "Calibration Region"
        QString width;           // side labels: "Width", "Length"
        QString length;
        QString incomplete;      // check: still drawing
        QString missing;         // check: no area
        QString saveFirst;       // test refused while modified
    };

    // shapes: the calibration view's editor (outlives this helper).
    explicit KapCalibrationArea(QShapeOperator* shapes, QObject* parent = nullptr);
    ~KapCalibrationArea() override;

    // Finds and connects the widgets of the loaded form (null: none).
    void SetForm(QWidget* form, QWidget* messageParent);
    bool IsValid() const;
    void SetTexts(const Texts& texts) { m_texts = texts; }
    // The device test: the page gives it its endpoint, wait and texts.
    KapCalibrationTest& Tester() { return m_test; }

    void Add();
    void Redraw();
    void Delete();
    void StartTest();
    void Clear();

    // The first area of the record and its real lengths (1.0 when not stored).
    void Show(const AnalyseGlobalRecord& global);
    void Pack(AnalyseGlobalRecord* global) const;
    // silent: no message.
    bool Check(bool silent = false) const;

    QShapeRegion* Area() const { return m_pArea; }
    QShapeLine* TestStaff() const { return m_pTestStaff; }
    bool IsModified() const { return m_bModified; }
    void SetModified(bool modified) { m_bModified = modified; }

private slots:
    void AreaDrawStateChanged(eDrawState state, eDrawState previous);
    void CurrentShapeChanged(QIShapeBase* current);
    void TestStaffDrawStateChanged(eDrawState state, eDrawState previous);

private:
    void MakeArea(const tagDevicePoint* points, int count);

    QDoubleSpinBox* m_dspVer = nullptr;
    QDoubleSpinBox* m_dspHor = nullptr;
    Texts m_texts;
    KapCalibrationTest m_test;
    QShapeRegion* m_pArea = nullptr;
    QShapeLine* m_pTestStaff = nullptr;
    bool m_bModified = false;
    bool m_bShown = false;            // the area was made from the record
    double m_dShownVer = 1.0;         // the real lengths as shown
    double m_dShownHor = 1.0;
};
