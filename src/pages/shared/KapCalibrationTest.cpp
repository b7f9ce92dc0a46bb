/*
 * Sends the two ends of a staff to the device and shows the measured length as the staff's name.
 * Run reads the ends from the view and calls Measure, which makes the device call.
 */
#include "KapCalibrationTest.h"

#include "DeviceSdkAdapter.h"
#include "DeviceSdkRecords.h"
#include "GlobalRecords.h"
#include "KapMessage.h"
#include "QKapPageServices.h"
#include "QShapeLine.h"

bool KapCalibrationTest::Measure(QPoint start, QPoint end, int kind, double* length) const
{
    // Calling an empty std::function throws, so an unset endpoint becomes one without a device and
    // fails below.
    const Endpoint to = m_endpoint ? m_endpoint() : Endpoint{};
    if (!to.device)
        return false;
    CalibrateTestInput in{sizeof(CalibrateTestInput), int16_t(start.x()), int16_t(start.y()), int16_t(end.x()),
                          int16_t(end.y()), kind == KapStaffVertical ? 1 : 0};
    CalibrateTestOutput out{sizeof(CalibrateTestOutput), 0, 0.0};
    // A nonzero result is a failure; the caller's length is then left as it was.
    if (!to.device->CallDevMethod(long(to.login), to.channel, "devVideoAnalyse.testCalibrateWithScreenPoints", &in,
                                  &out, m_nWait))
        return false;
    *length = out.length;
    return true;
}

// The staff needs both ends drawn; the editors test that before calling.
void KapCalibrationTest::Run(QDrawWidget* view, QShapeLine* staff, int kind) const
{
    if (!staff)
        return;
    tagDevicePoint points[2] = {};
    int n = 0;
    ReadShapePoints(view, staff, points, &n, 2);
    double length = 0.0;
    if (!Measure(QPoint(points[0].x, points[0].y), QPoint(points[1].x, points[1].y), kind, &length)) {
        ShowMessageBox(KapMessageWarning, m_texts.failed, m_pMessageParent);
        return;
    }
    staff->SetName(QStringLiteral("%1").arg(length));
    if (length == 0.0)
        ShowMessageBox(KapMessageWarning, m_texts.measuredZero, m_pMessageParent);
}
