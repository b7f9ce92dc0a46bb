// The face detection page: the face detection module of a channel only.
#pragma once

#include "KapFacePageFrame.h"

class QKapFaceDetectionConfigWidget : public KapFacePageFrame
{
    Q_OBJECT
public:
    explicit QKapFaceDetectionConfigWidget(QWidget* parent = nullptr);
};
