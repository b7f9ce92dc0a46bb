/*
 * Collects a form's PTZ buttons by name and ties them to the view that moves the dome. SetForm
 * fills a button group whose ids are positions in the name table, and Connect links the group's
 * signals, so buttons added by a later SetForm work without connecting again.
 */
#include "KapPtzPad.h"

#include "QKapPageServices.h"
#include "QPTZDrawWidget.h"

#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

namespace {
constexpr int kEdgeBand = 15;   // pixels along the view's edge where a press moves the dome
// In the order of the view's PTZ commands.
const char* const kButtonNames[KapPtzPad::ButtonCount] = {"Up",   "RightUp",  "Right", "RightDown", "Down",
                                                          "LeftDown", "Left", "LeftUp", "ZoomAdd", "ZoomDec"};
}  // namespace

void KapPtzPad::SetForm(QWidget* form, const QString& suffix)
{
    // Emptied before the null test, so a null form leaves no buttons of the old one behind.
    ClearButtonGroup(&m_buttons);
    if (!form)
        return;
    for (int id = 0; id < ButtonCount; ++id) {
        // Id 1 with the suffix "_2" looks for "m_btnPTZRightUp_2".
        const QString name = QStringLiteral("m_btnPTZ%1%2").arg(QLatin1String(kButtonNames[id]), suffix);
        if (auto* button = form->findChild<QPushButton*>(name))
            m_buttons.addButton(button, id);
    }
}

void KapPtzPad::Connect(QPTZDrawWidget* view, QSlider* speed)
{
    if (view) {
        view->SetBorderWidth(kEdgeBand);
        // The unique connection keeps a repeated Connect from sending each press twice.
        QObject::connect(&m_buttons, &QButtonGroup::idPressed, view, &QPTZDrawWidget::PTZButtonPressed,
                         Qt::UniqueConnection);
        QObject::connect(&m_buttons, &QButtonGroup::idReleased, view, &QPTZDrawWidget::PTZButtonReleased,
                         Qt::UniqueConnection);
    }
    if (speed) {
        // Blocked before setRange, which can itself move the value and signal it.
        const QSignalBlocker blocker(speed);
        speed->setRange(1, 8);
        speed->setPageStep(1);
        speed->setValue(4);
    }
}
