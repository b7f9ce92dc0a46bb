// Slider that shows its value as a tool tip while it is dragged and while the
// mouse hovers over its handle.
#pragma once

#include <QSlider>
#include <QString>

class QToolTipSlider : public QSlider
{
    Q_OBJECT

public:
    explicit QToolTipSlider(QWidget* pParent = nullptr);
    ~QToolTipSlider() override;

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    // Text of the tool tip for a value: the value in decimal.
    virtual QString ToolTipText(int nValue);

public slots:
    void showToolTip();
    void showToolTip(int nValue);
};
