// Renders the synthetic picture of one emulated camera channel: a panorama
// background with fixed landmarks that pans, tilts and zooms with the PTZ
// position, objects moving over it, a faint screen grid (eighths of the
// picture) and the channel number and frame counter drawn in.
#pragma once

#include <QImage>

#include <cstdint>

class SyntheticScene
{
public:
    // View of the camera: pan and tilt in degrees, magnification >= 1.
    struct View {
        double pan = 0.0;
        double tilt = 0.0;
        double magnification = 1.0;
    };

    SyntheticScene(int channel, int width, int height);

    // The returned image is valid until the next call.
    const QImage& Render(uint64_t frameNumber, double seconds, const View& view);

    // Horizontal field of view at magnification 1, degrees.
    static constexpr double BaseFieldOfView = 60.0;

private:
    void DrawNumber(class QPainter& painter, int x, int y, int digitHeight, uint64_t value,
                    int minDigits);
    void DrawGlyph(class QPainter& painter, int x, int y, int digitHeight, unsigned segments);

    int m_channel;
    QImage m_image;
};
