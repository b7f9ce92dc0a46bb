/*
 * Renders a channel's scene and packs it into a block made of a header and its payload. The
 * payload is JPEG when the profile asks for it and encoding succeeds, otherwise raw 32-bit pixels,
 * and the header's format field says which.
 */
#include "ChannelEncoder.h"

#include "LumStreamBlock.h"

#include <QBuffer>
#include <QImageWriter>

#include <cstring>

ChannelEncoder::ChannelEncoder(int channel, const DeviceProfile::Video& video)
    : m_jpeg(video.jpeg), m_scene(channel, video.width, video.height)
{
}

void ChannelEncoder::Encode(uint64_t frameNumber, double seconds, uint64_t timestampUs,
                            const SyntheticScene::View& view, std::vector<unsigned char>* block)
{
    // Held to the end because image refers to the scene's picture and payload may point into
    // m_encoded; another stream's call would overwrite either one.
    std::lock_guard<std::mutex> lock(m_mutex);
    const QImage& image = m_scene.Render(frameNumber, seconds, view);

    bool encoded = false;
    if (m_jpeg) {
        m_encoded.resize(0);
        QBuffer buffer(&m_encoded);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(80);
        encoded = writer.write(image) && !m_encoded.isEmpty();
    }
    LumBlockHeader header;
    std::memset(&header, 0, sizeof(header));
    header.magic = LUM_BLOCK_MAGIC;
    header.headerSize = sizeof(LumBlockHeader);
    header.width = uint32_t(image.width());
    header.height = uint32_t(image.height());
    header.frameNumber = frameNumber;
    header.timestampUs = timestampUs;
    const unsigned char* payload;
    size_t payloadSize;
    if (encoded) {
        header.format = LUM_BLOCK_JPEG;
        payload = reinterpret_cast<const unsigned char*>(m_encoded.constData());
        payloadSize = size_t(m_encoded.size());
    } else {
        header.format = LUM_BLOCK_RGB32;
        payload = image.constBits();
        // Relies on a 32-bit image, whose rows have no padding: 1280 x 720 gives 3686400 bytes.
        payloadSize = size_t(image.width()) * size_t(image.height()) * 4;
    }
    header.payloadSize = uint32_t(payloadSize);
    block->resize(sizeof(header) + payloadSize);
    std::memcpy(block->data(), &header, sizeof(header));
    std::memcpy(block->data() + sizeof(header), payload, payloadSize);
}
