// The device test of a calibration: a staff drawn over the calibration view
// is sent to "devVideoAnalyse.testCalibrateWithScreenPoints" in record
// coordinates, and the real length the device measures becomes the staff's
// text. A failed call, and a length of 0, are warnings. The pages differ in
// their wait, their texts and the staff kinds they test.
#pragma once

#include <QPoint>
#include <QString>
#include <functional>

class DeviceSdkAdapter;
class QDrawWidget;
class QShapeLine;
class QWidget;

class KapCalibrationTest
{
public:
    // Where the call goes, asked for at each test (the page's channel may change).
    struct Endpoint {
        DeviceSdkAdapter* device = nullptr;
        long long login = 0;
        int channel = 0;
    };
    struct Texts {
        QString failed;          // the call failed
        QString measuredZero;    // the device measured 0
    };

    void SetEndpoint(std::function<Endpoint()> endpoint) { m_endpoint = std::move(endpoint); }
    void SetWait(int waitMs) { m_nWait = waitMs; }
    void SetTexts(const Texts& texts) { m_texts = texts; }
    void SetMessageParent(QWidget* parent) { m_pMessageParent = parent; }

    // The real length between two record points; kind KapStaffHorizontal or
    // KapStaffVertical. False when the call failed.
    bool Measure(QPoint start, QPoint end, int kind, double* length) const;
    // Measures the staff drawn on the view (two points): its text becomes the
    // length, in the shortest form; warnings as above.
    void Run(QDrawWidget* view, QShapeLine* staff, int kind) const;

private:
    std::function<Endpoint()> m_endpoint;
    int m_nWait = 1000;
    Texts m_texts;
    QWidget* m_pMessageParent = nullptr;
};
