#include "QKapFaceConfigWidget.h"

QKapFaceConfigWidget::QKapFaceConfigWidget(QWidget* parent)
    : KapFacePageFrame("QKapFaceConfigWidget.ui", DetectionPart | RecognitionPart, parent)
{
}
