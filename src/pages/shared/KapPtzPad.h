// The PTZ pad of a dome page: the ten direction and zoom buttons of the form
// ("m_btnPTZUp" .. "m_btnPTZZoomDec", with the pad's suffix), which move the
// dome through the PTZ view while held down, and the speed slider (1..8,
// 4 at first). The page keeps its own speed handler: it knows the target.
#pragma once

#include <QButtonGroup>
#include <QString>

class QPTZDrawWidget;
class QSlider;
class QWidget;

class KapPtzPad
{
public:
    enum { ButtonCount = 10 };

    // Finds the buttons again (a form loaded anew); missing ones stay out.
    void SetForm(QWidget* form, const QString& suffix = QString());
    bool IsValid() const { return m_buttons.buttons().size() == ButtonCount; }
    // Held buttons move the view's dome, and so does a press in the view's
    // 15-pixel edge band; the slider gets its range and 4, without signalling.
    void Connect(QPTZDrawWidget* view, QSlider* speed);

private:
    QButtonGroup m_buttons;
};
