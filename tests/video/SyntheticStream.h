// Stream blocks for the player tests: RGB32 or JPEG blocks from images, and a
// feeder thread that plays a moving test picture into a player and can stall.
#pragma once

#include "LumPlayer.h"
#include "LumStreamBlock.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

// Returns one contiguous buffer: the header, then the payload directly behind it.
inline std::vector<unsigned char> MakeBlock(const QImage& source, uint64_t frameNumber,
                                            bool jpeg = false)
{
    // Fixes four bytes per pixel, on which the payload size and the row copies below depend.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    QByteArray payload;
    if (jpeg) {
        QBuffer buffer(&payload);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 90);
    } else {
        // Widened before multiplying so the product is not computed in int; a 64x48 picture gives
        // 12288 bytes.
        payload.resize(qsizetype(image.width()) * image.height() * 4);
        for (int y = 0; y < image.height(); ++y)
            std::memcpy(payload.data() + qsizetype(y) * image.width() * 4, image.constScanLine(y),
                        size_t(image.width()) * 4);
    }
    LumBlockHeader header{};
    header.magic = LUM_BLOCK_MAGIC;
    header.headerSize = sizeof header;
    header.format = jpeg ? LUM_BLOCK_JPEG : LUM_BLOCK_RGB32;
    header.width = uint32_t(image.width());
    header.height = uint32_t(image.height());
    header.payloadSize = uint32_t(payload.size());
    header.frameNumber = frameNumber;
    // A steady clock does not jump when the system time is set, but its value is no calendar time.
    header.timestampUs = uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(
                                      std::chrono::steady_clock::now().time_since_epoch())
                                      .count());
    std::vector<unsigned char> block(sizeof header + size_t(payload.size()));
    std::memcpy(block.data(), &header, sizeof header);
    std::memcpy(block.data() + sizeof header, payload.constData(), size_t(payload.size()));
    return block;
}

// Four quadrants: red top-left, green top-right, blue bottom-left, white
// bottom-right.
inline QImage QuadrantImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, Qt::red);
    // The right and bottom parts take the remainder, so odd sizes are covered too: a width of 5
    // splits into 2 and 3. A new QImage has undefined pixels, so gaps would show.
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::green);
    painter.fillRect(0, height / 2, width / 2, height - height / 2, Qt::blue);
    painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::white);
    return image;
}

// False means the player refused the block, which the buffer test uses to find the limit.
inline bool Feed(CLumPlayer& player, const QImage& image, uint64_t frameNumber)
{
    std::vector<unsigned char> block = MakeBlock(image, frameNumber);
    return player.inputData(block.data(), static_cast<unsigned long>(block.size())) != 0;
}

// Feeds the player from its own thread from construction until Stop. The player is only pointed
// to, so it must outlive that thread.
class SyntheticStream
{
public:
    SyntheticStream(CLumPlayer* player, QSize size = QSize(320, 240), int intervalMs = 10)
        : m_player(player), m_size(size), m_intervalMs(intervalMs)
    {
        // Started in the body, when the flags that run() reads are already initialised.
        m_thread = std::thread([this] { run(); });
    }
    ~SyntheticStream() { Stop(); }

    void Stall(bool stalled) { m_stalled = stalled; }
    // May be called again, as the destructor does after an explicit Stop: a joined thread is no
    // longer joinable. It can take about one interval, because run() checks m_quit only between
    // sleeps.
    void Stop()
    {
        m_quit = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    uint64_t Sent() const { return m_sent; }

private:
    void run()
    {
        QImage image = QuadrantImage(m_size.width(), m_size.height());
        uint64_t frame = 0;
        while (!m_quit) {
            // A stalled feeder keeps ticking without advancing the frame number, so numbering
            // resumes without a gap.
            if (!m_stalled) {
                std::vector<unsigned char> block = MakeBlock(image, ++frame);
                m_player->inputData(block.data(), static_cast<unsigned long>(block.size()));
                // Counts blocks offered; a refused block is counted as well.
                ++m_sent;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(m_intervalMs));
        }
    }

    CLumPlayer* m_player;
    QSize m_size;
    int m_intervalMs;
    std::atomic<bool> m_quit{false};
    std::atomic<bool> m_stalled{false};
    std::atomic<uint64_t> m_sent{0};
    std::thread m_thread;
};
