/*
 * Turns mouse input into PTZ commands sent through m_device. A left press toggles m_bPtzMode, and
 * moves and the wheel act only while it is on. The pointer's place in the edge band sets a command
 * and two speeds in members, and a later stop repeats those stored values. Wheel zoom runs apart
 * from this, ended by m_timerZoom, and the button slots build their commands from a table.
 */
#include "QPTZDrawWidget.h"

#include <QMouseEvent>
#include <QPixmap>
#include <QWheelEvent>
#include <cmath>

namespace {

// These values go to PtzControl unchanged, so they must not be renumbered.
enum PtzCommand : int {
    PtzUp = 0,
    PtzDown = 1,
    PtzLeft = 2,
    PtzRight = 3,
    PtzZoomIn = 4,
    PtzZoomOut = 5,
    PtzLeftUp = 32,
    PtzRightUp = 33,
    PtzLeftDown = 34,
    PtzRightDown = 35,
};

}  // namespace

QPTZDrawWidget::QPTZDrawWidget(QWidget* parent)
    : QDrawWidget(parent),
      m_lLoginID(0),
      m_nChannel(0),
      m_nPtzSpeed(1),
      m_nBorderWidth(0),
      m_nPtzCommand(0),
      m_nVSpeed(0),
      m_nHSpeed(0),
      m_bPtzMode(false),
      m_bPtzStopped(true),
      m_nWheelCount(0),
      m_bZoomIn(true)
{
    connect(&m_timerZoom, &QTimer::timeout, this, &QPTZDrawWidget::ZoomTimeOut);
}

QPTZDrawWidget::~QPTZDrawWidget() = default;

// nSpeed is the full speed: the band scales up to it, while buttons and wheel use it directly.
void QPTZDrawWidget::SetDeviceInfo(long lLoginID, int nChannel, int nSpeed)
{
    m_lLoginID = static_cast<long long>(lLoginID);
    m_nChannel = nChannel;
    m_nPtzSpeed = nSpeed;
}

void QPTZDrawWidget::LoadCursors(const QString& strStylePath)
{
    // The numbers are the cursor's hot spot, set on the side the arrow names: x is 0 for left, 16
    // for the middle, 32 for right.
    auto load = [&strStylePath](const char* file, int x, int y) {
        return QCursor(QPixmap(strStylePath + QLatin1String(file)), x, y);
    };
    m_curAll = load("/Cursor/alldirect.png", 16, 16);
    m_curUp = load("/Cursor/up.png", 16, 0);
    m_curRightUp = load("/Cursor/rightup.png", 32, 0);
    m_curRight = load("/Cursor/right.png", 32, 16);
    m_curRightDown = load("/Cursor/rightdown.png", 32, 32);
    m_curDown = load("/Cursor/down.png", 16, 32);
    m_curLeftDown = load("/Cursor/leftdown.png", 0, 32);
    m_curLeft = load("/Cursor/left.png", 0, 16);
    m_curLeftUp = load("/Cursor/leftup.png", 0, 0);
}

// Both rectangles include their corner points. In a view 100 wide with a border of 10 the inner
// part spans 10 to 89, so columns 0 to 9 and 90 to 99 are band. With a border of 0 the two
// coincide and no point counts as band.
bool QPTZDrawWidget::IsInBorder(const QPoint& pt) const
{
    const QRect outer(QPoint(0, 0), QPoint(width() - 1, height() - 1));
    const int b = m_nBorderWidth;
    const QRect inner(QPoint(b, b), QPoint(width() - 1 - b, height() - 1 - b));
    return outer.contains(pt) && !inner.contains(pt);
}

void QPTZDrawWidget::GetPtzDirection(const QPoint& pt)
{
    const int x2 = width() - 1;
    const int y2 = height() - 1;
    const double dx = pt.x() - x2 / 2.0;
    const double dy = pt.y() - y2 / 2.0;
    // Distance from the centre to the inner edge of the band; speed grows over this stretch and
    // stays full beyond it. Width 200, border 20 and speed 4 give 80: x = 139 is 39.5 from the
    // centre, which rounds to speed 2, and x = 190 gives the full 4.
    const double halfW = width() / 2.0 - m_nBorderWidth;
    const double halfH = height() / 2.0 - m_nBorderWidth;
    // A band as wide as half the view leaves no inner part: full speed.
    const double fx = halfW > 0 ? std::fabs(dx / halfW) : 1.0;
    const double fy = halfH > 0 ? std::fabs(dy / halfH) : 1.0;
    m_nHSpeed = fx < 1 ? qRound(fx * m_nPtzSpeed) : m_nPtzSpeed;
    m_nVSpeed = fy < 1 ? qRound(fy * m_nPtzSpeed) : m_nPtzSpeed;
    // An axis whose speed rounds to 0 drops out, so near the middle of an edge the camera moves
    // straight instead of diagonally. Horizontal is tested first, so two zero speeds still give up
    // or down.
    if (m_nHSpeed == 0)
        m_nPtzCommand = dy <= 0 ? PtzUp : PtzDown;
    else if (m_nVSpeed == 0)
        m_nPtzCommand = dx <= 0 ? PtzLeft : PtzRight;
    else if (dx > 0 && dy < 0)
        m_nPtzCommand = PtzRightUp;
    else if (dx > 0 && dy > 0)
        m_nPtzCommand = PtzRightDown;
    else if (dx < 0 && dy > 0)
        m_nPtzCommand = PtzLeftDown;
    else
        m_nPtzCommand = PtzLeftUp;
}

void QPTZDrawWidget::SetDirectionCursor(int nCommand)
{
    switch (nCommand) {
    case -1: setCursor(m_curAll); break;
    case PtzUp: setCursor(m_curUp); break;
    case PtzDown: setCursor(m_curDown); break;
    case PtzLeft: setCursor(m_curLeft); break;
    case PtzRight: setCursor(m_curRight); break;
    case PtzLeftUp: setCursor(m_curLeftUp); break;
    case PtzRightUp: setCursor(m_curRightUp); break;
    case PtzLeftDown: setCursor(m_curLeftDown); break;
    case PtzRightDown: setCursor(m_curRightDown); break;
    default: break;
    }
}

void QPTZDrawWidget::SendPtz(int nCommand, int nVSpeed, int nHSpeed, bool bStop)
{
    // A failed command leaves the widget as if it had succeeded.
    m_device.PtzControl(m_lLoginID, m_nChannel, nCommand, nVSpeed, nHSpeed, bStop);
}

// Ids 0 to 7 run clockwise from up, 8 and 9 zoom in and out. Any other id returns false and leaves
// the outputs untouched, so the slots send nothing.
bool QPTZDrawWidget::ButtonCommand(int btnID, int* pCommand, int* pVSpeed, int* pHSpeed) const
{
    const int s = m_nPtzSpeed;
    struct Entry { int command, v, h; };
    const Entry table[10] = {
        {PtzUp, s, 0},        {PtzRightUp, s, s},   {PtzRight, 0, s}, {PtzRightDown, s, s},
        {PtzDown, s, 0},      {PtzLeftDown, s, s},  {PtzLeft, 0, s},  {PtzLeftUp, s, s},
        {PtzZoomIn, 0, s},    {PtzZoomOut, 0, s},
    };
    if (btnID < 0 || btnID > 9)
        return false;
    *pCommand = table[btnID].command;
    *pVSpeed = table[btnID].v;
    *pHSpeed = table[btnID].h;
    return true;
}

void QPTZDrawWidget::PTZButtonPressed(int btnID)
{
    int command = 0, v = 0, h = 0;
    if (ButtonCommand(btnID, &command, &v, &h))
        SendPtz(command, v, h, false);
}

// Rebuilds the command from the id, so the stop does not depend on the direction the mouse last
// stored.
void QPTZDrawWidget::PTZButtonReleased(int btnID)
{
    int command = 0, v = 0, h = 0;
    if (ButtonCommand(btnID, &command, &v, &h))
        SendPtz(command, v, h, true);
}

// Each tick uses up one counted wheel event, and the zoom stops when none is left. Three quick
// events of 120 keep it running for three ticks of 120 ms.
void QPTZDrawWidget::ZoomTimeOut()
{
    m_nWheelCount -= 1;
    if (m_nWheelCount <= 0) {
        m_timerZoom.stop();
        SendPtz(m_bZoomIn ? PtzZoomIn : PtzZoomOut, 0, m_nPtzSpeed, true);
    }
}

void QPTZDrawWidget::mousePressEvent(QMouseEvent* event)
{
    const QPoint pt = event->position().toPoint();
    // The mode flips before the branches below, so they see the new state: the press that turns it
    // on can already start a movement.
    if (event->button() == Qt::LeftButton)
        m_bPtzMode = !m_bPtzMode;
    if (m_bPtzMode) {
        if (event->button() == Qt::LeftButton) {
            if (IsInBorder(pt)) {
                GetPtzDirection(pt);
                SetDirectionCursor(m_nPtzCommand);
                m_bPtzStopped = false;
                SendPtz(m_nPtzCommand, m_nVSpeed, m_nHSpeed, false);
            } else {
                SetDirectionCursor(-1);
            }
        } else if (event->button() == Qt::RightButton && width() > 0 && height() > 0) {
            // Scales the click to 0..8192 on both axes whatever the view size: x = 320 in a width
            // of 640 gives 4096. The size test above prevents a division by zero.
            const int x = qRound(static_cast<double>(pt.x()) / width() * 8192);
            const int y = qRound(8192.0 * pt.y() / height());
            m_device.PtzLocate(m_lLoginID, m_nChannel, x, y, 4);
        }
    } else if (event->button() == Qt::LeftButton) {
        // The mode was just switched off in the band, where the camera may still be moving. In the
        // middle no stop is needed here, as mouseMoveEvent sends it on the way in.
        if (IsInBorder(pt)) {
            m_bPtzStopped = true;
            SendPtz(m_nPtzCommand, m_nVSpeed, m_nHSpeed, true);
        }
        setCursor(Qt::ArrowCursor);
    }
}

// Keeps releases from the base widget, which never got the press. The mode stays on after the
// button is up.
void QPTZDrawWidget::mouseReleaseEvent(QMouseEvent*) {}

void QPTZDrawWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_bPtzMode)
        return;
    const QPoint pt = event->position().toPoint();
    if (IsInBorder(pt)) {
        GetPtzDirection(pt);
        SetDirectionCursor(m_nPtzCommand);
        m_bPtzStopped = false;
        // Sent again on every move in the band, so speed and direction follow the pointer.
        SendPtz(m_nPtzCommand, m_nVSpeed, m_nHSpeed, false);
    } else if (!m_bPtzStopped) {
        // m_bPtzStopped limits this to one stop per exit from the band, however long the mouse
        // then moves in the middle.
        SetDirectionCursor(-1);
        m_bPtzStopped = true;
        SendPtz(m_nPtzCommand, m_nVSpeed, m_nHSpeed, true);
    }
}

void QPTZDrawWidget::wheelEvent(QWheelEvent* event)
{
    if (!m_bPtzMode)
        return;
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return;   // horizontal wheel
    // Only the first event starts the zoom and fixes its direction and tick length; events
    // arriving while the timer runs just prolong it through the count.
    if (!m_timerZoom.isActive()) {
        m_nWheelCount = 0;
        m_bZoomIn = delta >= 1;
        m_timerZoom.start(std::abs(delta));
        SendPtz(m_bZoomIn ? PtzZoomIn : PtzZoomOut, 0, m_nPtzSpeed, false);
    }
    m_nWheelCount += 1;
}

void QPTZDrawWidget::leaveEvent(QEvent*)
{
    if (!m_bPtzMode)
        return;
    // The mode stays on, so coming back into the band moves the camera again. A running wheel zoom
    // is left to its timer.
    m_bPtzStopped = true;
    SendPtz(m_nPtzCommand, m_nVSpeed, m_nHSpeed, true);
}
