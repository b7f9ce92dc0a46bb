#include "QKapFaceDetectionConfigWidget.h"

QKapFaceDetectionConfigWidget::QKapFaceDetectionConfigWidget(QWidget* parent)
    : KapFacePageFrame("QKapFaceDetectionConfigWidget.ui", DetectionPart, parent)
{
}
