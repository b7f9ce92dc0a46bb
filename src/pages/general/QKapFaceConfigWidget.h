// The face page: face detection (module) and face recognition (rule) of a channel, on two tabs.
#pragma once

#include "KapFacePageFrame.h"

class QKapFaceConfigWidget : public KapFacePageFrame
{
    Q_OBJECT
public:
    explicit QKapFaceConfigWidget(QWidget* parent = nullptr);
};
