// A host player in a window of its own that plays a synthetic picture of the
// given size, a frame every intervalMs, until it goes.
#pragma once

#include "LumPlayer.h"
#include "SyntheticStream.h"

#include <QSize>
#include <QWidget>

#include <cstdint>
#include <memory>

struct HostPlayer {
    QWidget host;
    CLumPlayer player{1, 1};
    std::unique_ptr<SyntheticStream> stream;

    HostPlayer(QSize picture, int intervalMs)
    {
        player.openStream(nullptr, 0, 2073600);
        player.play(&host);
        stream.reset(new SyntheticStream(&player, picture, intervalMs));
    }
    ~HostPlayer() { stream->Stop(); }
    HostPlayer(const HostPlayer&) = delete;
    HostPlayer& operator=(const HostPlayer&) = delete;
    // The player's address, as a host id.
    long long address() { return static_cast<long long>(reinterpret_cast<intptr_t>(&player)); }
};
