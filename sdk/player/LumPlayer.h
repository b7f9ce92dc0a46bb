// Video player stand-in: decodes stream blocks (LumStreamBlock.h), keeps the
// newest frame and composes numbered display regions on its own render
// thread. A window handle is a QWidget*. Each enabled region's window gets
// the picture (cropped to the region's source rectangle, scaled to the
// window), drawn over by the region's draw function, and shows it on the GUI
// thread. Results: nonzero on success, 0 on failure.
#pragma once

#include <QSize>

#include <cstdint>
#include <memory>

class QWidget;

#if defined(LUMPLAYER_BUILD)
#  define LUMPLAYER_API __attribute__((visibility("default")))
#else
#  define LUMPLAYER_API
#endif

// Source rectangle in picture pixels; right and bottom are the last pixel
// column and row inside it.
struct tagLUMRECT {
    long left;
    long top;
    long right;
    long bottom;
};

// Draw function of a display region: port and region number, the device
// context (a QPainter* open on the region's picture, carried in 64 bits) and
// the user pointer given at registration. Runs on the render thread.
using LumDrawFunEx = void (*)(long nPort, long nRegion, long long hDc, void* pUser);

// Called on the GUI thread after a window has painted a composed frame
// (frameNumber of the stream block the picture came from). For tests and
// benchmarks; null switches it off.
using LumPaintHook = void (*)(QWidget* window, uint64_t frameNumber);
LUMPLAYER_API void LumPlayer_SetPaintHook(LumPaintHook hook);

constexpr int LUM_BUFFER_DECODED = 3;   // buffer kind of decoded pictures

class LUMPLAYER_API CLumPlayer
{
public:
    CLumPlayer(long port, int mode);
    virtual ~CLumPlayer();

    CLumPlayer(const CLumPlayer&) = delete;
    CLumPlayer& operator=(const CLumPlayer&) = delete;

    // --- stream ---------------------------------------------------------------
    int setStreamOpenMode(int mode);
    int openStream(unsigned char* header, unsigned long headerSize, unsigned long bufferSize);
    int closeStream();
    // Appends stream data to the source buffer; 0 (data dropped) when the
    // stream is closed or the buffer has no room for it.
    int inputData(unsigned char* data, unsigned long size);

    // --- playing --------------------------------------------------------------
    int play(QWidget* window);   // starts the render thread; the window is region 0
    int stop();                  // stops the render thread (joins it)
    int Pause(int pause);        // 1: no new frames; 0: resume
    int ResetSourceBuffer();
    int ResetBuffer(int kind);
    // Undecoded bytes waiting in the source buffer.
    unsigned long getSourceBufferRemain();
    // Kind 3: decoded pictures held for display (the newest picture counts
    // for one frame interval after it was shown).
    unsigned long getBufferValue(int kind);
    int getPictureSize(long* width, long* height);

    // --- display regions ------------------------------------------------------
    // Attaches (enable nonzero) or detaches region n; null source = whole picture.
    int setDisplayRegion(long region, const tagLUMRECT* source, QWidget* window, int enable);
    // Null function unregisters. Returns after any composition in progress has
    // finished, so the old function is never called once this returns.
    int RegisterDrawFunEx(long region, LumDrawFunEx function, void* user);
    // Composes the last frame again for the region (also while paused).
    int RefreshPlayEx(long region);

    // --- diagnostics (tests, benchmarks) ---------------------------------------
    uint64_t getComposedFrameCount(long region);
    // Total time spent composing the region (crop, scale, draw function).
    uint64_t getComposeNanoseconds(long region);
    uint64_t getDecodedFrameCount();
    // Total time spent decoding stream blocks.
    uint64_t getDecodeNanoseconds();
    // Pictures the region's composition has allocated so far: they are reused
    // from frame to frame, so this stays small while the window size holds
    // (counted again from zero after the region was disabled: its pictures go).
    uint64_t getPictureAllocations(long region);
    // Bytes the player holds to show pictures, as of its last composition:
    // composed and decoded pictures, and the stream block of the newest frame
    // (its undrawn picture is decoded from it again when a refresh needs it).
    uint64_t getHeldPictureBytes();
    // Size of the newest decoded picture: smaller than the stream when every
    // window showing it is smaller (picture size stays the stream's).
    QSize getDecodedSize();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
