// Widget over the video picture that feeds the mouse to a shape editor and
// converts point lists between the device's 0..8191 space and its pixels.
// It paints nothing: the editor draws into the video window.
#pragma once

#include "QShapeRectangular.h"

#include <QList>
#include <QPoint>
#include <QWidget>

class QShapeOperator;

class QDrawWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QDrawWidget(QWidget* parent = nullptr);
    ~QDrawWidget() override;

    // Attaches the editor (not owned) and gives it (0, 0, width, height).
    void SetShapeOperator(QShapeOperator* p);
    QShapeOperator* GetShapeOperator() const { return m_pShapeOperator; }
    // The zoom window, in widget pixels of the unzoomed picture.
    QShapeRectangular* GetShowRectShape() { return &m_shapeShowRect; }
    // Modes: 0 device->widget, 1 widget->device, 2 zoom window->widget,
    // 3 widget->zoom window, 4 device->zoomed widget, 5 zoomed widget->device.
    void ConvertPoints(QList<QPoint>* pts, int nMode);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

    QShapeRectangular m_shapeShowRect;
    QShapeOperator* m_pShapeOperator;
    QSize m_szEditorArea;   // the widget size last given to the editor as its area
    QPoint m_ptLast;
};
