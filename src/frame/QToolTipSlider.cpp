#include "QToolTipSlider.h"

#include <QCursor>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolTip>

QToolTipSlider::QToolTipSlider(QWidget* pParent)
    : QSlider(pParent)
{
    setAttribute(Qt::WA_MouseTracking);
    connect(this, &QSlider::sliderPressed, this, qOverload<>(&QToolTipSlider::showToolTip));
    connect(this, &QSlider::sliderReleased, this, qOverload<>(&QToolTipSlider::showToolTip));
    connect(this, &QSlider::sliderMoved, this, qOverload<int>(&QToolTipSlider::showToolTip));
}

QToolTipSlider::~QToolTipSlider() = default;

QString QToolTipSlider::ToolTipText(int nValue)
{
    return QStringLiteral("%1").arg(nValue, 0, 10);
}

void QToolTipSlider::mouseMoveEvent(QMouseEvent* e)
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const QRect rcHandle = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
    if (rcHandle.contains(e->position().toPoint()))
        QToolTip::showText(e->globalPosition().toPoint(), ToolTipText(value()), this);
    else
        QToolTip::hideText();
    QSlider::mouseMoveEvent(e);
}

void QToolTipSlider::showToolTip()
{
    QToolTip::showText(QCursor::pos(), ToolTipText(value()), this);
}

void QToolTipSlider::showToolTip(int nValue)
{
    QToolTip::showText(QCursor::pos(), ToolTipText(nValue), this);
}
