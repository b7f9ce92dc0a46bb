// The picture source of one emulated camera channel: the channel's synthetic
// scene rendered into one picture and encoded as a stream block. The device
// keeps one per channel once the channel has been streamed, for as long as
// it lives, and every stream of that channel encodes through it in turn:
// a stream holds only its encoded block, not a full-size picture of its own.
#pragma once

#include "DeviceProfile.h"
#include "SyntheticScene.h"

#include <QByteArray>

#include <cstdint>
#include <mutex>
#include <vector>

class ChannelEncoder
{
public:
    ChannelEncoder(int channel, const DeviceProfile::Video& video);

    ChannelEncoder(const ChannelEncoder&) = delete;
    ChannelEncoder& operator=(const ChannelEncoder&) = delete;

    // Renders the frame for the view and writes the block (LumBlockHeader
    // and payload) into *block. Safe from any thread.
    void Encode(uint64_t frameNumber, double seconds, uint64_t timestampUs, const SyntheticScene::View& view,
                std::vector<unsigned char>* block);

private:
    const bool m_jpeg;
    std::mutex m_mutex;
    SyntheticScene m_scene;   // under m_mutex
    QByteArray m_encoded;     // under m_mutex; its capacity is kept between frames
};
