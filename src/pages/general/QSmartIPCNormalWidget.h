// Sub-page of the smart network camera page on its analytics (even)
// channels: the normal scene page with calibration and rules only, over live
// video, and the camera's own rule catalogue with a limit of rules per type.
// Only the calibration goes into the global record; the owning page loads and
// writes the records.
#pragma once

#include "QNormalConfigWidget.h"

class QSmartIPCNormalWidget : public QNormalConfigWidget
{
    Q_OBJECT
public:
    explicit QSmartIPCNormalWidget(QWidget* parent = nullptr);

    // The most rules of one type (of types 5 and 277 together when the scene offers both).
    static constexpr int MaxRulesPerType = 4;
};
