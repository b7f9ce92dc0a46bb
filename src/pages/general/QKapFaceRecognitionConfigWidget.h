// The face recognition page: the face recognition rule of a channel only.
#pragma once

#include "KapFacePageFrame.h"

class QKapFaceRecognitionConfigWidget : public KapFacePageFrame
{
    Q_OBJECT
public:
    explicit QKapFaceRecognitionConfigWidget(QWidget* parent = nullptr);
};
