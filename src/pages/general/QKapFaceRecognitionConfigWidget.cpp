#include "QKapFaceRecognitionConfigWidget.h"

QKapFaceRecognitionConfigWidget::QKapFaceRecognitionConfigWidget(QWidget* parent)
    : KapFacePageFrame("QKapFaceRecognitionConfigWidget.ui", RecognitionPart, parent)
{
}
