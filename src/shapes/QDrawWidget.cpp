/*
 * Hands mouse events to the attached shape editor and scales point lists between device, widget
 * and zoom window. Without an editor the mouse handlers do nothing. Press and move share m_ptLast,
 * from which a drag gets its offset. SetShapeOperator and resizeEvent share m_szEditorArea to tell
 * whether the editor still covers the whole widget.
 */
#include "QDrawWidget.h"

#include "QShapeOperator.h"

#include <QMouseEvent>
#include <QResizeEvent>

QDrawWidget::QDrawWidget(QWidget* parent) : QWidget(parent), m_pShapeOperator(nullptr)
{
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    m_shapeShowRect.SetRectPoints(0, 0, width(), height());
}

QDrawWidget::~QDrawWidget() = default;

void QDrawWidget::SetShapeOperator(QShapeOperator* p)
{
    m_pShapeOperator = p;
    if (p) {
        // resizeEvent compares with a rectangle built the same way from two corner points, so both
        // places must change together.
        p->SetRect(QRect(QPoint(0, 0), QPoint(width(), height())));
        m_szEditorArea = size();
    }
}

void QDrawWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A view attached before its final size (a tab not shown yet) keeps its
    // editor's area equal to the whole widget; an area a page set itself
    // (a zoomed view) is left alone.
    if (!m_pShapeOperator)
        return;
    const QSize old = m_szEditorArea;
    if (m_pShapeOperator->GetRect() == QRect(QPoint(0, 0), QPoint(old.width(), old.height()))) {
        m_pShapeOperator->SetRect(QRect(QPoint(0, 0), QPoint(width(), height())));
        m_szEditorArea = size();
    }
}

void QDrawWidget::ConvertPoints(QList<QPoint>* pts, int nMode)
{
    if (!pts || nMode < 0 || nMode > 5)
        return;
    const int w = width();
    const int h = height();
    const int rw = m_shapeShowRect.GetWidth();
    const int rh = m_shapeShowRect.GetHeight();
    const QPoint tl = m_shapeShowRect.GetTopLeft();
    // A widget or zoom window without size has no scale: leave the points.
    if (w <= 0 || h <= 0)
        return;
    if (nMode >= 2 && (rw <= 0 || rh <= 0))
        return;
    // The zoom factor of a zoomed view, kept in floating point.
    const double zx = static_cast<double>(w) / rw;
    const double zy = static_cast<double>(h) / rh;
    // Modes 4 and 5 subtract and add this same whole-pixel offset, so one undoes the other up to
    // rounding. With w 704, rw 352 and a left edge of 100 the offset is 200: device x 4096 becomes
    // 504, and mode 5 turns 504 back into 4096.
    const int leftZoomed = static_cast<int>(tl.x() * zx);
    const int topZoomed = static_cast<int>(tl.y() * zy);
    for (QPoint& p : *pts) {
        const int x = p.x();
        const int y = p.y();
        switch (nMode) {
        // Adding half the divisor rounds to the nearest pixel, and the product is formed in 64
        // bits. With w 704, device x 4096 gives 2887679 / 8191 = 352, which mode 1 turns back into
        // 4096.
        case 0:
            p = QPoint(static_cast<int>((static_cast<long long>(x) * w + 4095) / 8191),
                       static_cast<int>((static_cast<long long>(y) * h + 4095) / 8191));
            break;
        case 1:
            p = QPoint(static_cast<int>((static_cast<long long>(x) * 8191 + w / 2) / w),
                       static_cast<int>((static_cast<long long>(y) * 8191 + h / 2) / h));
            break;
        case 2:
            p = QPoint(qRound(static_cast<double>(x - tl.x()) * w / rw),
                       qRound(static_cast<double>(y - tl.y()) * h / rh));
            break;
        case 3:
            p = QPoint(qRound(static_cast<double>(x) * rw / w + tl.x()),
                       qRound(static_cast<double>(y) * rh / h + tl.y()));
            break;
        case 4:
            p = QPoint(qRound(x * zx * w / 8191.0 - leftZoomed),
                       qRound(y * zy * h / 8191.0 - topZoomed));
            break;
        case 5:
            p = QPoint(qRound((x + leftZoomed) * 8191.0 / (zx * w)),
                       qRound((y + topZoomed) * 8191.0 / (zy * h)));
            break;
        default:
            break;
        }
    }
}

void QDrawWidget::mousePressEvent(QMouseEvent* event)
{
    if (!m_pShapeOperator || event->button() != Qt::LeftButton)
        return;
    m_ptLast = event->position().toPoint();
    m_pShapeOperator->OnLButtonDown(m_ptLast);
    // Moves still arrive while a button is held; the release turns tracking on again for moves
    // without a button.
    setMouseTracking(false);
}

void QDrawWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pShapeOperator)
        return;
    const QPoint pt = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        m_pShapeOperator->OnLButtonUp(pt);
    else if (event->button() == Qt::RightButton)
        m_pShapeOperator->OnRButtonUp(pt);
    setMouseTracking(true);
}

void QDrawWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pShapeOperator)
        return;
    const QPoint pt = event->position().toPoint();
    if (event->buttons() == Qt::NoButton)
        m_pShapeOperator->OnMouseMove(pt);
    else if (event->buttons() == Qt::LeftButton)
        m_pShapeOperator->OnMouseDrag(m_ptLast, pt - m_ptLast);
    // Updated even when no handler ran, so a later drag offset covers one move and does not jump.
    m_ptLast = pt;
}
