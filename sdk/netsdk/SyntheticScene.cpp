#include "SyntheticScene.h"

#include <QPainter>

#include <cmath>

namespace {

// Seven-segment masks (bits a..g = 0..6) of the digits, and of C and H.
constexpr unsigned kDigits[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
constexpr unsigned kLetterC = 0x39;
constexpr unsigned kLetterH = 0x76;

double Wrap180(double degrees)
{
    degrees = std::fmod(degrees + 180.0, 360.0);
    if (degrees < 0)
        degrees += 360.0;
    return degrees - 180.0;
}

}  // namespace

SyntheticScene::SyntheticScene(int channel, int width, int height)
    : m_channel(channel), m_image(width, height, QImage::Format_RGB32)
{
}

const QImage& SyntheticScene::Render(uint64_t frameNumber, double seconds, const View& view)
{
    const int w = m_image.width();
    const int h = m_image.height();
    const double fovH = BaseFieldOfView / std::max(1.0, view.magnification);
    const double fovV = fovH * h / w;
    // World angles (azimuth a, elevation below the horizon v) to picture pixels.
    auto sx = [&](double a) { return w / 2.0 + Wrap180(a - view.pan) / fovH * w; };
    auto sy = [&](double v) { return h / 2.0 + (v - view.tilt) / fovV * h; };
    auto px = [&](double degrees) { return degrees / fovH * w; };

    QPainter p(&m_image);
    // Sky and ground, split at the horizon.
    const int horizon = int(std::lround(std::clamp(sy(0.0), -1.0, double(h) + 1)));
    const QColor sky = QColor::fromHsv((200 + m_channel * 23) % 360, 90, 200);
    if (horizon > 0)
        p.fillRect(0, 0, w, horizon, sky);
    if (horizon < h)
        p.fillRect(0, std::max(horizon, 0), w, h - std::max(horizon, 0), QColor(96, 112, 88));

    // Landmarks every 20 degrees of azimuth: blocks of varying height on the horizon.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 18; ++i) {
        const double a = i * 20.0 + 5.0;
        const double x = sx(a);
        const double bw = px(8.0);
        if (x + bw < 0 || x - bw > w)
            continue;
        const double height = 6.0 + ((i * 7 + m_channel * 3) % 9) * 2.0;
        const QRectF r(x - bw / 2, sy(-height), bw, sy(0.0) - sy(-height));
        p.setBrush(QColor::fromHsv((i * 40 + m_channel * 60) % 360, 120, 150));
        p.drawRect(r);
    }
    // Ground markers fixed in the world every 5 degrees of azimuth on rows of
    // growing distance below the horizon, so a zoomed view of the ground moves too.
    static const double kRows[] = {2.0, 4.0, 7.0, 11.0, 16.0, 23.0, 32.0, 44.0, 58.0, 74.0, 88.0};
    const double firstAzimuth = std::floor((view.pan - fovH / 2) / 5.0) * 5.0;
    const double marker = std::max(2.0, px(0.8));
    for (double a = firstAzimuth; a <= view.pan + fovH / 2 + 5.0; a += 5.0) {
        const double x = sx(a);
        const int column = int(std::lround(a / 5.0));
        for (int r = 0; r < int(sizeof(kRows) / sizeof(kRows[0])); ++r) {
            const double y = sy(kRows[r]);
            if (y < -marker || y > h + marker)
                continue;
            const bool light = ((column + r) & 1) != 0;
            p.fillRect(QRectF(x - marker / 2, y - marker / 2, marker, marker),
                       light ? QColor(150, 160, 130) : QColor(60, 70, 55));
        }
    }

    // Horizon ticks every 10 degrees, long ones every 30.
    p.setPen(QPen(QColor(40, 40, 40), 1));
    for (int d = 0; d < 360; d += 10) {
        const double x = sx(d);
        if (x < 0 || x > w)
            continue;
        const double len = d % 30 == 0 ? px(3.0) : px(1.2);
        p.drawLine(QPointF(x, sy(0.0)), QPointF(x, sy(0.0) + len));
    }

    // Moving objects on the ground, crossing the home view back and forth.
    p.setPen(QPen(Qt::black, 1));
    for (int i = 0; i < 3; ++i) {
        const double phase = seconds * (0.35 + 0.15 * i) + i * 2.1 + m_channel;
        const double a = 25.0 * std::sin(phase);
        const double v = 4.0 + i * 5.0 + 1.5 * std::cos(phase * 1.7);
        const double size = px(3.0 + i);
        p.setBrush(QColor::fromHsv((i * 120 + 30) % 360, 220, 230));
        const QRectF r(sx(a) - size / 2, sy(v) - size / 2, size, size * (i == 1 ? 0.6 : 1.0));
        if (i == 0)
            p.drawEllipse(r);
        else
            p.drawRect(r);
    }

    p.end();

    // Faint grid in picture coordinates (eighths of the 0..8192 range), blended
    // by hand: translucent painter lines would make the raster engine spread
    // the work over Qt's own thread pool.
    auto lighten = [](QRgb c) {
        auto ch = [](int v) { return v + (255 - v) * 48 / 255; };
        return qRgb(ch(qRed(c)), ch(qGreen(c)), ch(qBlue(c)));
    };
    for (int k = 1; k < 8; ++k) {
        const int x = w * k / 8;
        const int y = h * k / 8;
        for (int row = 0; row < h; ++row) {
            QRgb* line = reinterpret_cast<QRgb*>(m_image.scanLine(row));
            line[x] = lighten(line[x]);
        }
        QRgb* line = reinterpret_cast<QRgb*>(m_image.scanLine(y));
        for (int col = 0; col < w; ++col)
            line[col] = lighten(line[col]);
    }

    p.begin(&m_image);
    // Channel number (1-based) top left, frame counter bottom left.
    const int digit = std::max(10, h / 20);
    p.fillRect(4, 4, digit * 4, digit + 8, QColor(32, 32, 32));
    DrawGlyph(p, 8, 8, digit, kLetterC);
    DrawGlyph(p, 8 + digit * 2 / 3, 8, digit, kLetterH);
    DrawNumber(p, 8 + digit * 3 / 2, 8, digit, uint64_t(m_channel + 1), 2);
    p.fillRect(4, h - digit - 12, digit * 5, digit + 8, QColor(32, 32, 32));
    DrawNumber(p, 8, h - digit - 8, digit, frameNumber % 1000000, 6);
    p.end();
    return m_image;
}

void SyntheticScene::DrawNumber(QPainter& painter, int x, int y, int digitHeight, uint64_t value,
                                int minDigits)
{
    char digits[24];
    int n = 0;
    do {
        digits[n++] = char(value % 10);
        value /= 10;
    } while (value > 0 && n < 20);
    while (n < minDigits)
        digits[n++] = 0;
    const int advance = digitHeight * 2 / 3;
    for (int i = n - 1; i >= 0; --i, x += advance)
        DrawGlyph(painter, x, y, digitHeight, kDigits[int(digits[i])]);
}

void SyntheticScene::DrawGlyph(QPainter& painter, int x, int y, int digitHeight, unsigned segments)
{
    const int s = std::max(1, digitHeight / 8);   // stroke
    const int gw = digitHeight / 2;
    const int half = digitHeight / 2;
    const QColor c(255, 255, 255);
    const QRect rects[7] = {
        QRect(x, y, gw, s),                          // a
        QRect(x + gw - s, y, s, half),               // b
        QRect(x + gw - s, y + half, s, half),        // c
        QRect(x, y + digitHeight - s, gw, s),        // d
        QRect(x, y + half, s, half),                 // e
        QRect(x, y, s, half),                        // f
        QRect(x, y + half - s / 2, gw, s),           // g
    };
    for (int i = 0; i < 7; ++i) {
        if (segments & (1u << i))
            painter.fillRect(rects[i], c);
    }
}
