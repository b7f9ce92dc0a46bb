// PTZ mechanics of one emulated channel: position, continuous motion and
// presets. Positions in PTZ units: pan 0..3599 (tenths of a degree), tilt
// 0..900 (tenths of a degree below the horizon), zoom 1..128 (zoom step).
// Not locked itself: the owning device's mutex guards it.
#pragma once

#include "DeviceProfile.h"

#include <chrono>
#include <map>

class PtzHead
{
public:
    using Clock = std::chrono::steady_clock;
    using Position = DeviceProfile::PtzPosition;

    static constexpr int MaxZoom = 128;
    static constexpr double MaxMagnification = 30.0;

    explicit PtzHead(const DeviceProfile::Ptz& initial = DeviceProfile::Ptz());

    // Continuous motion: directions -1, 0 or 1, speeds as the commands carry them.
    void Move(int panDirection, int tiltDirection, int zoomDirection, int panSpeed, int tiltSpeed,
              int zoomSpeed);
    void StopMotion();
    bool Moving() const;

    Position Current();
    void MoveTo(const Position& position);
    // Centres the picture point (x, y in -8192..8192 from the centre) and scales
    // the magnification by zoom / 4 (4 keeps it, 0 keeps it too).
    void CentreOn(int x, int y, int zoom, double aspect);

    bool SetPreset(int preset);
    bool GotoPreset(int preset);
    bool RemovePreset(int preset);
    bool Preset(int preset, Position* position) const;

    // View of the synthetic scene: degrees and magnification.
    double PanDegrees();
    double TiltDegrees();
    double Magnification();

private:
    void Advance();
    static double MagnificationOf(double zoomStep);
    static double ZoomStepOf(double magnification);

    double m_pan = 0.0;      // degrees 0..360
    double m_tilt = 0.0;     // degrees 0..90
    double m_zoom = 1.0;     // zoom step 1..128
    double m_panRate = 0.0, m_tiltRate = 0.0, m_zoomRate = 0.0;   // per second
    Clock::time_point m_last;
    std::map<int, Position> m_presets;
};
