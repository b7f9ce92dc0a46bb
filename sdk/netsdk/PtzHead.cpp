/*
 * Motion is worked out on demand, with no timer: Advance carries pan, tilt and zoom forward by
 * their stored rates over the steady-clock time since the previous call. Calls that read or change
 * the position run it first. Presets keep positions as rounded by Current, so returning to one
 * lands on tenths of a degree and a whole zoom step.
 */
#include "PtzHead.h"

#include "SyntheticScene.h"

#include <algorithm>
#include <cmath>

namespace {

double WrapPan(double degrees)
{
    // fmod keeps the sign of its operand: -10 stays -10 and becomes 350, while 370 becomes 10.
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0 ? degrees + 360.0 : degrees;
}

// Degrees (or zoom steps) per second of a speed value of the commands; speed 0 stands still.
double Rate(int speed)
{
    return 4.0 * std::clamp(speed, 0, 255);
}

}  // namespace

PtzHead::PtzHead(const DeviceProfile::Ptz& initial)
    : m_last(Clock::now()), m_presets(initial.presets)
{
    MoveTo(initial.position);
}

void PtzHead::Advance()
{
    const Clock::time_point now = Clock::now();
    const double dt = std::chrono::duration<double>(now - m_last).count();
    m_last = now;
    if (dt <= 0)
        return;
    m_pan = WrapPan(m_pan + m_panRate * dt);
    // Tilt and zoom stop at their limits but their rates stay set, so Moving() still reports true
    // there until the rates are cleared.
    m_tilt = std::clamp(m_tilt + m_tiltRate * dt, 0.0, 90.0);
    m_zoom = std::clamp(m_zoom + m_zoomRate * dt, 1.0, double(MaxZoom));
}

void PtzHead::Move(int panDirection, int tiltDirection, int zoomDirection, int panSpeed,
                   int tiltSpeed, int zoomSpeed)
{
    // The time elapsed so far belongs to the old rates; setting the new ones first would apply
    // them to the past as well.
    Advance();
    m_panRate = panDirection * Rate(panSpeed);
    m_tiltRate = tiltDirection * Rate(tiltSpeed);
    m_zoomRate = zoomDirection * Rate(zoomSpeed);
}

void PtzHead::StopMotion()
{
    Advance();
    m_panRate = m_tiltRate = m_zoomRate = 0.0;
}

bool PtzHead::Moving() const
{
    return m_panRate != 0.0 || m_tiltRate != 0.0 || m_zoomRate != 0.0;
}

PtzHead::Position PtzHead::Current()
{
    Advance();
    Position p;
    // Rounding can reach 3600 (359.96 degrees does), which the modulo turns back into 0.
    p.pan = int(std::lround(m_pan * 10.0)) % 3600;
    p.tilt = int(std::lround(m_tilt * 10.0));
    p.zoom = int(std::lround(m_zoom));
    return p;
}

void PtzHead::MoveTo(const Position& position)
{
    Advance();
    m_panRate = m_tiltRate = m_zoomRate = 0.0;
    m_pan = WrapPan(position.pan / 10.0);
    m_tilt = std::clamp(position.tilt / 10.0, 0.0, 90.0);
    m_zoom = std::clamp(double(position.zoom), 1.0, double(MaxZoom));
}

void PtzHead::CentreOn(int x, int y, int zoom, double aspect)
{
    Advance();
    m_panRate = m_tiltRate = m_zoomRate = 0.0;
    const double fovH = SyntheticScene::BaseFieldOfView / MagnificationOf(m_zoom);
    const double fovV = fovH * aspect;
    // Half the field of view lies on each side of the centre, so x = 4096 pans by a quarter of
    // fovH. Both shifts use the view before zooming, because x and y refer to that picture.
    m_pan = WrapPan(m_pan + std::clamp(x, -8192, 8192) / 8192.0 * fovH / 2.0);
    m_tilt = std::clamp(m_tilt + std::clamp(y, -8192, 8192) / 8192.0 * fovV / 2.0, 0.0, 90.0);
    if (zoom > 0)
        m_zoom = std::clamp(ZoomStepOf(MagnificationOf(m_zoom) * zoom / 4.0), 1.0, double(MaxZoom));
}

bool PtzHead::SetPreset(int preset)
{
    m_presets[preset] = Current();
    return true;
}

bool PtzHead::GotoPreset(int preset)
{
    auto it = m_presets.find(preset);
    if (it == m_presets.end())
        return false;
    MoveTo(it->second);
    return true;
}

bool PtzHead::RemovePreset(int preset)
{
    return m_presets.erase(preset) > 0;
}

bool PtzHead::Preset(int preset, Position* position) const
{
    auto it = m_presets.find(preset);
    if (it == m_presets.end())
        return false;
    *position = it->second;
    return true;
}

double PtzHead::PanDegrees()
{
    Advance();
    return m_pan;
}

double PtzHead::TiltDegrees()
{
    Advance();
    return m_tilt;
}

double PtzHead::Magnification()
{
    Advance();
    return MagnificationOf(m_zoom);
}

double PtzHead::MagnificationOf(double zoomStep)
{
    // Linear from step 1 (1x) to step 128 (30x), about 0.228x per step; ZoomStepOf is the inverse.
    return 1.0 + (zoomStep - 1.0) * (MaxMagnification - 1.0) / (MaxZoom - 1.0);
}

double PtzHead::ZoomStepOf(double magnification)
{
    return 1.0 + (magnification - 1.0) * (MaxZoom - 1.0) / (MaxMagnification - 1.0);
}
